// SPDX-License-Identifier: GPL-3.0-or-later
// One program per data folder on a computer: a second start on the folder hands over to the
// program that has it and ends; the socket of a program that was killed is taken over.
#include "forms/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Another user listening under this user's socket name is not taken for this user's program.
TEST_F(OneProgramPerFolder, SocketOfAnotherUserIsNotAnsweredTo) {
  if (::getuid() != 0) GTEST_SKIP() << "only root can listen as another user";
  const QString name = SingleInstance::SocketName(dir_.path());
  const QByteArray path =
      QFile::encodeName(name.contains(u'/') ? name : QDir(QDir::tempPath()).filePath(name));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
  std::copy(path.begin(), path.end(), address.sun_path);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    // Only calls that are safe in the child of a program with threads.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool listening = ::setgid(65534) == 0 && ::setuid(65534) == 0 &&
                           ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                           ::listen(fd, 4) == 0;
    const char said = listening ? 'y' : 'n';
    if (::write(ready[1], &said, 1) != 1 || !listening) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  ASSERT_GT(other, 0);
  char said = 0;
  ASSERT_EQ(::read(ready[0], &said, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);

  int asked = 0;
  SingleInstance mine([&] { ++asked; });
  const bool claimed = mine.claim(dir_.path());
  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);
  ASSERT_EQ(said, 'y');
  EXPECT_TRUE(claimed) << "this user's program runs";
}

}  // namespace
