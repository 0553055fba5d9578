// SPDX-License-Identifier: GPL-3.0-or-later
// A problem reaches the user as a warning box (a failed file operation naming the file and the
// reason), and on the standard error when no window owns it.
#include "forms/file_problem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cerrno>
#include <string>

#include "forms/problem_report.h"

namespace {

// What the next message box showed; it is answered with OK as soon as it is up.
struct SeenBox {
  QString text;
  QString title;
  QWidget* over = nullptr;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

void AnswerNextBox(SeenBox& seen) {
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = {box->text(), box->windowTitle(), box->parentWidget(), box->icon()};
    box->button(QMessageBox::Ok)->click();
  });
}

TEST(FileProblem, FailureShowsAWarningNamingTheFileAndSuccessShowsNothing) {
  SeenBox seen;
  AnswerNextBox(seen);
  EXPECT_TRUE(forms::ReportFileProblem(
      nullptr, records::FileStatus::FromErrno(ENOSPC, QStringLiteral("Video.dat"))));
  EXPECT_TRUE(seen.text.contains(QStringLiteral("Video.dat"))) << seen.text.toStdString();
  EXPECT_TRUE(seen.text.contains(QStringLiteral("disk je plný"))) << seen.text.toStdString();
  EXPECT_EQ(seen.icon, QMessageBox::Warning);

  EXPECT_FALSE(forms::ReportFileProblem(nullptr, records::FileStatus::Success()));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(FileProblem, ProgramWithoutTheCodePageConverterRefusesWithAMessage) {
  EXPECT_FALSE(forms::RefuseWithoutCodePage()) << "this build has the converter";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  SeenBox seen;
  AnswerNextBox(seen);
  EXPECT_TRUE(forms::RefuseWithoutCodePage("x-no-such-code-page"));
  EXPECT_TRUE(
      seen.text.startsWith(QStringLiteral("Program nelze spustit: chybí převod znaků kódové "
                                          "stránky x-no-such-code-page")))
      << seen.text.toStdString();
}

// A window's problem is a warning box over it and nothing else; one that no window owns yet (at
// start) goes to the standard error as well, after the program's name.
TEST(ProblemReport, WindowsProblemIsABoxOverItAndAProblemWithoutWindowGoesToStandardErrorToo) {
  QWidget window;
  window.show();
  const std::string line = std::string(program_invocation_short_name) + ": Disk je plný.\n";
  for (QWidget* owner : {&window, static_cast<QWidget*>(nullptr)}) {
    SCOPED_TRACE(owner != nullptr ? "over a window" : "without a window");
    SeenBox seen;
    seen.over = &window;
    AnswerNextBox(seen);
    testing::internal::CaptureStderr();
    forms::ReportProblem(owner, QStringLiteral("Disk je plný."), QStringLiteral("Tisk"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(seen.text, QStringLiteral("Disk je plný."));
    EXPECT_EQ(seen.title, QStringLiteral("Tisk"));
    EXPECT_EQ(seen.over, owner);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(said.find(line) != std::string::npos, owner == nullptr) << said;
  }
}

}  // namespace
