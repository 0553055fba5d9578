// SPDX-License-Identifier: GPL-3.0-or-later
// One program per data folder on a computer: a second start on the folder hands over to the
// program that has it and ends once that one has answered; a program that does not answer is
// named; the socket of a program that was killed is taken over; nothing planted under the
// socket's names by another user, nor a link, is taken for ours.
#include "forms/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <cerrno>
#include <optional>

#include "records/file_calls.h"
#include "records/folder_lock.h"
#include "tests/support/call_faults.h"
#include "tests/support/temp_data_dir.h"

namespace {

using forms::SingleInstance;
using Claim = SingleInstance::Claim;

// The folders the socket may live in, all inside the test's own folder: no runtime folder, a
// folder for temporary files that every user may write (as /tmp), and a home folder.
class PrivateFolders {
 public:
  PrivateFolders() {
    ::chmod(QFile::encodeName(root_.path()).constData(), 0755);
    QDir(root_.path()).mkpath(QStringLiteral("tmp"));
    QDir(root_.path()).mkpath(QStringLiteral("home"));
    ::chmod(QFile::encodeName(tmp()).constData(), 01777);
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "HOME", "XDG_CACHE_HOME"})
      saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    qunsetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_CACHE_HOME");
    qputenv("TMPDIR", QFile::encodeName(tmp()));
    qputenv("HOME", QFile::encodeName(home()));
  }
  ~PrivateFolders() {
    for (const auto& [name, value, set] : saved_) set ? qputenv(name, value) : qunsetenv(name);
  }
  QString tmp() const { return root_.filePath(QStringLiteral("tmp")); }
  QString home() const { return root_.filePath(QStringLiteral("home")); }
  QString inTmp() const { return tmp() + QStringLiteral("/tamvero-%1").arg(::getuid()); }
  QString inHome() const { return home() + QStringLiteral("/.cache/tamvero"); }

 private:
  struct Saved {
    const char* name;
    QByteArray value;
    bool set;
  };
  QTemporaryDir root_;
  std::vector<Saved> saved_;
};

// Connects to the socket as a later start would, without asking anything; true when someone
// listens there.
bool Listening(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool connected =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

// Says `request` on the socket and returns the answer, reading while this program's events run.
QByteArray Say(const QString& path, const QByteArray& request) {
  const QByteArray bytes = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
  QByteArray answer;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::send(fd, request.constData(), size_t(request.size()), 0) == request.size())
    (void)QTest::qWaitFor(
        [&] {
          char got[64];
          const ssize_t n = ::recv(fd, got, sizeof got, 0);
          if (n > 0) answer.append(got, n);
          return n == 0 || answer.endsWith('\n');
        },
        5000);
  ::close(fd);
  return answer;
}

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

  // A start on the folder in another process, which this one answers while it waits; its exit
  // code.
  static int startAndWait(const QString& folder) {
    QProcess program;
    start(program, folder);
    return ended(program) ? program.exitCode() : -1;
  }

  PrivateFolders private_;
  testing_support::TempDataDir dir_;
  std::vector<pid_t> children_;
};

TEST_F(OneProgramPerFolder, SecondStartNamesTheFolderAndEndsOnceTheFirstCameForward) {
  int asked = 0;
  SingleInstance first([&] { ++asked; });
  ASSERT_EQ(first.claim(dir_.path()), Claim::Holder);
  EXPECT_TRUE(records::FolderSocketPath(dir_.path()).startsWith(private_.inTmp() + '/'));
  struct stat info {};
  ASSERT_EQ(::lstat(QFile::encodeName(private_.inTmp()).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u) << "the socket's folder is private";

  // Started through another path to the same folder.
  QTemporaryDir elsewhere;
  const QString link = elsewhere.filePath(QStringLiteral("katalog"));
  ASSERT_TRUE(QFile::link(dir_.path(), link));
  QProcess second;
  start(second, link);
  ASSERT_TRUE(ended(second));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  EXPECT_EQ(asked, 1) << "it ended only after the first had come forward";
  EXPECT_EQ(filesInFolder(), QStringList{}) << "the second start opened no file";

  // The request names the folder by its device and inode: another folder's is not ours.
  QTemporaryDir otherFolder;
  const QString socket = records::FolderSocketPath(dir_.path());
  EXPECT_EQ(Say(socket, SingleInstance::Request(otherFolder.path())), SingleInstance::kOtherFolder);
  EXPECT_EQ(Say(socket, QByteArray("forward\n", 8) + '\0'), SingleInstance::kOtherFolder);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Say(socket, SingleInstance::Request(link)), SingleInstance::kCameForward);
  EXPECT_EQ(asked, 2);

  SingleInstance third([] {});
  EXPECT_EQ(third.claim(otherFolder.path()), Claim::Holder) << "another folder is free";
}

TEST_F(OneProgramPerFolder, AFirstProgramThatDoesNotAnswerIsNamedAndTheStartFails) {
  QProcess first;
  start(first, dir_.path());
  const QString socket = records::FolderSocketPath(dir_.path());
  ASSERT_TRUE(waitFor([&] { return Listening(socket); })) << "the program listens once it runs";
  ::kill(pid_t(first.processId()), SIGSTOP);

  QProcess second;
  QElapsedTimer clock;
  clock.start();
  start(second, dir_.path());
  ASSERT_TRUE(ended(second));
  const qint64 waited = clock.elapsed();
  ::kill(pid_t(first.processId()), SIGCONT);
  first.kill();
  ASSERT_TRUE(ended(first));
  EXPECT_EQ(second.exitCode(), 1);
  EXPECT_GE(waited, 1900) << "it waited two seconds for an answer";
  EXPECT_TRUE(QString::fromLocal8Bit(second.readAllStandardError())
                  .contains(QStringLiteral("už běží, ale neodpovídá")));
}

// A command that changes the folder (a restore, an undo) holds its lock with nothing listening:
// a start waits its two seconds, then says so and ends without opening a file.
TEST_F(OneProgramPerFolder, AStartWhileACommandHoldsTheFolderSaysSoAndEnds) {
  records::FolderLock command;
  ASSERT_EQ(command.take(dir_.path()), records::FolderLock::Result::Taken);
  QProcess start;
  OneProgramPerFolder::start(start, dir_.path());
  ASSERT_TRUE(ended(start));
  EXPECT_EQ(start.exitCode(), 1);
  EXPECT_TRUE(QString::fromLocal8Bit(start.readAllStandardError())
                  .contains(QStringLiteral("právě mění jiný program")));
  EXPECT_EQ(filesInFolder(), QStringList{});
}

TEST_F(OneProgramPerFolder, SocketOfAKilledProgramIsTakenOver) {
  const QString socket = records::FolderSocketPath(dir_.path());
  QProcess killed;
  start(killed, dir_.path());
  ASSERT_TRUE(waitFor([&] { return Listening(socket); }));
  killed.kill();
  ASSERT_TRUE(ended(killed));
  EXPECT_TRUE(QFileInfo::exists(socket)) << "a killed program leaves its socket behind";
  EXPECT_FALSE(Listening(socket));

  int asked = 0;
  SingleInstance taker([&] { ++asked; });
  ASSERT_EQ(taker.claim(dir_.path()), Claim::Holder);
  EXPECT_EQ(startAndWait(dir_.path()), 0);
  EXPECT_EQ(asked, 1);
}

// A link under a socket's name to the socket of another folder's program is not followed.
TEST_F(OneProgramPerFolder, LinkUnderTheSocketsNameIsNotFollowed) {
  QTemporaryDir folderX;
  int askedX = 0;
  SingleInstance x([&] { ++askedX; });
  ASSERT_EQ(x.claim(folderX.path()), Claim::Holder);
  ASSERT_TRUE(QFile::link(records::FolderSocketPath(folderX.path()),
                          records::FolderSocketPath(dir_.path())));

  int askedY = 0;
  SingleInstance y([&] { ++askedY; });
  EXPECT_EQ(y.claim(dir_.path()), Claim::Holder);
  EXPECT_EQ(askedX, 0) << "the program of the other folder was not brought forward";
  EXPECT_EQ(startAndWait(dir_.path()), 0);
  EXPECT_EQ(askedY, 1);
}

// Whatever stands under the private folder's name in the folder for temporary files, if it is
// not this user's folder of mode 0700, is passed over for one in the home folder; the rule of
// one program per folder holds all the same.
TEST_F(OneProgramPerFolder, PlantedFolderOrLinkInTheTemporaryFolderIsPassedOver) {
  const QByteArray planted = QFile::encodeName(private_.inTmp());
  const QString socketName = QFileInfo(records::FolderSocketPath(dir_.path())).fileName();
  QTemporaryDir target;
  const struct {
    const char* what;
    std::function<bool()> plant;  // false when this test cannot plant it
  } cases[] = {
      {"a link to a private folder",
       [&] { return ::symlink(QFile::encodeName(target.path()).constData(), planted) == 0; }},
      {"a folder others may enter", [&] { return ::mkdir(planted, 0755) == 0; }},
      {"another user's folder with a listening socket in it",
       [&] {
         if (::getuid() != 0) return false;
         // Made by a child that runs as another user; only calls that are safe in the child of
         // a program with threads.
         const QByteArray socket = QFile::encodeName(private_.inTmp() + '/' + socketName);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::memcpy(address.sun_path, socket.constData(), size_t(socket.size()));
         int ready[2];
         if (::pipe(ready) != 0) return false;
         const pid_t other = ::fork();
         if (other == 0) {
           const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
           const bool listening =
               ::setgid(65534) == 0 && ::setuid(65534) == 0 && ::mkdir(planted, 0700) == 0 &&
               ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
               ::listen(fd, 4) == 0;
           const char said = listening ? 'y' : 'n';
           if (::write(ready[1], &said, 1) != 1 || !listening) ::_exit(1);
           ::pause();
           ::_exit(0);
         }
         char said = 0;
         const bool read = ::read(ready[0], &said, 1) == 1;
         ::close(ready[0]);
         ::close(ready[1]);
         children_.push_back(other);
         return read && said == 'y';
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!QFile::remove(private_.inTmp())) QDir(private_.inTmp()).removeRecursively();
    if (!c.plant()) {
      // On CI every case must run: there the tests run as root, who can make the second user.
      if (qEnvironmentVariable("CI") == QStringLiteral("true"))
        ADD_FAILURE() << c.what << ": needs a second user, and none could be made";
      else
        std::printf("skipped: %s (needs a second user)\n", c.what);
      continue;
    }
    EXPECT_EQ(records::OneProgramFolder(), private_.inHome());
    int asked = 0;
    SingleInstance first([&] { ++asked; });
    EXPECT_EQ(first.claim(dir_.path()), Claim::Holder);
    EXPECT_EQ(startAndWait(dir_.path()), 0);
    EXPECT_EQ(asked, 1);
  }
  for (const pid_t child : children_) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
}

// Where the lock cannot be had (no folder for it, a lock file that cannot be made, a file system
// that keeps no locks), nothing can tell whether another program holds the folder: the start
// runs as if it were alone and says why, rather than waiting for an answer that never comes.
TEST_F(OneProgramPerFolder, LockThatCannotBeHadLetsTheStartRunAloneAndSaysWhy) {
  using records::os::Call;
  const struct {
    Call call;
    int error;
    const char* said;
  } cases[] = {
      {Call::MakeFolder, EROFS, "není soukromá složka; program běží bez něj"},
      {Call::Open, EACCES, "nelze použít: přístup odepřen (kód 13); program běží bez hlídání"},
      {Call::Lock, ENOLCK,
       "nelze použít: soubor nelze zamknout (kód 37); program běží bez hlídání"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    QDir(private_.inTmp()).removeRecursively();
    std::optional<testing_support::FailingCallsOf> failing(std::in_place, c.call, c.error);
    testing::internal::CaptureStderr();
    SingleInstance single([] {});
    const Claim claim = single.claim(dir_.path());
    const std::string said = testing::internal::GetCapturedStderr();
    failing.reset();
    EXPECT_EQ(claim, Claim::Holder);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

}  // namespace
