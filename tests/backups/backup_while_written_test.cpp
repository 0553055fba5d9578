// SPDX-License-Identifier: GPL-3.0-or-later
// A backup made while a data file is being written: this program's own page writes are in the
// copy as whole pages, and a file that another program changes while it is read is read again
// or, when it changes at every reading, named and left without a backup.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "backups/folder_backup.h"
#include "records/catalogue_schema.h"
#include "records/file_calls.h"
#include "records/fixed_record.h"
#include "records/record_file.h"
#include "tests/backups/zip_contents.h"
#include "tests/support/call_faults.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::os::Call;
using testing_support::ZipContents;

const records::CatalogueSchema& BookSection() {
  return *records::SchemaOfFile(QStringLiteral("kniho1.dat"));
}

int PageLength() {
  static const int length = records::FixedRecord(BookSection()).length();
  return length;
}

// Page n as its g-th write leaves it: "n.g|" over and over, so that a page of which one part is
// of one write and the rest of another is none of them.
QByteArray Page(int n, int g) {
  const QByteArray stamp = QByteArray::number(n) + '.' + QByteArray::number(g) + '|';
  QByteArray page;
  while (page.size() < PageLength()) page += stamp;
  page.truncate(PageLength());
  return page;
}

QByteArray Pages(int count, int g) {
  QByteArray pages;
  for (int n = 1; n <= count; ++n) pages += Page(n, g);
  return pages;
}

// Which write of page n `page` is; -1 when it is none.
int WriteOf(const QByteArray& page, int n) {
  const qsizetype dot = page.indexOf('.');
  const qsizetype bar = page.indexOf('|');
  bool number = false;
  const int g = dot > 0 && bar > dot ? page.mid(dot + 1, bar - dot - 1).toInt(&number) : -1;
  return number && page == Page(n, g) ? g : -1;
}

// The reads of the backup's thread, cut to a third of a page each, so that a page is copied in
// several reads; those of a few pages in the middle of the file are slowed down, so that copying
// one of them takes longer than writing it. The page that the backup reads now is told to
// whoever wants to write just that one.
class SlowReads : public records::os::CallFilter {
 public:
  static constexpr int kSlowFrom = 700;
  static constexpr int kSlowTo = 701;

  explicit SlowReads(int pages) : pages_(pages) { records::os::SetCallFilter(this); }
  ~SlowReads() override { records::os::SetCallFilter(nullptr); }
  SlowReads(const SlowReads&) = delete;
  SlowReads& operator=(const SlowReads&) = delete;

  int intercept(Call call, size_t& length) override {
    if (call != Call::Read || std::this_thread::get_id() != reader_) return 0;
    length = std::min(length, size_t(PageLength() / 3));
    const int page = int(read_ / size_t(PageLength()) % size_t(pages_)) + 1;
    page_ = page;
    read_ += length;
    if (page >= kSlowFrom && page <= kSlowTo)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return 0;
  }
  // From the start of the file again, as the next backup reads it.
  void rewind() {
    read_ = 0;
    page_ = 1;
  }
  int page() const { return page_; }

 private:
  const std::thread::id reader_ = std::this_thread::get_id();
  const int pages_;
  size_t read_ = 0;
  std::atomic<int> page_{1};
};

// The program writes the page that the backup reads, again and again while the backup reads it,
// through the record layer as a page screen writes it: every page of each copy is whole, as one
// of its writes left it (or as it was), and every backup is made.
TEST(BackupWhileWritten, ThisProgramsPageWritesAreInTheCopyWhole) {
  testing_support::FakeClock clock;
  testing_support::TempDataDir dir;
  const int pages = 1500;  // more than a piece of the backup's reading
  dir.write("kniho1.dat", Pages(pages, 0));
  std::vector<std::set<int>> written(pages + 1, std::set<int>{0});
  std::vector<QString> made;
  {
    SlowReads reads(pages);
    std::atomic<bool> stop{false};
    std::atomic<int> writes{0};
    records::FileStatus failed;
    std::thread writer([&] {
      records::RecordFile file(dir.folder(), QStringLiteral("kniho1.dat"), PageLength());
      records::FixedRecord record(BookSection());
      for (int g = 1; !stop; ++g) {
        const int n = reads.page();
        record.setBytes(Page(n, g));
        if (const records::FileStatus status = file.PutRecord(n, record); !status.ok()) {
          failed = status;
          return;
        }
        written[size_t(n)].insert(g);
        ++writes;
      }
    });
    while (writes == 0) std::this_thread::yield();
    for (int backup = 0; backup < 2; ++backup) {
      reads.rewind();
      const backups::BackupMade backed = backups::MakeBackup(dir.folder());
      EXPECT_FALSE(backed.path.isEmpty()) << backed.problem.toStdString();
      made.push_back(backed.path);
      clock.advanceSeconds(1);
    }
    stop = true;
    writer.join();
    ASSERT_TRUE(failed.ok()) << failed.message().toStdString();
  }
  int rewritten = 0;
  for (const QString& path : made) {
    const QByteArray copy = ZipContents(path)["kniho1.dat"];
    ASSERT_EQ(copy.size(), pages * PageLength()) << path.toStdString();
    for (int n = 1; n <= pages; ++n) {
      const int g = WriteOf(copy.mid((n - 1) * PageLength(), PageLength()), n);
      EXPECT_TRUE(written[size_t(n)].count(g)) << "page " << n << " torn in " << path.toStdString();
      rewritten += g > 0;
    }
  }
  EXPECT_GT(rewritten, 0) << "the copies hold pages written meanwhile";
}

// Another program writes the file (plainly, not through the record layer) at a call of the
// backup: the copy is the file as it is afterwards, read again by itself, or, when it changes at
// every reading, the backup is not made and says which file kept changing.
struct OtherWrite {
  const char* name;
  Call before;  // the backup's call before which the other program writes
  int nth;      // before the n-th such call; 0: before every one
  void (*write)(QFile& file, int g);
  bool made;
};

void RewriteFirstAndLast(QFile& file, int g) {
  const qint64 pages = file.size() / PageLength();
  ASSERT_TRUE(file.seek(0) && file.write(Page(1, g)) == PageLength());
  ASSERT_TRUE(file.seek((pages - 1) * PageLength()) &&
              file.write(Page(int(pages), g)) == PageLength());
}

void AddThreePages(QFile& file, int g) {
  const int pages = int(file.size() / PageLength());
  QByteArray added;
  for (int n = pages + 1; n <= pages + 3; ++n) added += Page(n, g);
  ASSERT_TRUE(file.seek(file.size()) && file.write(added) == added.size());
}

void CutToHalf(QFile& file, int) {
  ASSERT_TRUE(file.resize(file.size() / PageLength() / 2 * PageLength()));
}

const OtherWrite kOtherWrites[] = {
    // Its first page read as it was, its last page then written anew.
    {"PagesWrittenWhileItIsRead", Call::Read, 2, RewriteFirstAndLast, true},
    // Listed with one length and opened with another.
    {"GrownBeforeItIsRead", Call::Open, 1, AddThreePages, true},
    {"CutShortBeforeItIsRead", Call::Open, 1, CutToHalf, true},
    {"PagesWrittenAtEveryReading", Call::Read, 0, RewriteFirstAndLast, false},
};

class BackupWhileWrittenElsewhere : public ::testing::TestWithParam<OtherWrite> {};

TEST_P(BackupWhileWrittenElsewhere, IsReadAgainOrNamed) {
  const OtherWrite& other = GetParam();
  testing_support::FakeClock clock;
  testing_support::TempDataDir dir;
  const int pages = 2000;  // more than a piece of the backup's reading
  dir.write("kniho1.dat", Pages(pages, 0));
  dir.write("zapis.dat", QByteArray(2200, 'z'));
  const QString path = dir.filePath("kniho1.dat");
  {
    // Changed an hour ago, so that the other program's write gives the file another time of
    // change even within the same tick of the system's clock.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
  }
  int calls = 0;
  int g = 0;
  backups::BackupMade made;
  {
    testing_support::StepAtCall step(
        other.before,
        [&] {
          if (++calls != other.nth && other.nth != 0) return;
          QFile file(path);
          ASSERT_TRUE(file.open(QIODevice::ReadWrite));
          other.write(file, ++g);
        },
        true);
    made = backups::MakeBackup(dir.folder());
  }
  ASSERT_GT(g, 0) << "the other program wrote";
  const QStringList kept =
      QDir(backups::BackupFolderOf(dir.folder())).entryList(QDir::Files, QDir::Name);
  if (other.made) {
    ASSERT_FALSE(made.path.isEmpty()) << made.problem.toStdString();
    EXPECT_EQ(ZipContents(made.path),
              (std::map<QString, QByteArray>{{"kniho1.dat", dir.read("kniho1.dat")},
                                             {"zapis.dat", dir.read("zapis.dat")}}));
    EXPECT_EQ(kept.size(), 1);
  } else {
    EXPECT_TRUE(made.path.isEmpty());
    EXPECT_TRUE(made.problem.contains(
        QStringLiteral("soubor „kniho1.dat“: během zálohy ho stále měnil jiný program")))
        << made.problem.toStdString();
    EXPECT_TRUE(kept.isEmpty()) << kept.join(' ').toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Writes, BackupWhileWrittenElsewhere, ::testing::ValuesIn(kOtherWrites),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
