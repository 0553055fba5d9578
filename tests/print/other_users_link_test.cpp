// SPDX-License-Identifier: GPL-3.0-or-later
// The printed inventory in a folder shared with another user: a link of theirs under the PDF's
// name is neither followed nor replaced, and one named as a catalogue is not read; the function
// and `tamvero --tisk` alike.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "print/inventory_pdf.h"
#include "tests/print/inventory_fixture.h"

namespace {

using namespace print_testing;

constexpr uid_t kOtherUser = 65534;  // nobody

// The system calls take a path as bytes. The temporary array lives until the end of the full
// expression, so constData() holds for the length of the call.
QByteArray Encoded(const QString& path) {
  return QFile::encodeName(path);
}

// Sets up a private catalogue in victim_ and lets each test plant a link to it, owned by another
// user, where the program would write or read.
class OtherUsersLink : public ::testing::Test {
 protected:
  void SetUp() override {
    // Giving a link to another user takes root. A skip in SetUp also keeps the test body from
    // running.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user (uid 65534)";
    WriteFixture(dir_);
    // A folder like /tmp, which everyone may write, and a private file of the victim's.
    ASSERT_EQ(::chmod(Encoded(shared_.path()).constData(), 01777), 0);
    ASSERT_TRUE(QDir(private_.path()).exists());
    victim_ = private_.filePath("kniho1.dat");
    QFile file(victim_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A proper book page, so that following the link would bring "Tajný Autor" into the inventory.
    file.write(GridPage<records::BookPage>({{1, {"1", "", "", "Tajný Autor", "Soukromé"}}}));
    file.close();
    ASSERT_EQ(::chmod(Encoded(victim_).constData(), 0600), 0);
  }
  void plantLink(const QString& link) {
    ASSERT_EQ(::symlink(Encoded(victim_).constData(), Encoded(link).constData()), 0);
    // lchown changes the link itself; chown would follow it and hand over the file it points to.
    ASSERT_EQ(::lchown(Encoded(link).constData(), kOtherUser, kOtherUser), 0);
  }
  QByteArray victimBytes() const {
    QFile file(victim_);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  int program(const QStringList& arguments, QString& errors) {
    QProcess process;
    process.start(QStringLiteral(TAMVERO_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    errors = QString::fromLocal8Bit(process.readAllStandardError());
    // Checked apart from the exit code, which means nothing after a crash.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    return process.exitCode();
  }

  testing_support::TempDataDir dir_;
  QTemporaryDir shared_;
  QTemporaryDir private_;
  QString victim_;
};

TEST_F(OtherUsersLink, UnderThePdfsNameIsNeitherFollowedNorReplaced) {
  const QByteArray before = victimBytes();
  const QString pdf = shared_.filePath("inventar.pdf");
  plantLink(pdf);
  const QString told = QStringLiteral(
      "Soubor „inventar.pdf“ nelze zapsat: pod tímto názvem je odkaz, který patří jinému "
      "uživateli (číslo uživatele 65534).");

  const print::Inventory inventory(Everything(dir_));
  // The function goes first and the program second, against the same link, so the second attempt
  // also depends on the first leaving it in place.
  const records::FileStatus written = print::WriteInventoryPdf(inventory, pdf);
  EXPECT_TRUE(written.message().startsWith(told)) << written.message().toStdString();

  QString errors;
  EXPECT_EQ(program({"--tisk", pdf, dir_.path()}, errors), 1);
  EXPECT_TRUE(errors.contains(told)) << errors.toStdString();

  EXPECT_EQ(victimBytes(), before);
  EXPECT_EQ(QFile::symLinkTarget(pdf), victim_) << "the link stays as it was";
  // Hidden and system entries are listed too, so a temporary file with a leading dot or a broken
  // link would show up.
  EXPECT_EQ(QDir(shared_.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"inventar.pdf"})
      << "no copy left beside it";
}

TEST_F(OtherUsersLink, NamedAsACatalogueIsNotRead) {
  // The name must be free first, as symlink() fails on one that exists.
  ASSERT_TRUE(QFile::remove(dir_.filePath("kniho1.dat")));
  plantLink(dir_.filePath("kniho1.dat"));
  const QString pdf = shared_.filePath("inventar.pdf");
  QString errors;
  // Code 3, not 1: the unread catalogue is reported, but the PDF is still written.
  EXPECT_EQ(program({"--tisk", pdf, dir_.path()}, errors), 3);
  EXPECT_TRUE(errors.contains(QStringLiteral(
      "Soubor „kniho1.dat“ nelze otevřít: je to odkaz, který patří jinému uživateli")))
      << errors.toStdString();
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Půjčovna"))) << "the rest is printed";
  // Means something only because the line above has shown that the text isn't empty.
  EXPECT_FALSE(text.contains(QStringLiteral("Tajný")));
}

}  // namespace
