// SPDX-License-Identifier: GPL-3.0-or-later
// tamvero-csv history and undo, run as commands: the rows of the history, a page put back, and
// what is refused with which exit code.
#include <gtest/gtest.h>

#include <QProcess>

#include "records/record_types.h"
#include "records/section_names_file.h"
#include "tests/support/fake_clock.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"

namespace {

struct Outcome {
  int code = -1;
  QString out;
  QString errors;
};

Outcome Command(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(TAMVERO_CSV), arguments);
  EXPECT_TRUE(process.waitForFinished(30000));
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

class HistoryCommand : public testing::Test {
 protected:
  void SetUp() override {
    records::SectionNamesFile names(dir_.folder());
    ASSERT_TRUE(names.writeName(1, u"Beletrie").ok());
    names.close();
    auto& books = dir_.files().bookSection(1);
    ASSERT_TRUE(books.OpenRecordFile().ok());
    ASSERT_TRUE(books.PutRecord(1, testing_support::BookPageWithAuthor(u"Čapek")).ok());
    ASSERT_TRUE(books.PutRecord(1, testing_support::BookPageWithAuthor(u"Hašek")).ok());
    books.CloseRecordFile();
  }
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

}  // namespace
