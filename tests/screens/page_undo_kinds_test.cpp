// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of page write is kept in the history and can be put back: an edit left, "Smaž ",
// "Přidej", the register, the notebook and an add of records; put back while the page still
// holds what the write left, and refused once it was written over since.
#include <gtest/gtest.h>

#include <functional>

#include "records/page_undo.h"
#include "records/record_run.h"
#include "tests/screens/page_screen_kinds.h"
#include "tests/screens/screen_fixture.h"

namespace screens_test {
namespace {

// One way of writing a page, paired with the schema whose first file it writes to. The test takes
// the file name and page layout from the schema, so `write` has to act on that same file.
struct WriteKind {
  const char* name;
  const records::CatalogueSchema& schema;
  // Writes as the user (or the add) does; the folder's file holds one filled page before.
  std::function<void(ScreenTest&)> write;
};

// The bytes of a cleared record, taken from the record class so that the test assumes nothing
// about how an empty page is stored.
QByteArray Blank(const records::CatalogueSchema& schema) {
  records::FixedRecord record(schema);
  record.clear();
  return record.bytes();
}

QByteArray FilledPage(const records::CatalogueSchema& schema, const char* text) {
  records::FixedRecord record(schema);
  // A schema with several rows gets the text in field 3, the others in field 0. For a book section
  // field 3 is the author and, as its boxes start at 2, appears in Text5, the box that the edit
  // below overwrites.
  record.setField(schema.rows > 1 ? 3 : 0, QString::fromUtf8(text));
  return record.bytes();
}

class UndoOfEveryWrite : public ScreenTest,
                         public ::testing::WithParamInterface<std::tuple<int, bool>> {
 public:
  static const std::vector<WriteKind>& Kinds();
  // Opens the screen on the one filled page, sets a box and leaves the page by a button, which is
  // what writes it. With `add`, miPri is chosen first, so the text goes into a new page and not
  // into the filled one.
  template <typename Kind>
  void writeOn(const char* box, const char* text, bool add = false) {
    openKind<Kind>(file_bytes_);
    if (add) choose("miPri");
    screen_->textBox(QString::fromLatin1(box)).setText(QString::fromUtf8(text));
    click(add ? "Command1" : "Command2");
    closeScreen();
  }
  // Exactly one page, set by the test before the write runs. Its size therefore also serves as the
  // record length throughout the test.
  QByteArray file_bytes_;
};

const std::vector<WriteKind>& UndoOfEveryWrite::Kinds() {
  // The test parameter is an index into this list, so a new kind also needs a wider range where
  // the suite is instantiated.
  static const std::vector<WriteKind> kinds = {
      {"edit", records::kBookSections,
       [](ScreenTest& t) {
         // The cast holds because the test body passes its own fixture to `write`.
         static_cast<UndoOfEveryWrite&>(t).writeOn<BookSectionScreen<1>>("Text5", "Hašek");
       }},
      {"Smaz", records::kBookSections,
       [](ScreenTest& t) {
         auto& test = static_cast<UndoOfEveryWrite&>(t);
         test.openKind<BookSectionScreen<1>>(test.file_bytes_);
         test.choose("miStr");
         test.closeScreen();
       }},
      {"Pridej", records::kBookSections,
       [](ScreenTest& t) {
         static_cast<UndoOfEveryWrite&>(t).writeOn<BookSectionScreen<1>>("Text5", "Nový", true);
       }},
      {"register", records::kLoans,
       [](ScreenTest& t) {
         static_cast<UndoOfEveryWrite&>(t).writeOn<RegisterScreenKind>("Text1", "Knihovna Brno");
       }},
      {"notebook", records::kNotes,
       [](ScreenTest& t) {
         static_cast<UndoOfEveryWrite&>(t).writeOn<NotebookScreenKind>("Text1", "Koupit mléko");
       }},
      {"add", records::kVideoCassettes,
       [](ScreenTest& t) {
         records::RecordFile& video = static_cast<UndoOfEveryWrite&>(t).dir_.files().video();
         // This kind uses no screen and works on the record file directly. A failed ASSERT here
         // leaves only the lambda; the test body then stops at its own check that the file has
         // changed.
         ASSERT_TRUE(video.OpenRecordFile().ok());
         video.setWriter(QStringLiteral("tamvero-csv add"));
         const QByteArray page = FilledPage(records::kVideoCassettes, "Kolja");
         records::RecordRun run;
         // The run is told the checksum of the page before it begins, the page is appended inside
         // the run, and finish() closes it. The checksum has to be taken over the same bytes that
         // are appended.
         ASSERT_TRUE(run.add(video, 1, records::AppendJournal::ChecksumOf(page)).ok());
         ASSERT_TRUE(run.begin().ok());
         ASSERT_TRUE(video.appendRecords(page).ok());
         ASSERT_TRUE(run.finish().ok());
         video.CloseRecordFile();
       }},
  };
  return kinds;
}

TEST_P(UndoOfEveryWrite, PutsThePageBackOnlyWhileItHoldsWhatTheWriteLeft) {
  const WriteKind& kind = Kinds()[size_t(std::get<0>(GetParam()))];
  const bool changedSince = std::get<1>(GetParam());
  const QString name = QString::fromUtf8(kind.schema.files[0]);
  file_bytes_ = FilledPage(kind.schema, "Čapek");
  dir_.write(name, file_bytes_);
  kind.write(*this);
  const QByteArray written = dir_.read(name);
  ASSERT_NE(written, file_bytes_) << "the write reached the file";
  const std::vector<records::PageChange> kept = records::ReadPageHistory(dir_.folder()).changes;
  ASSERT_FALSE(kept.empty());
  // The latest entry is the last one, so this is the write just made.
  const records::PageChange change = kept.back();
  EXPECT_EQ(change.fileName, name);

  // A file object of the test's own, apart from the one the screen used. The undo below is called
  // on it without opening it first; only the branch that overwrites the page opens it.
  records::RecordFile file(dir_.folder(), name, int(file_bytes_.size()));
  if (changedSince) {
    records::FixedRecord other(kind.schema);
    other.setBytes(FilledPage(kind.schema, "Jiný"));
    ASSERT_TRUE(file.OpenRecordFile().ok());
    // Overwrites the very page the change is about, so it no longer holds what the recorded write
    // left there.
    ASSERT_TRUE(file.PutRecord(change.page, other).ok());
    // Read after the overwrite and before the undo, so the comparison below catches any byte the
    // refused undo might write.
    const QByteArray now = dir_.read(name);
    const records::UndoOutcome refused = records::UndoPageChange(file, change, "Historie změn");
    file.CloseRecordFile();
    EXPECT_EQ(refused.result, records::UndoOutcome::Result::ChangedSince);
    EXPECT_EQ(dir_.read(name), now) << "nothing written";
    return;
  }
  const records::UndoOutcome undone = records::UndoPageChange(file, change, "Historie změn");
  ASSERT_EQ(undone.result, records::UndoOutcome::Result::Undone)
      << undone.status.message().toStdString();
  // A page that the write added is blanked: the file never gets shorter.
  const QByteArray expected =
      change.before.isEmpty()
          ? written.left(written.size() - file_bytes_.size()) + Blank(kind.schema)
          : file_bytes_;
  // For an added book page `written` is 1440 bytes, "Čapek" and "Nový"; the expected file keeps
  // the first 720 and ends in a blank page of 720. For an edited page it is simply the file as it
  // was before.
  EXPECT_TRUE(SameBytes(dir_.read(name), expected, int(file_bytes_.size())));
  // The undo is a change of its own, which puts the write back in turn.
  const records::PageChange undo = records::ReadPageHistory(dir_.folder()).changes.back();
  // The name passed to the undo is stored as the screen of the change it records.
  EXPECT_EQ(undo.screen, "Historie změn");
  // Undoing the undo brings back the bytes of the first write, including a page that had been
  // blanked.
  ASSERT_EQ(records::UndoPageChange(file, undo, "Historie změn").result,
            records::UndoOutcome::Result::Undone);
  file.CloseRecordFile();
  EXPECT_TRUE(SameBytes(dir_.read(name), written, int(file_bytes_.size())));
}

// Range leaves out its end, so 0 to 5 cover the six kinds; with both values of the flag that makes
// twelve cases.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UndoOfEveryWrite, ::testing::Combine(::testing::Range(0, 6), ::testing::Bool()),
    [](const auto& info) {
      // GoogleTest wants unique case names of letters, digits and underscores, so the kinds are
      // named without diacritics and the flag adds a suffix. Kinds() is public because this lambda
      // stands outside the class.
      return std::string(UndoOfEveryWrite::Kinds()[size_t(std::get<0>(info.param))].name) +
             (std::get<1>(info.param) ? "_ChangedSince" : "_Unchanged");
    });

}  // namespace
}  // namespace screens_test
