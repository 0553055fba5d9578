// SPDX-License-Identifier: GPL-3.0-or-later
// tamvero-csv history and undo, run as commands: the rows of the history, a page put back, and
// what is refused with which exit code.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>

#include "records/folder_lock.h"
#include "records/record_types.h"
#include "records/section_names_file.h"
#include "tests/support/fake_clock.h"
#include "tests/support/page_written_twice.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"

namespace {

struct Outcome {
  int code = -1;
  QString out;
  QString errors;
};

// The program itself, started on `folder` with no screen to show its windows on.
void StartProgram(QProcess& program, const QString& folder) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(TAMVERO), {folder});
}

Outcome Command(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(TAMVERO_CSV), arguments);
  EXPECT_TRUE(process.waitForFinished(30000));
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

class HistoryCommand : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(testing_support::WritePageTwice(dir_)); }
  QString folder() const { return dir_.path(); }

  testing_support::TempDataDir dir_;
};

TEST_F(HistoryCommand, ListsEveryChangeAsARow) {
  const Outcome listed = Command({"history", folder()});
  EXPECT_EQ(listed.code, 0) << listed.errors.toStdString();
  const QStringList lines = listed.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3) << listed.out.toStdString();
  EXPECT_EQ(lines[0],
            QStringLiteral("\"Číslo\",\"Čas\",\"Katalog\",\"Soubor\",\"Strana\",\"Obrazovka\","
                           "\"Předtím\",\"Potom\""));
  EXPECT_TRUE(lines[2].startsWith("\"2\",\"")) << lines[2].toStdString();
  EXPECT_TRUE(
      lines[2].endsWith(QStringLiteral("\"Beletrie\",\"kniho1.dat\",\"1\",\"Obor1\","
                                       "\"Autor, řádek 1: Čapek\",\"Autor, řádek 1: Hašek\"")))
      << lines[2].toStdString();
}

TEST_F(HistoryCommand, UndoPutsThePageBackOnlyWhenItStillHoldsWhatTheChangeWrote) {
  const Outcome refused = Command({"undo", folder(), "1"});
  EXPECT_EQ(refused.code, 1) << "change 2 wrote over it since";
  EXPECT_TRUE(refused.errors.contains(QStringLiteral("znovu změnila")))
      << refused.errors.toStdString();
  EXPECT_EQ(dir_.read("kniho1.dat"), testing_support::BookPageWithAuthor(u"Hašek").bytes());

  const Outcome undone = Command({"undo", folder(), "2"});
  EXPECT_EQ(undone.code, 0) << undone.errors.toStdString();
  EXPECT_EQ(dir_.read("kniho1.dat"), testing_support::BookPageWithAuthor(u"Čapek").bytes());
  // The undo is a change of its own, and can be undone in turn.
  const Outcome redone = Command({"undo", folder(), "3"});
  EXPECT_EQ(redone.code, 0) << redone.errors.toStdString();
  EXPECT_EQ(dir_.read("kniho1.dat"), testing_support::BookPageWithAuthor(u"Hašek").bytes());
  EXPECT_TRUE(Command({"history", folder()}).out.contains("\"tamvero-csv undo\""));
}

TEST_F(HistoryCommand, RefusesWhatItCannotDo) {
  EXPECT_EQ(Command({"undo", folder(), "99"}).code, 1);
  EXPECT_EQ(Command({"undo", folder(), "zadne"}).code, 2);
  EXPECT_EQ(Command({"undo", folder()}).code, 2);
  EXPECT_EQ(Command({"history"}).code, 2);
  EXPECT_EQ(Command({"history", dir_.filePath("neni")}).code, 2);
  // Another program holds the file.
  auto& books = dir_.files().bookSection(1);
  ASSERT_TRUE(books.OpenRecordFile().ok());
  const Outcome held = Command({"undo", folder(), "2"});
  books.CloseRecordFile();
  EXPECT_EQ(held.code, 1);
  EXPECT_FALSE(held.errors.isEmpty());
  EXPECT_EQ(dir_.read("kniho1.dat"), testing_support::BookPageWithAuthor(u"Hašek").bytes());
}

// A Tamvero running on the folder with only its main window, whose hidden lending register reads
// Pujc.dat without a lock of the file, holds no data file: a restore and an undo from the command
// line are refused all the same and change no byte; once it has ended, both run.
TEST_F(HistoryCommand, RestoreAndUndoAreRefusedWhileTheProgramHasTheFolderOpen) {
  const Outcome backup = Command({"backup", folder()});
  ASSERT_EQ(backup.code, 0) << backup.errors.toStdString();
  const QString zip = backup.out.trimmed();
  auto& books = dir_.files().bookSection(1);
  ASSERT_TRUE(books.OpenRecordFile().ok());
  ASSERT_TRUE(books.PutRecord(2, testing_support::BookPageWithAuthor(u"Němcová")).ok());
  books.CloseRecordFile();

  QProcess program;
  StartProgram(program, folder());
  // Once it holds the folder, a lock taken here is refused (and one taken before it, let go at
  // once, only makes it try again).
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        records::FolderLock probe;
        return probe.take(folder()) == records::FolderLock::Result::HeldElsewhere;
      },
      30000));
  QTest::qWait(1000);  // its main window is loaded
  const auto before = dir_.snapshot();
  for (const QStringList& arguments :
       {QStringList{"restore", zip, folder()}, QStringList{"undo", folder(), "3"}}) {
    const Outcome refused = Command(arguments);
    EXPECT_EQ(refused.code, 1) << arguments.join(' ').toStdString();
    EXPECT_TRUE(
        refused.errors.contains(QStringLiteral("Tamvero se složkou „%1“ právě běží").arg(folder())))
        << refused.errors.toStdString();
    EXPECT_EQ(dir_.snapshot(), before) << arguments.join(' ').toStdString();
  }
  program.kill();
  ASSERT_TRUE(program.waitForFinished(30000));

  const Outcome undone = Command({"undo", folder(), "3"});
  EXPECT_EQ(undone.code, 0) << undone.errors.toStdString();
  EXPECT_EQ(dir_.read("kniho1.dat"),
            testing_support::BookPageWithAuthor(u"Hašek").bytes() + records::BookPage().bytes())
      << "the added page blanked";
  const Outcome restored = Command({"restore", zip, folder()});
  EXPECT_EQ(restored.code, 0) << restored.errors.toStdString();
  EXPECT_EQ(dir_.read("kniho1.dat"), testing_support::BookPageWithAuthor(u"Hašek").bytes());
}

}  // namespace
