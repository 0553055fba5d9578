// SPDX-License-Identifier: GPL-3.0-or-later
// Which window ends up active and on top when two are shown in quick succession, on a real X
// display with a window manager (tests/support/x_session.sh): Qt's active window, the window
// manager's _NET_ACTIVE_WINDOW and the top of its stacking order must all be the newer window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>

#include "forms/form_registry.h"
#include "forms/message_box.h"
#include "screens/book_section.h"
#include "screens/search_dialog.h"
#include "shell/catalogue_desk.h"
#include "shell/letter_card.h"
#include "shell/main_window.h"
#include "tests/support/fake_system.h"
#include "tests/support/temp_data_dir.h"

namespace {

constexpr int kApart = 100;     // ms between a screen and the search chosen on it
constexpr int kAtOnce = 0;      // the next turn of the event loop, before the first is mapped
constexpr int kSettled = 2000;  // ms after the second window, when the outcome is read

// The window ids a root-window property of the window manager lists.
std::vector<WId> RootProperty(const char* property) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(property)});
  xprop.waitForFinished(5000);
  const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
  std::vector<WId> ids;
  static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
  for (auto it = hex.globalMatch(out); it.hasNext();)
    ids.push_back(it.next().captured().toULong(nullptr, 16));
  return ids;
}

// What each party takes for the active window, seen while the newer window is up.
struct Outcome {
  bool qtActive = false;  // QApplication::activeWindow()
  bool wmActive = false;  // _NET_ACTIVE_WINDOW
  bool wmOnTop = false;   // the last of _NET_CLIENT_LIST_STACKING
  QString qtActiveName;   // for the message when it fails
};

Outcome Read(QWidget* newer) {
  Outcome seen;
  QWidget* active = QApplication::activeWindow();
  seen.qtActive = active == newer;
  seen.qtActiveName = active == nullptr ? QStringLiteral("none")
                                        : active->objectName() + u' ' + active->windowTitle();
  const std::vector<WId> activeIds = RootProperty("_NET_ACTIVE_WINDOW");
  seen.wmActive = !activeIds.empty() && activeIds.front() == newer->winId();
  const std::vector<WId> stacking = RootProperty("_NET_CLIENT_LIST_STACKING");
  seen.wmOnTop = !stacking.empty() && stacking.back() == newer->winId();
  return seen;
}

void ExpectNewerWins(const Outcome& seen, const char* newer) {
  EXPECT_TRUE(seen.qtActive) << newer << " is not Qt's active window; it is "
                             << qPrintable(seen.qtActiveName);
  EXPECT_TRUE(seen.wmActive) << newer << " is not the window manager's active window";
  EXPECT_TRUE(seen.wmOnTop) << newer << " is not on top of the stacking order";
}

// Runs `then` once, `ms` from now, from the event loop (also from a nested, modal one).
void After(int ms, std::function<void()> then) {
  QTimer::singleShot(ms, qApp, std::move(then));
}

class Activation : public ::testing::Test {
 protected:
  void TearDown() override {
    for (QWidget* window : QApplication::topLevelWidgets()) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(300);
  }
  testing_support::FakeSystem system_;
  testing_support::TempDataDir dataDir_;
  shell::CatalogueDesk desk_{dataDir_.files()};
};

TEST_F(Activation, SearchDialogChosenAtOnceOverASectionStaysActive) {
  Outcome seen;
  After(kApart, [&] {
    auto* section = forms::Find<screens::Obor<1>>();
    ASSERT_NE(section, nullptr);
    After(kSettled, [&] {
      screens::Hled* dialog = forms::Find<screens::Hled>();
      ASSERT_NE(dialog, nullptr);
      seen = Read(dialog);
      dialog->close();
    });
    section->menuItem("miHled").click();  // returns once the dialog is closed
    section->close();
  });
  screens::LoadBookSection(desk_, 1).showModal();  // returns once the section is closed
  ExpectNewerWins(seen, "the search dialog");
}

TEST_F(Activation, LetterCardChosenRightAfterStartStaysOnTop) {
  shell::MainWindow& main = forms::Load<shell::MainWindow>(desk_);
  After(kAtOnce, [&] { main.menuItem("miPsa").click(); });
  QTest::qWait(kSettled);
  shell::LetterCard* card = forms::Find<shell::LetterCard>();
  ASSERT_NE(card, nullptr);
  ExpectNewerWins(Read(card), "the letter card");
}

TEST_F(Activation, MessageBoxOverASectionJustOpenedStaysActive) {
  Outcome seen;
  bool boxSeen = false;
  After(kAtOnce, [&] {
    After(kSettled, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<QMessageBox*>(window); found && found->isVisible())
          box = found;
      ASSERT_NE(box, nullptr);
      boxSeen = true;
      seen = Read(box);
      box->accept();
    });
    forms::MsgBox(QApplication::activeModalWidget(), QStringLiteral("Zpráva"),
                  QStringLiteral("Obor"));
    if (QWidget* section = QApplication::activeModalWidget()) section->close();
  });
  screens::LoadBookSection(desk_, 1).showModal();  // returns once the section is closed
  ASSERT_TRUE(boxSeen);
  ExpectNewerWins(seen, "the message box");
}

}  // namespace
