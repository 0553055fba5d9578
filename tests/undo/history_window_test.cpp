// SPDX-License-Identifier: GPL-3.0-or-later
// The windows "Historie změn" and "Zálohy" on real widgets: the list, its filter, "Vrátit" with a
// screen of the catalogue open and of a page changed since, the backups listed and one restored.
#include "undo/history_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTest>

#include "backups/folder_backup.h"
#include "forms/form_registry.h"
#include "records/folder_lock.h"
#include "records/record_types.h"
#include "records/section_names_file.h"
#include "screens/book_section.h"
#include "shell/catalogue_desk.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_system.h"
#include "tests/support/message_boxes.h"
#include "tests/support/page_written_twice.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"
#include "undo/backups_window.h"

namespace {

// Drives the history and backup windows through their real tables and buttons and checks the
// result against the bytes on disk. Every test starts from one book page written twice, first with
// Čapek and then with Hašek, which gives the history two changes. The windows reach the data
// through the fixture's desk_, so a change made in one of them can show in a section screen opened
// on the same desk. TearDown() unloads the forms while the desk and the folder are still there.
QTableWidget& ListOf(QWidget& window) {
  QTableWidget* list = window.findChild<QTableWidget*>();
  EXPECT_NE(list, nullptr);
  return *list;
}

class HistoryWindowTest : public ::testing::Test {
 protected:
  // The helper checks its own steps, and a fatal failure inside it would end only the helper; the
  // macro makes it end SetUp() too. The callback lets the helper move the fake clock on by a
  // minute.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        testing_support::WritePageTwice(dir_, [this] { clock_.advanceSeconds(60); }));
  }
  // All three are unloaded whichever of them the test opened. The posted deletions are run here,
  // before the members that the forms were given are destroyed.
  void TearDown() override {
    forms::Unload<undo::HistoryWindow>();
    forms::Unload<undo::BackupsWindow>();
    forms::Unload<screens::Obor<1>>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  testing_support::FakeSystem system_;
  testing_support::FakeClock clock_;
  testing_support::TempDataDir dir_;
  // Built from dir_, so it has to be declared after it.
  shell::CatalogueDesk desk_{dir_.files()};
};

// Row 0 is the second write: column 3 holds the page before the change and column 4 the page after
// it.
TEST_F(HistoryWindowTest, ListsTheChangesNewestFirstAndFiltersThem) {
  auto& window = forms::ShowModeless<undo::HistoryWindow>(desk_);
  QTableWidget& list = ListOf(window);
  ASSERT_EQ(list.rowCount(), 2);
  EXPECT_EQ(list.item(0, 1)->text(), "Beletrie") << "named as the main window names it";
  EXPECT_EQ(list.item(0, 2)->text(), "1");
  EXPECT_EQ(list.item(0, 3)->text(), QStringLiteral("Autor, řádek 1: Čapek"));
  EXPECT_EQ(list.item(0, 4)->text(), QStringLiteral("Autor, řádek 1: Hašek"));
  // The filter takes no account of case or diacritics: "hasek" finds Hašek.
  window.textBox("Text1").setText(QStringLiteral("hasek"));
  EXPECT_EQ(list.rowCount(), 1) << "only the change that wrote Hašek";
  window.textBox("Text1").setText(QStringLiteral("capek"));
  EXPECT_EQ(list.rowCount(), 2) << "Čapek is before the second change and after the first";
  // Emptied first, so that the missing rows below are the section filter's doing alone.
  window.textBox("Text1").setText(QString());
  window.comboBox("Combo1").setCurrentIndex(6);  // Videokazety
  EXPECT_EQ(list.rowCount(), 0);
  EXPECT_EQ(list.accessibleName(), QStringLiteral("Změny stránek"));
}

// The newest change is undone while the page still holds what it wrote, so no answer to a question
// is prepared, unlike in the test of a page changed since.
TEST_F(HistoryWindowTest, VratitPutsThePageBackAndTheOpenScreenShowsIt) {
  // Opened before the undo and not reloaded by the test, so the new text can only come from the
  // screen being refreshed.
  auto& screen = forms::ShowModeless<screens::Obor<1>>(desk_);
  EXPECT_EQ(screen.textBox("Text5").text(), QStringLiteral("Hašek"));
  auto& window = forms::ShowModeless<undo::HistoryWindow>(desk_);
  ListOf(window).selectRow(0);
  QTest::mouseClick(window.button("Command1").widget(), Qt::LeftButton);
  EXPECT_EQ(dir_.read("kniho1.dat"), testing_support::BookPageWithAuthor(u"Čapek").bytes());
  EXPECT_EQ(screen.textBox("Text5").text(), QStringLiteral("Čapek"));
  ASSERT_EQ(ListOf(window).rowCount(), 3) << "the undo is a change of its own";
  // The undo stands on top as the newest change, and what it wrote is the old author.
  EXPECT_EQ(ListOf(window).item(0, 4)->text(), QStringLiteral("Autor, řádek 1: Čapek"));
}

TEST_F(HistoryWindowTest, ZalohyListsTheBackupsNewestFirst) {
  ASSERT_FALSE(backups::MakeBackup(dir_.folder()).path.isEmpty());
  // Moves the clock on, so that the two backups bear different times.
  clock_.advanceSeconds(3600);
  ASSERT_FALSE(backups::MakeBackup(dir_.folder()).path.isEmpty());
  auto& window = forms::ShowModeless<undo::BackupsWindow>(desk_);
  QTableWidget& list = ListOf(window);
  ASSERT_EQ(list.rowCount(), 2);
  // Compared as text, so the test relies on the times being shown in a form that sorts in order of
  // time.
  EXPECT_LT(list.item(1, 0)->text(), list.item(0, 0)->text());
  // Section and number of pages: kniho1.dat holds one page.
  EXPECT_TRUE(list.item(0, 2)->text().contains("Beletrie 1"))
      << list.item(0, 2)->text().toStdString();
  EXPECT_EQ(window.button("Command1").widget()->accessibleName(),
            QStringLiteral("Obnovit vybranou zálohu"));
}

// "Vrátit" of a change that a later one wrote over: the question shows what the page holds now and
// what the change wrote; No leaves the page as it is, Yes puts it back as it was before.
TEST_F(HistoryWindowTest, VratitOfAPageChangedSinceAsksAndDoesWhatTheAnswerSays) {
  auto& window = forms::ShowModeless<undo::HistoryWindow>(desk_);
  const QByteArray now = dir_.read("kniho1.dat");
  // No comes first: it leaves everything as it was, so Yes starts from the same state.
  for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
    SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
    // New in each round, so that the count below covers this answer's messages only.
    testing_support::MessageBoxes boxes;
    boxes.answerQuestions(answer);
    // The list runs from the newest, so the oldest change is in the last row: row 1 while there
    // are two.
    ListOf(window).selectRow(ListOf(window).rowCount() - 1);  // the first change: Čapek added
    QTest::mouseClick(window.button("Command1").widget(), Qt::LeftButton);
    ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("Teď na ní je: Autor, řádek 1: Hašek")))
        << boxes.texts()[0].toStdString();
    EXPECT_TRUE(
        boxes.texts()[0].contains(QStringLiteral("Po té změně na ní bylo: Autor, řádek 1: Čapek")));
    // Before the first change there was no page 1. Undoing it leaves the page in the file as an
    // empty record and does not shorten the file.
    EXPECT_EQ(dir_.read("kniho1.dat"),
              answer == QMessageBox::Yes ? records::BookPage().bytes() : now)
        << "the page the change added is blanked";
  }
  // The two changes of the set-up and one undo; No added none.
  EXPECT_EQ(ListOf(window).rowCount(), 3) << "only Yes wrote";
}

// "Obnovit" in the program, which holds its folder: the question names what will change; No
// changes nothing, Yes puts the backup's files back byte for byte after a backup of the state it
// replaces.
TEST_F(HistoryWindowTest, ObnovitAsksWhatChangesAndPutsTheBackupBack) {
  records::FolderLock program;
  // Held to the end of the test, so the restore has to work while the program itself has the
  // folder.
  ASSERT_EQ(program.take(dir_.path()), records::FolderLock::Result::Taken);
  ASSERT_FALSE(backups::MakeBackup(dir_.folder()).path.isEmpty());
  // The state with one page, which the restore has to bring back.
  const auto backedUp = dir_.snapshot();
  clock_.advanceSeconds(60);
  auto& books = dir_.files().bookSection(1);
  ASSERT_TRUE(books.OpenRecordFile().ok());
  // Page 2 is added behind the only page, so the question has to say 1 page in place of 2.
  ASSERT_TRUE(books.PutRecord(2, testing_support::BookPageWithAuthor(u"Němcová")).ok());
  books.CloseRecordFile();
  // Taken after the file was closed; No has to leave exactly this.
  const auto changed = dir_.snapshot();

  auto& window = forms::ShowModeless<undo::BackupsWindow>(desk_);
  for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
    SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
    testing_support::MessageBoxes boxes;
    boxes.answerQuestions(answer);
    ListOf(window).selectRow(0);
    QTest::mouseClick(window.button("Command1").widget(), Qt::LeftButton);
    // No shows just the question; Yes shows one more message after it.
    ASSERT_EQ(boxes.texts().size(), answer == QMessageBox::Yes ? 2 : 1)
        << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("kniho1.dat: 1 stran místo 2")))
        << boxes.texts()[0].toStdString();
    EXPECT_EQ(dir_.snapshot(), answer == QMessageBox::Yes ? backedUp : changed);
  }
  // The state it replaced is the newest backup now, and the list shows it.
  QStringList problems;
  const std::vector<backups::BackupInfo> listed = backups::ListBackups(dir_.folder(), problems);
  // One backup made by the test and one made by Yes before it replaced the files; No made none.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(ListOf(window).rowCount(), 2);
  // Turned into a map so that the page count can be looked up by file name.
  const std::map<QString, int> pages(listed[0].pages.begin(), listed[0].pages.end());
  EXPECT_EQ(pages.at("kniho1.dat"), 2);
  // Restoring the backup made by Yes has to give back the two-page state, which proves that the
  // backup was complete.
  EXPECT_EQ(backups::RestoreBackup(listed[0].path, dir_.folder()).done, true);
  EXPECT_EQ(dir_.snapshot(), changed) << "the restore undone";
}

}  // namespace
