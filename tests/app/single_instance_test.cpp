// One program per data folder on a computer: a second start on the folder hands over to the
// program that has it and ends; the socket of a program that was killed is taken over.
#include "forms/single_instance.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include "tests/support/temp_data_dir.h"

namespace {

using forms::SingleInstance;

class OneProgramPerFolder : public ::testing::Test {
 protected:
  // Starts the program itself on `folder`, with no screen to show its windows on.
  static void start(QProcess& program, const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TAMVERO_PROGRAM), {folder});
  }
  // Lets this program answer while it waits.
  static bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 30000); }
  static bool ended(QProcess& program) {
    return waitFor([&] { return program.state() == QProcess::NotRunning; });
  }
  QStringList filesInFolder() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }

  testing_support::TempDataDir dir_;
};

TEST_F(OneProgramPerFolder, SecondStartOnTheFolderBringsTheFirstForwardAndEnds) {
  int asked = 0;
  SingleInstance first([&] { ++asked; });
  ASSERT_TRUE(first.claim(dir_.path()));

  // Started through another path to the same folder.
  QTemporaryDir elsewhere;
  const QString link = elsewhere.filePath(QStringLiteral("katalog"));
  ASSERT_TRUE(QFile::link(dir_.path(), link));
  QProcess second;
  start(second, link);
  ASSERT_TRUE(ended(second));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  EXPECT_TRUE(waitFor([&] { return asked == 1; }));
  EXPECT_EQ(filesInFolder(), QStringList{}) << "the second start opened no file";

  SingleInstance third([] {});
  EXPECT_FALSE(third.claim(dir_.path()));
  EXPECT_TRUE(waitFor([&] { return asked == 2; }));
  QTemporaryDir otherFolder;
  EXPECT_TRUE(third.claim(otherFolder.path())) << "another folder is free";
}

TEST_F(OneProgramPerFolder, SocketOfAKilledProgramIsTakenOver) {
  const QString socketName = SingleInstance::SocketName(dir_.path());
  QProcess killed;
  start(killed, dir_.path());
  ASSERT_TRUE(waitFor([&] {
    QLocalSocket probe;
    probe.connectToServer(socketName);
    return probe.waitForConnected(100);
  })) << "the program listens once it runs";
  killed.kill();
  ASSERT_TRUE(ended(killed));
  QLocalSocket probe;
  probe.connectToServer(socketName);
  EXPECT_FALSE(probe.waitForConnected(1000)) << "nobody answers on the socket left behind";

  int asked = 0;
  SingleInstance taker([&] { ++asked; });
  ASSERT_TRUE(taker.claim(dir_.path()));
  QProcess next;
  start(next, dir_.path());
  ASSERT_TRUE(ended(next));
  EXPECT_EQ(next.exitCode(), 0);
  EXPECT_TRUE(waitFor([&] { return asked == 1; }));
}

}  // namespace
