// SPDX-License-Identifier: GPL-3.0-or-later
// The start offers the conflict copies of every catalogue, one after another in the order of the
// main window, once the main window is on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "forms/form_registry.h"
#include "records/record_types.h"
#include "screens/conflict_copy_window.h"
#include "shell/catalogue_desk.h"
#include "shell/main_window.h"
#include "tests/support/fake_system.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"

namespace {

using screens::ConflictCopyWindow;

// Starts the main window over a folder with two conflict copies and lets a timer play the user,
// because the offers appear while the test itself is waiting. The video copy only adds a page and
// is merged; the notes copy changes the same record and is put off. The timer notes what each
// window shows in one shared list, two entries for the first and three for the second, and the
// checks afterwards read that list by position and then the files.
TEST(StartConflictCopies, EveryCatalogueCopyOfferedInTurnOnceTheMainWindowIsShown) {
  testing_support::FakeSystem system;
  testing_support::TempDataDir dir;
  shell::CatalogueDesk desk(dir.files());
  const QByteArray video =
      testing_support::GridPage<records::VideoPage>({{1, {"1", "1", "", "Alien"}}});
  const QByteArray more =
      testing_support::GridPage<records::VideoPage>({{1, {"2", "1", "", "Vetřelci"}}});
  dir.write("Video.dat", video);
  dir.write("Video.sync-conflict-20270103-101500-ABCDEF7.dat", video + more);
  const QByteArray note = testing_support::ListRecord<records::NotesPage>({{0, "Koupit mléko"}});
  dir.write("zapis.dat", note);
  const QByteArray otherNote =
      testing_support::ListRecord<records::NotesPage>({{0, "Koupit chleba"}});
  dir.write("zapis (conflicted copy 2027-01-03 101500).dat", otherNote);

  QStringList seen;
  // Keeps a window from being answered twice by later ticks. As a QPointer it turns null when the
  // window is destroyed, so a new window at the same address still counts as new.
  QPointer<ConflictCopyWindow> answered;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    ConflictCopyWindow* window = forms::Find<ConflictCopyWindow>();
    if (window == nullptr || !window->isVisible() || window == answered) return;
    answered = window;
    seen << window->label("Label1").caption();
    const shell::MainWindow* main = forms::Find<shell::MainWindow>();
    seen << QString::number(main != nullptr && main->isVisible());
    // Two entries mean that this is the first window, whose caption and main window check were
    // just added; the second arrives here with four.
    if (seen.size() == 2) {
      window->button("Command6").click();  // only a new page: nothing to choose
      return;
    }
    auto* theirs = window->findChild<QTableWidget*>("Theirs");
    seen << QString::number(theirs->columnCount()) + u'|' + theirs->verticalHeaderItem(0)->text() +
                u'|' + theirs->item(0, 0)->text();
    window->button("Command7").click();
  });
  // Runs before the main window is loaded, so that an offer is answered whether it comes up during
  // the load or later.
  driver.start(1);
  forms::Load<shell::MainWindow>(desk);
  // Five entries alone are not enough: the last one is added before Command7 is clicked, so the
  // wait also lasts until the second window is gone.
  EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() == 5 && !answered; }, 10000));
  driver.stop();
  ASSERT_EQ(seen.size(), 5);
  EXPECT_TRUE(seen[0].contains("katalogu „Videokazety“ (Video.dat)")) << seen[0].toStdString();
  EXPECT_EQ(seen[1], "1");  // over the main window
  EXPECT_TRUE(seen[2].contains("katalogu „Poznámky“ (zapis.dat)")) << seen[2].toStdString();
  // Column count, row heading and first cell of the table, joined by bars.
  EXPECT_EQ(seen[4], "1|Poznámky|Koupit chleba");
  EXPECT_EQ(dir.read("Video.dat"), video + more);
  EXPECT_FALSE(QFile::exists(dir.filePath("Video.sync-conflict-20270103-101500-ABCDEF7.dat")));
  EXPECT_EQ(dir.read("zapis.dat"), note);  // later: as it was
  EXPECT_TRUE(QFile::exists(dir.filePath("zapis (conflicted copy 2027-01-03 101500).dat")));
  forms::Unload<shell::MainWindow>();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
