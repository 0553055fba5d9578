// SPDX-License-Identifier: GPL-3.0-or-later
// A new file goes under its name only as a file of its own: what stands there is replaced only
// when it is the user's own regular file, a link is never followed nor replaced, and a failure
// leaves the folder as it was. And the one rule on links for reading: the user's own link is
// followed, another user's refused.
#include "records/new_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <functional>

#include "records/file_calls.h"
#include "records/link_rule.h"
#include "records/read_only_file.h"
#include "tests/support/call_faults.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::FileStatus;
using records::Placing;
using testing_support::TempDataDir;

// The refusal messages expected below spell this number out, so a change here must be made in
// those texts too.
constexpr uid_t kOtherUser = 65534;  // nobody

// The result is a temporary: a pointer taken with constData() is good only until the end of the
// full expression, so callers use it inside the very call that needs it or keep the array in a
// variable first.
QByteArray Encoded(const QString& path) {
  return QFile::encodeName(path);
}

// The target need not exist, as symlink() does not look at it. lchown() changes the owner of the
// link itself, where chown() would follow it to the target. Giving the link to another user needs
// root, so callers check for that first. A failed ASSERT leaves only this helper, and the calling
// test goes on.
void LinkAs(uid_t owner, const QString& target, const QString& link) {
  ASSERT_EQ(::symlink(Encoded(target).constData(), Encoded(link).constData()), 0);
  ASSERT_EQ(::lchown(Encoded(link).constData(), owner, owner), 0);
}

// lstat() reports a link as a link, so S_ISREG on the result is false even for a link that leads
// to a regular file. If the call fails, the zeroed struct gives mode 0, which matches no file
// type.
mode_t ModeOf(const QString& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(Encoded(path).constData(), &info), 0);
  return info.st_mode;
}

TEST(NewFile, TakesItsNameOnlyWhereItMay) {
  struct Case {
    const char* what;
    bool needsRoot;
    std::function<void(const TempDataDir&)> plant;  // what stands under "out.pdf" first
    Placing placing;
    bool written;
    // A refused row must set it: a null pointer turns into an empty string, which every message
    // contains, and the check would then prove nothing.
    const char* told;  // a part of the message, when refused
  };
  const Case cases[] = {
      {"nothing, nothing to be replaced", false, [](const TempDataDir&) {}, Placing::NoReplace,
       true, nullptr},
      {"nothing, may replace", false, [](const TempDataDir&) {}, Placing::ReplaceOwn, true,
       nullptr},
      {"the user's own file, may replace", false,
       [](const TempDataDir& dir) { dir.write("out.pdf", "old"); }, Placing::ReplaceOwn, true,
       nullptr},
      {"the user's own file, nothing to be replaced", false,
       [](const TempDataDir& dir) { dir.write("out.pdf", "old"); }, Placing::NoReplace, false,
       "už existuje"},
      {"the user's own link", false,
       [](const TempDataDir& dir) {
         // The target exists and holds known bytes, so a write that went through the link would
         // show up in the check of "victim".
         LinkAs(::geteuid(), dir.filePath("victim"), dir.filePath("out.pdf"));
       },
       Placing::ReplaceOwn, false, "je odkaz. Program odkaz nesleduje"},
      {"the user's own link to nowhere", false,
       [](const TempDataDir& dir) {
         // Nothing stands under "nowhere", so a test for existence that follows links would take
         // the name for free. A file created through the link would show up as a difference
         // between the snapshots.
         LinkAs(::geteuid(), dir.filePath("nowhere"), dir.filePath("out.pdf"));
       },
       Placing::ReplaceOwn, false, "je odkaz"},
      {"another user's link", true,
       [](const TempDataDir& dir) {
         LinkAs(kOtherUser, dir.filePath("victim"), dir.filePath("out.pdf"));
       },
       Placing::ReplaceOwn, false, "patří jinému uživateli (číslo uživatele 65534)"},
      {"another user's file", true,
       [](const TempDataDir& dir) {
         dir.write("out.pdf", "theirs");
         ASSERT_EQ(::chown(Encoded(dir.filePath("out.pdf")).constData(), kOtherUser, kOtherUser),
                   0);
       },
       Placing::ReplaceOwn, false, "soubor jiného uživatele (číslo uživatele 65534)"},
      {"a folder", false,
       [](const TempDataDir& dir) { ASSERT_TRUE(QDir(dir.path()).mkdir("out.pdf")); },
       Placing::ReplaceOwn, false, "je složka"},
      {"a pipe", false,
       [](const TempDataDir& dir) {
         ASSERT_EQ(::mkfifo(Encoded(dir.filePath("out.pdf")).constData(), 0600), 0);
       },
       Placing::ReplaceOwn, false, "není obyčejný soubor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only this row is passed over; GTEST_SKIP here would leave the whole test and drop the rows
    // after it.
    if (c.needsRoot && ::geteuid() != 0) {
      std::fprintf(stderr, "Not tried without root (cannot give a file away): %s\n", c.what);
      continue;
    }
    TempDataDir dir;
    dir.write("victim", "precious");
    ::chmod(Encoded(dir.filePath("victim")).constData(), 0600);
    c.plant(dir);
    // Taken after planting, so that a refusal is measured against the folder with the planted
    // entry in it.
    auto before = dir.snapshot();

    const FileStatus status = records::WriteNewFile(dir.filePath("out.pdf"), "new bytes", c.placing,
                                                    0644, QStringLiteral("out.pdf"));
    EXPECT_EQ(dir.read("victim"), "precious");
    if (c.written) {
      EXPECT_TRUE(status.ok()) << status.message().toStdString();
      EXPECT_EQ(dir.read("out.pdf"), "new bytes");
      EXPECT_TRUE(S_ISREG(ModeOf(dir.filePath("out.pdf"))));
      // The entry written is expected to differ, so it is taken out of both snapshots and the rest
      // must match. Where nothing stood under the name, this erase removes nothing.
      before.erase(QStringLiteral("out.pdf"));
      auto after = dir.snapshot();
      after.erase(QStringLiteral("out.pdf"));
      EXPECT_EQ(after, before) << "no copy is left beside it";
    } else {
      EXPECT_EQ(status.problem(), FileStatus::Problem::NameTaken);
      EXPECT_TRUE(status.message().contains(QStringLiteral("„out.pdf“")))
          << status.message().toStdString();
      EXPECT_TRUE(status.message().contains(QString::fromUtf8(c.told)))
          << status.message().toStdString();
      EXPECT_EQ(dir.snapshot(), before) << "nothing changed, nothing left behind";
    }
  }
}

TEST(NewFile, AReplacedFileKeepsItsPermissions) {
  TempDataDir dir;
  dir.write("out.csv", "old");
  ASSERT_EQ(::chmod(Encoded(dir.filePath("out.csv")).constData(), 0640), 0);
  ASSERT_TRUE(
      records::WriteNewFile(dir.filePath("out.csv"), "new", Placing::ReplaceOwn, 0666).ok());
  // The mask drops the file type and keeps the permission bits. Under a umask of 022 the 0666
  // passed above would come out as 0644, so 0640 has to come from the file that was replaced.
  EXPECT_EQ(ModeOf(dir.filePath("out.csv")) & 07777, mode_t(0640));
  EXPECT_EQ(dir.read("out.csv"), "new");
}

// Every call of the writing failing in turn: the former file stays whole, and nothing else is
// left in the folder (unless the disk is gone for good).
TEST(NewFile, AFailedCallLeavesTheFormerFile) {
  for (const testing_support::Fault& fault : testing_support::WriteFaults()) {
    SCOPED_TRACE(fault.name);
    testing_support::CallSweep sweep(fault);
    while (sweep.next()) {
      // Each round gets a fresh folder, so what one failed call leaves behind cannot reach the
      // next round's snapshot.
      TempDataDir dir;
      dir.write("out.csv", "old");
      const auto before = dir.snapshot();
      FileStatus status;
      sweep.strike([&] {
        status = records::WriteNewFile(dir.filePath("out.csv"), QByteArray(5000, 'n'),
                                       Placing::ReplaceOwn, 0666);
      });
      // A write may report success although a call was struck; then the new bytes must be there in
      // full. Such a round leaves before sweep.failed(), which is told only of writes that
      // reported a failure.
      if (status.ok()) {
        EXPECT_EQ(dir.read("out.csv"), QByteArray(5000, 'n'));
        continue;
      }
      sweep.failed();
      EXPECT_EQ(dir.read("out.csv"), "old");
      // A disk gone for good cannot take the copy away either.
      if (!fault.forGood) {
        EXPECT_EQ(dir.snapshot(), before) << status.message().toStdString();
      }
      if (!fault.shownReason.isEmpty()) {
        EXPECT_TRUE(fault.toldIn(status.message())) << status.message().toStdString();
      }
    }
    EXPECT_TRUE(sweep.failedWhereItMust());
  }
}

// Someone who replaces the copy while it is written (here: a link put under its name) gets
// neither the copy's place nor the file it leads to written.
TEST(NewFile, ACopyReplacedWhileItIsWrittenIsNotPutInPlace) {
  TempDataDir dir;
  dir.write("victim", "precious");
  FileStatus status;
  {
    const QDir folder(dir.path());
    // By the time of the wait for the disk the copy already stands under its temporary name, and
    // it has not yet been renamed to "out.csv", so the swap falls between the two.
    testing_support::StepAtCall swap(records::os::Call::Sync, [&] {
      // The copy's name begins with a dot, and without QDir::Hidden the listing would leave it out
      // and nothing would be swapped.
      for (const QString& name : folder.entryList({".*.tmp"}, QDir::Files | QDir::Hidden)) {
        const QByteArray path = Encoded(folder.filePath(name));
        ::unlink(path.constData());
        EXPECT_EQ(::symlink(Encoded(dir.filePath("victim")).constData(), path.constData()), 0);
      }
    });
    status = records::WriteNewFile(dir.filePath("out.csv"), "new", Placing::ReplaceOwn, 0666,
                                   QStringLiteral("out.csv"));
  }
  EXPECT_EQ(status.problem(), FileStatus::Problem::NameSwapped);
  EXPECT_TRUE(status.message().startsWith(QStringLiteral("Soubor „out.csv“ nebyl zapsán")))
      << status.message().toStdString();
  EXPECT_EQ(dir.read("victim"), "precious");
  // QFileInfo::exists follows links, and "victim" exists, so the planted link moved to this name
  // would be caught here as well.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("out.csv")));
}

TEST(LinkRule, TheUsersOwnLinkIsFollowedAnotherUsersRefused) {
  TempDataDir dir;
  dir.write("private.dat", "secret");
  LinkAs(::geteuid(), dir.filePath("private.dat"), dir.filePath("own.dat"));
  records::ReadOnlyFile own(dir.folder());
  ASSERT_TRUE(own.open(QStringLiteral("own.dat")).ok());
  char bytes[6];
  // The buffer has no room for a terminating zero, so the comparison gives the length of 6
  // explicitly.
  ASSERT_TRUE(own.readAt(0, 6, bytes).ok());
  EXPECT_EQ(QByteArray(bytes, 6), "secret");

  // The user's own link has been checked by now; without root only the refusals below are left
  // out.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  LinkAs(kOtherUser, dir.filePath("private.dat"), dir.filePath("kniho1.dat"));
  // Also behind a link of the user's own that leads to it.
  LinkAs(::geteuid(), dir.filePath("kniho1.dat"), dir.filePath("Video.dat"));
  // The second name leads through two links, "Video.dat" to "kniho1.dat" to "private.dat", and
  // only the second of them is foreign. A check of the first link's owner alone would let it
  // through.
  for (const char* name : {"kniho1.dat", "Video.dat"}) {
    SCOPED_TRACE(name);
    records::ReadOnlyFile file(dir.folder());
    const FileStatus opened = file.open(QString::fromLatin1(name));
    EXPECT_EQ(opened.problem(), FileStatus::Problem::ForeignLink);
    EXPECT_TRUE(opened.message().contains(QStringLiteral("odkaz, který patří jinému uživateli")));
    EXPECT_FALSE(file.isOpen());
  }
}

}  // namespace
