// SPDX-License-Identifier: GPL-3.0-or-later
// tamvero-csv in a folder shared with another user, and with a temporary folder that is full or
// cannot be written: another user's link is never read through, a workbook's files cannot be
// swapped for links, and a workbook the library could not write whole is no workbook.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "records/file_calls.h"
#include "records/record_types.h"
#include "tests/support/call_faults.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"
#include "tools/csv/catalogue_csv.h"
#include "tools/csv/workbook_reader.h"

namespace {

using testing_support::GridPage;

constexpr uid_t kOtherUser = 65534;  // nobody

QByteArray Encoded(const QString& path) {
  return QFile::encodeName(path);
}

struct Finished {
  int code = -1;
  bool crashed = true;
  QString errors;
  QByteArray out;
};

Finished RunCommand(const QString& program, const QStringList& arguments, const QString& folder) {
  QProcess process;
  process.setWorkingDirectory(folder);
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(120000));
  return {process.exitCode(), process.exitStatus() != QProcess::NormalExit,
          QString::fromUtf8(process.readAllStandardError()), process.readAllStandardOutput()};
}

class SharedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can act as a second user (uid 65534)";
    // The victim's private catalogue, in a folder of its own that no one else may enter.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("private"));
    ASSERT_EQ(::chmod(Encoded(dir_.filePath("private")).constData(), 0700), 0);
    dir_.write("private/kniho1.dat",
               GridPage<records::BookPage>({{1, {"1", "", "", "Tajný Autor", "Soukromé"}}}));
    ASSERT_EQ(::chmod(Encoded(dir_.filePath("private/kniho1.dat")).constData(), 0600), 0);
    // The shared folder, which the other user may write too, in a folder the other user may
    // pass through.
    ASSERT_EQ(::chmod(Encoded(dir_.path()).constData(), 0711), 0);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("shared"));
    ASSERT_EQ(::chmod(Encoded(dir_.filePath("shared")).constData(), 0777), 0);
    dir_.write("shared/Video.dat", QByteArray(360, ' '));
  }
  // The other user's link named `name` in the shared folder, leading to `target`.
  void plantLink(const QString& name, const QString& target) {
    const QByteArray link = Encoded(dir_.filePath("shared/" + name));
    ASSERT_EQ(::symlink(Encoded(target).constData(), link.constData()), 0);
    ASSERT_EQ(::lchown(link.constData(), kOtherUser, kOtherUser), 0);
  }
  testing_support::TempDataDir dir_;
};

// A link of another user's named as a catalogue, a table or a workbook leads to the victim's
// private file: export, import and find refuse it, naming it, and no byte of the private file
// reaches a table, a data file or the output.
TEST_F(SharedFolder, AnotherUsersLinkToAPrivateFileIsNotRead) {
  plantLink("kniho1.dat", dir_.filePath("private/kniho1.dat"));
  const QString told = QStringLiteral(
                           "„%1“ nelze otevřít: je to odkaz, který patří jinému "
                           "uživateli (číslo uživatele 65534)")
                           .arg(dir_.filePath("shared/kniho1.dat"));
  for (const csv::Format format : {csv::Format::Csv, csv::Format::Workbook}) {
    const QString out = dir_.filePath(format == csv::Format::Csv ? "tabulky" : "katalog.xlsx");
    const csv::Outcome exported = csv::ExportCatalogues(dir_.filePath("shared"), out, format);
    EXPECT_FALSE(exported.ok);
    EXPECT_TRUE(exported.report.join(u' ').contains(told))
        << exported.report.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(out)) << "nothing written";
  }
  // Tables and a workbook of the private catalogue, reached through the other user's links.
  ASSERT_TRUE(csv::ExportCatalogues(dir_.filePath("private"), dir_.filePath("private")).ok);
  ASSERT_TRUE(csv::ExportCatalogues(dir_.filePath("private"), dir_.filePath("private/k.xlsx"),
                                    csv::Format::Workbook)
                  .ok);
  ASSERT_TRUE(QDir(dir_.filePath("shared")).mkdir("tabulky"));
  plantLink("tabulky/kniho1.csv", dir_.filePath("private/kniho1.csv"));
  plantLink("katalog.xlsx", dir_.filePath("private/k.xlsx"));
  for (const char* in : {"shared/tabulky", "shared/katalog.xlsx"}) {
    SCOPED_TRACE(in);
    const csv::Outcome imported = csv::ImportCatalogues(dir_.filePath(in), dir_.filePath("fresh"));
    EXPECT_FALSE(imported.ok);
    EXPECT_TRUE(imported.report.join(u' ').contains(
        QStringLiteral("je to odkaz, který patří jinému uživateli (číslo uživatele 65534)")))
        << imported.report.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("fresh/kniho1.dat")));
  }

  const Finished find =
      RunCommand(QStringLiteral(TAMVERO_CSV), {"find", "Tajný", "shared"}, dir_.path());
  EXPECT_EQ(find.code, 2);
  EXPECT_FALSE(find.out.contains("Tajný"));
  EXPECT_TRUE(find.errors.contains(QStringLiteral("je to odkaz, který patří jinému uživateli")))
      << find.errors.toStdString();
}

// The other user, as a process of its own: each file of `folder` and of every temporary folder
// of the program's it can enter becomes a link to `victim`; what it swapped, one path a line.
QString SwapForLinks(const QString& folder, const QString& victim) {
  QProcess other;
  other.start(QStringLiteral("setpriv"),
              {"--reuid=65534", "--regid=65534", "--clear-groups", "sh", "-c",
               "ls \"$1\" >/dev/null || exit 3; "
               "for f in \"$1\"/.??* \"$1\"/* \"${TMPDIR:-/tmp}\"/tamvero-*/*; do "
               "[ -f \"$f\" ] && rm -f \"$f\" && ln -s \"$2\" \"$f\" && echo \"$f\"; done; exit 0",
               "sh", folder, victim});
  EXPECT_TRUE(other.waitForFinished(30000));
  EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
  return QString::fromLocal8Bit(other.readAllStandardOutput());
}

// The other user swaps every file of the export it can reach for a link to the victim's file
// while the export runs: the victim's file stays as it was, and the workbook's name never
// becomes the other user's link.
TEST_F(SharedFolder, AWorkbooksFilesCannotBeSwappedForLinks) {
  dir_.write("shared/Disk.dat", QByteArray(1060, ' '));
  ASSERT_TRUE(QDir(dir_.path()).mkdir("out"));
  ASSERT_EQ(::chmod(Encoded(dir_.filePath("out")).constData(), 0777), 0);
  const QString victim = dir_.filePath("private/kniho1.dat");
  const QByteArray secret = dir_.read("private/kniho1.dat");
  const QString workbook = dir_.filePath("out/katalog.xlsx");
  csv::Outcome exported;
  QString swapped;
  {
    testing_support::StepAtCall other(
        records::os::Call::Read, [&] { swapped += SwapForLinks(dir_.filePath("out"), victim); },
        true);
    exported = csv::ExportCatalogues(dir_.filePath("shared"), workbook, csv::Format::Workbook);
  }
  EXPECT_EQ(dir_.read("private/kniho1.dat"), secret) << "swapped: " << swapped.toStdString();
  struct stat info {};
  if (::lstat(Encoded(workbook).constData(), &info) == 0) {
    EXPECT_TRUE(S_ISREG(info.st_mode)) << "the workbook's name is no link";
    EXPECT_EQ(info.st_uid, ::geteuid());
  }
  if (exported.ok) {
    const csv::WorkbookReader read(workbook);
    EXPECT_TRUE(read.problem().isEmpty()) << read.problem().toStdString();
    EXPECT_TRUE(read.hasSheet(QStringLiteral("Disk")));
  } else {
    EXPECT_FALSE(QFileInfo::exists(workbook));
  }
}

// A book section of 600 full pages, whose workbook's rows take far more than 64 KB.
QByteArray BigBookSection() {
  records::BookPage page;
  for (int row = 0; row < records::BookPage::kRows; ++row)
    for (int column = 0; column < records::BookPage::kColumns; ++column)
      testing_support::SetCell(page, row, column,
                               QStringLiteral("Čapek %1 %2").arg(row).arg(column));
  return page.bytes().repeated(600);
}

// How the temporary folder is given to the export.
enum class Temporary { Writable, ReadOnly, NotWritableByTheUser };

// tamvero-csv export of the shared folder into `folder`/out/katalog.xlsx with its temporary
// folder (TMPDIR) a tmpfs of its own of `size` at `folder`/temporary, mounted in a private mount
// namespace: read-only, or of mode 0555 with the export run without the power to write past
// permission bits. Nothing else is mounted over, so the program and the folder stay where they
// are, wherever the build lies.
Finished ExportWithTemporaryFolder(const QString& folder, const char* size, Temporary temporary) {
  const char* how = temporary == Temporary::ReadOnly               ? "ro"
                    : temporary == Temporary::NotWritableByTheUser ? "other"
                                                                   : "rw";
  return RunCommand(
      QStringLiteral("unshare"),
      {"-m", "sh", "-c",
       "tmp=\"$2\" && mount --make-rprivate / && mkdir -p \"$tmp\" && "
       "mount -t tmpfs -o size=\"$1\",mode=1777 tamvero-test \"$tmp\" && "
       "case \"$3\" in ro) mount -o remount,ro \"$tmp\";; other) chmod 0555 \"$tmp\";; esac && "
       "as=; [ \"$3\" != other ] || as='setpriv --bounding-set=-dac_override,-dac_read_search "
       "--inh-caps=-dac_override,-dac_read_search'; "
       "shift 3 && exec $as env TMPDIR=\"$tmp\" \"$@\"",
       "sh", QString::fromLatin1(size), QDir(folder).filePath("temporary"), how,
       QStringLiteral(TAMVERO_CSV), "export", "--format", "xlsx", QDir(folder).filePath("shared"),
       QDir(folder).filePath("out/katalog.xlsx")},
      folder);
}

TEST_F(SharedFolder, AWorkbookThatCannotBeWrittenWholeIsNoWorkbook) {
  dir_.write("shared/kniho1.dat", BigBookSection());
  ASSERT_TRUE(QDir(dir_.path()).mkdir("out"));
  ASSERT_EQ(::chmod(Encoded(dir_.filePath("out")).constData(), 0777), 0);
  const QString workbook = dir_.filePath("out/katalog.xlsx");
  const struct {
    const char* what;
    const char* size;
    Temporary temporary;
    const char* says;
  } cases[] = {
      {"full", "64k", Temporary::Writable, "disk je plný (kód 28)"},
      {"read-only", "1m", Temporary::ReadOnly, "disk je jen pro čtení (kód 30)"},
      {"not writable by the user", "1m", Temporary::NotWritableByTheUser,
       "přístup odepřen (kód 13)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Finished run = ExportWithTemporaryFolder(dir_.path(), c.size, c.temporary);
    ASSERT_FALSE(run.errors.contains("unshare:") || run.errors.contains("mount:"))
        << "a private mount namespace is needed: " << run.errors.toStdString();
    EXPECT_FALSE(run.crashed) << run.errors.toStdString();
    EXPECT_EQ(run.code, 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.says))) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("Sešit nebyl zapsán.")))
        << run.errors.toStdString();
    EXPECT_EQ(QDir(dir_.filePath("out"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList())
        << "no workbook, nor a part of one";
  }
  // With room in its temporary folder the same export is whole.
  const Finished run = ExportWithTemporaryFolder(dir_.path(), "64m", Temporary::Writable);
  EXPECT_EQ(run.code, 0) << run.errors.toStdString();
  const csv::WorkbookReader read(workbook);
  EXPECT_TRUE(read.problem().isEmpty()) << read.problem().toStdString();
  EXPECT_TRUE(read.hasSheet(QStringLiteral("kniho1")));
}

}  // namespace
