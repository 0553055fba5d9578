// SPDX-License-Identifier: GPL-3.0-or-later
// The journal against power cuts and against files it does not belong to. A power cut is played
// by keeping the folder as it was before every file call of a write (what the disk holds when
// the power goes just then), and torn between two such states; each state is opened like after
// a restart. The journal is then tried with its file under another device number or inode, and
// with files replaced, cut short or changed by another program and journals of other files: the
// old page or the new one comes back, never a torn page, and never a byte goes into a file that
// the journal does not fit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>
#include <map>

#include "records/file_calls.h"
#include "records/record_file.h"
#include "records/record_types.h"
#include "records/rollback_journal.h"
#include "tests/records/record_bytes.h"
#include "tests/support/call_faults.h"
#include "tests/support/power_cuts.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::FileStatus;
using records::RollbackJournal;
using records_testing::kPageLength;
using records_testing::PageOf;
using records_testing::RecordOf;
using records_testing::RecordsOf;
using testing_support::TempDataDir;
using testing_support::TornBetween;

using BookFile = records::RecordFileOf<records::BookPage>;
using Files = testing_support::KeptFiles;

// The data file and both places of its journal.
struct Folder {
  const TempDataDir& dir;
  QString data() const { return dir.filePath("t.dat"); }
  QStringList paths() const {
    return {data(), RollbackJournal::PathFor(data()), RollbackJournal::StatePathFor(data())};
  }
  Files keep() const { return testing_support::KeepFiles(paths()); }
  // Puts a kept state back; the data file keeps its inode, as after a restart.
  void restore(const Files& files) const { testing_support::RestoreFiles(paths(), files); }
};

struct Write {
  const char* name;
  int record;
  QByteArray after;
};

TEST(JournalPowerCut, EveryStateTheDiskCanKeepOpensAsTheOldPageOrTheNew) {
  const Write writes[] = {{"rewrite", 2, RecordsOf("aNc")}, {"append", 4, RecordsOf("abcN")}};
  for (const Write& w : writes) {
    // Twice: the first write of an opening creates the journal, the second one reuses it.
    for (const bool journalThere : {false, true}) {
      SCOPED_TRACE(testing::Message() << w.name << (journalThere ? ", second write" : ""));
      TempDataDir dir;
      const Folder folder{dir};
      dir.write("t.dat", RecordsOf("abc"));
      BookFile file(dir.folder(), "t.dat");
      ASSERT_TRUE(file.OpenRecordFile().ok());
      if (journalThere) {
        ASSERT_TRUE(file.PutRecord(1, PageOf('a')).ok());
      }
      std::vector<Files> states;
      std::size_t landed = 0;
      {
        testing_support::PowerCuts cuts(folder.paths());
        ASSERT_TRUE(file.PutRecord(w.record, PageOf('N')).ok());
        states = cuts.states_;
        // Once the write is reported done, the disk holds at least what was there at its last
        // wait for the disk; what came after may still be lost.
        for (std::size_t i = 0; i < cuts.calls_.size(); ++i)
          if (cuts.calls_[i] == records::os::Call::Sync ||
              cuts.calls_[i] == records::os::Call::SyncedWrite)
            landed = i + 1;
      }
      states.push_back(folder.keep());
      file.CloseRecordFile();
      states.push_back(folder.keep());

      std::vector<std::pair<Files, bool>> cases;  // the state, whether the new page must be there
      for (std::size_t i = 0; i < states.size(); ++i) {
        cases.emplace_back(states[i], i >= landed);
        if (i + 1 < states.size())
          cases.emplace_back(TornBetween(states[i], states[i + 1]), i >= landed);
      }
      for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(testing::Message() << "state " << c);
        folder.restore(cases[c].first);
        BookFile reopened(dir.folder(), "t.dat");
        const FileStatus opened = reopened.OpenRecordFile();
        EXPECT_TRUE(opened.ok()) << opened.message().toStdString();
        const QByteArray now = dir.read("t.dat");
        if (cases[c].second) {
          EXPECT_EQ(now, w.after) << "a write that had landed is never undone";
        } else {
          EXPECT_TRUE(now == RecordsOf("abc") || now == w.after) << "never a torn page";
        }
        EXPECT_FALSE(RollbackJournal::WholeJournalBeside(folder.data()));
      }
    }
  }
}

// A journal that a power cut brings back whole after its write had landed, while another program
// had meanwhile written the page back as it was before (a second program, a sync engine putting
// the other computer's version in place), never puts the page over that later write: playing a
// journal back writes only the bytes the write replaced, which are there already. (A journal of
// the new bytes, played forward, would put the older write over the newer one here.)
TEST(JournalPowerCut, AJournalBroughtBackNeverPutsItsPageOverALaterWriteOfTheOldPage) {
  TempDataDir dir;
  dir.write("t.dat", RecordsOf("abc"));
  BookFile file(dir.folder(), "t.dat");
  ASSERT_TRUE(file.OpenRecordFile().ok());
  ASSERT_TRUE(file.PutRecord(1, PageOf('a')).ok()) << "the journal and the history are made";
  QByteArray whole;  // the journal as the disk holds it at the write's last wait
  {
    testing_support::StepAtCall atWait(
        records::os::Call::Sync, [&] { whole = dir.read("t.dat-journal"); }, true);
    ASSERT_TRUE(file.PutRecord(2, PageOf('N')).ok());
  }
  ASSERT_FALSE(whole.isEmpty());
  dir.write("t.dat", RecordsOf("abc"));
  file.CloseRecordFile();
  // The power goes: what came after the write's last wait is lost, the journal's death with it.
  dir.write("t.dat-journal", whole);

  BookFile reopened(dir.folder(), "t.dat");
  const FileStatus opened = reopened.OpenRecordFile();
  EXPECT_TRUE(opened.ok()) << opened.message().toStdString();
  EXPECT_EQ(dir.read("t.dat"), RecordsOf("abc")) << "the other program's write stays";
}

// A journal that a crash in the middle of writing 'N' as record 2 of `pages` left, with the file
// as the crash left it (the first half of the page written).
struct Crashed {
  QByteArray journal;
  QByteArray torn;
};

Crashed CrashAt(const TempDataDir& dir, const QString& name,
                const QByteArray& pages = RecordsOf("abc")) {
  dir.write(name, pages);
  BookFile file(dir.folder(), name);
  EXPECT_TRUE(file.OpenRecordFile().ok());
  {
    // The journal is the first write, the page the second: cut in half, then the program dies.
    testing_support::FailingCall crash(2, {"crash", EIO, true, true, {}});
    EXPECT_FALSE(file.PutRecord(2, PageOf('N')).ok());
  }
  return {dir.read(name + "-journal"), dir.read(name)};
}

// Where the system keeps the file now, against what the journal recorded: the same place, the
// disk plugged in again under another device number, or the file under another inode (a copy
// put in its place, a file system without lasting inodes).
struct Identity {
  const char* what;
  std::function<void(const TempDataDir&)> move;
};

// The journal as if it had been written while the file lay on device `device`.
void RecordDevice(const TempDataDir& dir, quint64 device) {
  records::JournalEntry entry;
  ASSERT_TRUE(records::DecodeJournal(dir.read("t.dat-journal"), entry));
  entry.device = device;
  dir.write("t.dat-journal", records::EncodeJournal(entry));
}

// A copy of the file with a new inode put in its place; the former file is kept elsewhere, so
// that the copy cannot get its inode again.
void CopyInPlace(const TempDataDir& dir) {
  dir.write("t.copy", dir.read("t.dat"));
  ASSERT_TRUE(QFile::rename(dir.filePath("t.dat"), dir.filePath("t.old")));
  ASSERT_TRUE(QFile::rename(dir.filePath("t.copy"), dir.filePath("t.dat")));
}

TEST(JournalFit, FileIsKnownByWhatItHoldsNotByWhereTheSystemKeepsIt) {
  const Identity identities[] = {
      {"on the same disk", [](const TempDataDir&) {}},
      {"on a disk back under another device number",
       [](const TempDataDir& dir) {
         struct stat info {};
         ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("t.dat")).constData(), &info), 0);
         RecordDevice(dir, quint64(info.st_dev) + 1);
       }},
      {"under another inode", CopyInPlace},
  };
  struct State {
    const char* what;
    // Makes "t.dat" as the crash, the user or another program left it.
    std::function<void(const TempDataDir&)> change;
    QByteArray expected;  // empty: the journal does not fit, and the file stays as it is
  };
  const State states[] = {
      {"torn: put right", [](const TempDataDir&) {}, RecordsOf("abc")},
      {"whole old page: stays",
       [](const TempDataDir& dir) { dir.write("t.dat", RecordsOf("abc")); }, RecordsOf("abc")},
      {"whole new page, the journal's death lost: done",
       [](const TempDataDir& dir) { dir.write("t.dat", RecordsOf("aNc")); }, RecordsOf("aNc")},
      {"replaced by a longer backup",
       [](const TempDataDir& dir) { dir.write("t.dat", RecordsOf("abcdefghijkl")); },
       {}},
      {"cut short by another program",
       [](const TempDataDir& dir) { dir.write("t.dat", RecordsOf("a")); },
       {}},
      {"replaced by a backup of the same length with other bytes",
       [](const TempDataDir& dir) { dir.write("t.dat", RecordsOf("xyz")); },
       {}},
      {"the page changed by another program",
       [](const TempDataDir& dir) { dir.write("t.dat", RecordsOf("aXc")); },
       {}},
      {"the journal of another file",
       [](const TempDataDir& dir) {
         const Crashed other = CrashAt(dir, "u.dat", RecordsOf("xyz"));
         dir.write("t.dat-journal", other.journal);
       },
       {}},
  };
  for (const Identity& identity : identities) {
    for (const State& state : states) {
      SCOPED_TRACE(testing::Message() << identity.what << ", " << state.what);
      TempDataDir dir;
      const Crashed crash = CrashAt(dir, "t.dat");
      ASSERT_EQ(crash.torn, RecordsOf("a") + RecordOf('N', kPageLength / 2) +
                                RecordOf('b', kPageLength / 2) + RecordsOf("c"));
      state.change(dir);
      identity.move(dir);
      const QByteArray before = dir.read("t.dat");
      const QByteArray journal = dir.read("t.dat-journal");

      BookFile file(dir.folder(), "t.dat");
      const FileStatus opened = file.OpenRecordFile();
      if (!state.expected.isEmpty()) {
        EXPECT_TRUE(opened.ok()) << opened.message().toStdString();
        EXPECT_EQ(dir.read("t.dat"), state.expected);
        EXPECT_FALSE(QFile::exists(dir.filePath("t.dat-journal")));
        EXPECT_FALSE(QFile::exists(dir.filePath("t.dat-journal-odlozeny")));
        continue;
      }
      EXPECT_EQ(opened.problem(), FileStatus::Problem::ForeignJournal);
      EXPECT_EQ(opened.message(),
                QStringLiteral("Pojistka zápisu „%1“ nepatří k souboru „t.dat“, jak je teď (soubor "
                               "byl mezitím nahrazen nebo změněn), a proto se nepoužila; soubor "
                               "zůstal, jak je. Pojistka je odložena jako „%1-odlozeny“.")
                    .arg(dir.filePath("t.dat-journal")));
      EXPECT_EQ(dir.read("t.dat"), before) << "not a byte of the file changes";
      EXPECT_EQ(dir.read("t.dat-journal-odlozeny"), journal);
      EXPECT_FALSE(QFile::exists(dir.filePath("t.dat-journal")));
      EXPECT_TRUE(file.PutRecord(1, PageOf('Z')).ok()) << "the file is written as it is now";
      EXPECT_EQ(dir.read("t.dat").left(kPageLength), RecordOf('Z'));
      EXPECT_EQ(dir.read("t.dat").mid(kPageLength), before.mid(kPageLength));
    }
  }
}

// A journal set aside never takes the place of what stands under the set-aside name: an earlier
// set-aside journal of the user's own, or another user's file there, stays, and the journal gets
// a name of its own.
TEST(JournalFit, ASetAsideJournalReplacesNothing) {
  const struct {
    const char* what;
    bool needsRoot;
  } cases[] = {{"an earlier set-aside journal", false}, {"another user's file", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && ::geteuid() != 0) {
      std::fprintf(stderr, "Not tried without root (cannot give a file away): %s\n", c.what);
      continue;
    }
    TempDataDir dir;
    const QByteArray standing = "what stood there first";
    dir.write("t.dat-journal-odlozeny", standing);
    if (c.needsRoot) {
      ASSERT_EQ(::chown(QFile::encodeName(dir.filePath("t.dat-journal-odlozeny")).constData(),
                        65534, 65534),
                0);
    }
    // Twice a journal that does not fit, as a longer backup put in the file's place leaves it.
    for (const char* aside : {"t.dat-journal-odlozeny-2", "t.dat-journal-odlozeny-3"}) {
      SCOPED_TRACE(aside);
      CrashAt(dir, "t.dat");
      const QByteArray journal = dir.read("t.dat-journal");
      dir.write("t.dat", RecordsOf("abcdefghijkl"));
      BookFile file(dir.folder(), "t.dat");
      const FileStatus opened = file.OpenRecordFile();
      EXPECT_EQ(opened.problem(), FileStatus::Problem::ForeignJournal);
      EXPECT_TRUE(opened.message().endsWith(
          QStringLiteral("Pojistka je odložena jako „%1“.").arg(dir.filePath(aside))))
          << opened.message().toStdString();
      EXPECT_EQ(dir.read(aside), journal);
      EXPECT_EQ(dir.read("t.dat-journal-odlozeny"), standing);
      EXPECT_FALSE(QFile::exists(dir.filePath("t.dat-journal")));
    }
  }
}

}  // namespace
