// SPDX-License-Identifier: GPL-3.0-or-later
// A failed file operation reaches the user as a message box naming the file and the reason.
#include "forms/file_problem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cerrno>

namespace {

TEST(FileProblem, FailureShowsAWarningNamingTheFileAndSuccessShowsNothing) {
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    text = box->text();
    icon = box->icon();
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_TRUE(forms::ReportFileProblem(
      nullptr, records::FileStatus::FromErrno(ENOSPC, QStringLiteral("Video.dat"))));
  EXPECT_TRUE(text.contains(QStringLiteral("Video.dat"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("disk je plný"))) << text.toStdString();
  EXPECT_EQ(icon, QMessageBox::Warning);

  EXPECT_FALSE(forms::ReportFileProblem(nullptr, records::FileStatus::Success()));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(FileProblem, ProgramWithoutTheCodePageConverterRefusesWithAMessage) {
  EXPECT_FALSE(forms::RefuseWithoutCodePage()) << "this build has the converter";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  QString text;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_TRUE(forms::RefuseWithoutCodePage("x-no-such-code-page"));
  EXPECT_TRUE(
      text.startsWith(QStringLiteral("Program nelze spustit: chybí převod znaků kódové "
                                     "stránky x-no-such-code-page")))
      << text.toStdString();
}

}  // namespace
