// SPDX-License-Identifier: GPL-3.0-or-later
// Every write of the record layer with the n-th file call failing, for every n the write makes:
// the failure is reported in Czech, the file keeps its former bytes (or, for a fault that heals,
// takes the new ones), no live journal stays behind, and a retry lands.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <memory>
#include <tuple>

#include "records/instructions_file.h"
#include "records/record_file.h"
#include "records/record_types.h"
#include "records/rollback_journal.h"
#include "records/section_names_file.h"
#include "tests/records/record_bytes.h"
#include "tests/support/call_faults.h"
#include "tests/support/section_name_record.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::FileStatus;
using records_testing::PageOf;
using records_testing::RecordsOf;
using testing_support::Fault;
using testing_support::SectionNameRecord;
using testing_support::TempDataDir;

using Write = std::function<FileStatus()>;

// Pairs each kind of write with the bytes its file must hold before and after it, and runs every
// pair against each fault. Opening is kept apart from writing: prepare() does the first and
// returns the second as a function, so the fault strikes only calls of the write itself and the
// same function can serve as the retry. Each pass of the sweep starts with a new folder, and the
// sweep ends when the write finishes without meeting the fault.
struct WritePoint {
  const char* name;
  QString file;
  QByteArray before;
  QByteArray after;
  // Opens the file in the folder as its owner does and gives the write, which may be called again.
  std::function<Write(const records::DataFolder& folder)> prepare;
};

// The returned function shares ownership of the open file, which keeps it open after this call
// returns and gives a retry the same object that saw the failure.
Write PutPage(const records::DataFolder& folder, int n) {
  auto file = std::make_shared<records::RecordFileOf<records::BookPage>>(folder, "t.dat");
  EXPECT_TRUE(file->OpenRecordFile().ok());
  return [file, n] {
    const int countBefore = file->RecordCount();
    FileStatus status = file->PutRecord(n, PageOf('N'));
    // With three records, a write to 4 makes the count 4 and a write to 2 leaves it at 3. A failed
    // write must not move the count, or the next append would go to the wrong place.
    EXPECT_EQ(file->RecordCount(), status.ok() ? std::max(countBefore, n) : countBefore);
    return status;
  };
}

// The points cover a record replaced in place, a file that grows, a name record behind another
// one, and a text saved as a whole.
const WritePoint kWritePoints[] = {
    {"page_rewritten", "t.dat", RecordsOf("abc"), RecordsOf("aNc"),
     [](const records::DataFolder& folder) { return PutPage(folder, 2); }},
    {"page_added", "t.dat", RecordsOf("abc"), RecordsOf("abcN"),
     [](const records::DataFolder& folder) { return PutPage(folder, 4); }},
    {"section_name", "obor.dat", SectionNameRecord("Beletrie") + SectionNameRecord("Pr\xF3za"),
     SectionNameRecord("Beletrie") + SectionNameRecord("Dr\xE1ma"),
     [](const records::DataFolder& folder) {
       auto names = std::make_shared<records::SectionNamesFile>(folder);
       EXPECT_TRUE(names->open().ok());
       return Write([names] { return names->writeName(2, u"Dráma"); });
     }},
    {"instructions", "napo.dat", "\"Star\xE9\"\r\n", "\"Nov\xE9\"\r\n",
     [](const records::DataFolder& folder) {
       // Nothing is opened beforehand here, so all the file calls of the save fall within the
       // sweep. The folder is captured by copy because the function outlives the reference it was
       // given.
       return Write([folder] { return records::SaveInstructions(folder, u"Nové"); });
     }},
};

// GoogleTest finds this overload when it prints a parameter and shows the short name.
void PrintTo(const WritePoint& point, std::ostream* out) {
  *out << point.name;
}

bool WholeJournalLeft(const TempDataDir& dir, const QString& file) {
  return records::RollbackJournal::WholeJournalBeside(dir.filePath(file));
}

// What the file holds once its owner opens it again.
QByteArray Reopened(const TempDataDir& dir, const WritePoint& point) {
  // The returned write is dropped without being called; only the opening that prepare() does
  // matters here.
  point.prepare(dir.folder());
  return dir.read(point.file);
}

class WriteFault : public ::testing::TestWithParam<std::tuple<WritePoint, Fault>> {};

TEST_P(WriteFault, FailsWholeOrLandsWholeAndTheRetryLands) {
  const auto& [point, fault] = GetParam();
  testing_support::CallSweep sweep(fault);
  while (sweep.next()) {
    TempDataDir dir;
    dir.write(point.file, point.before);
    // This stays outside strike(), so opening the file neither uses up a call nor meets the fault.
    const Write write = point.prepare(dir.folder());
    FileStatus status;
    // A false result means the write ended before the fault's turn came, so every call it makes
    // has been tried. This pass must succeed like an ordinary write, and it ends the loop.
    if (!sweep.strike([&] { status = write(); })) {
      EXPECT_TRUE(status.ok()) << status.message().toStdString();
      EXPECT_EQ(dir.read(point.file), point.after);
      EXPECT_FALSE(WholeJournalLeft(dir, point.file)) << "the journal is live only during a write";
      break;
    }

    // The fault was met but the write got over it, so the new bytes must be there just as without
    // a fault.
    if (status.ok()) {
      EXPECT_EQ(dir.read(point.file), point.after) << "a write reported as done has landed";
      EXPECT_FALSE(WholeJournalLeft(dir, point.file));
      continue;
    }
    sweep.failed();
    const QString message = status.message();
    // An empty shownReason marks a fault that the write has to survive, so reaching this line with
    // one is itself an error.
    EXPECT_FALSE(fault.shownReason.isEmpty()) << "this fault heals: " << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("„%1“").arg(point.file))) << message.toStdString();
    EXPECT_TRUE(fault.toldIn(message)) << message.toStdString();
    // restored() tells whether the write put the former bytes back by itself. If it did not, the
    // file is not compared yet, since only the next opening has to mend it.
    if (status.restored()) {
      EXPECT_EQ(dir.read(point.file), point.before) << message.toStdString();
      // A disk that stays broken cannot remove the journal either; it holds the former bytes.
      if (!fault.forGood) {
        EXPECT_FALSE(WholeJournalLeft(dir, point.file));
      }
    } else {
      EXPECT_TRUE(fault.forGood) << "only a disk that stays broken leaves the file unmended";
      EXPECT_TRUE(message.contains(QStringLiteral("nepodařilo vrátit"))) << message.toStdString();
    }
    // The reopening has to come before the retry, which would replace the bytes being checked.
    EXPECT_EQ(Reopened(dir, point), point.before) << "the next opening finds the former bytes";
    // This is stricter than the checks above: after the reopening no file at all may remain at the
    // journal's path, whole or not.
    EXPECT_FALSE(QFile::exists(records::RollbackJournal::PathFor(dir.filePath(point.file))));

    // The function from before the failure is called again, so an object that has seen a failed
    // write must still be usable.
    const FileStatus retried = write();
    EXPECT_TRUE(retried.ok()) << retried.message().toStdString();
    EXPECT_EQ(dir.read(point.file), point.after);
  }
  // Without this check, a fault that never caused the failure it should would pass unnoticed.
  EXPECT_TRUE(sweep.failedWhereItMust());
}

// Each of the four points is combined with every fault, and the test name joins the two names with
// an underscore.
INSTANTIATE_TEST_SUITE_P(EveryWritePoint, WriteFault,
                         testing::Combine(testing::ValuesIn(kWritePoints),
                                          testing::ValuesIn(testing_support::WriteFaults())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
