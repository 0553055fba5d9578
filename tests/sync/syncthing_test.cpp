// SPDX-License-Identifier: GPL-3.0-or-later
// One catalogue on two computers, kept in step by real Syncthing: two instances on this machine,
// each with a data folder of its own, connected over 127.0.0.1. What Syncthing did is written to
// the test's output (its conflict copies' names, and whether a file it brought has a new inode).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "forms/changed_elsewhere.h"
#include "forms/form_registry.h"
#include "records/catalogue_files.h"
#include "records/record_types.h"
#include "screens/book_section.h"
#include "screens/conflict_copy_window.h"
#include "screens/desk.h"
#include "tests/support/fake_system.h"
#include "tests/support/message_boxes.h"
#include "tests/support/record_texts.h"
#include "tests/support/typing.h"
#include "tests/sync/syncthing_pair.h"

namespace {

using namespace std::chrono_literals;
using sync_testing::SyncthingInstance;
using sync_testing::WaitFor;

// Sets pages in A's folder and checks what two Syncthing instances and the program's own screens
// make of them in B's. The fixture owns both folders and instances: connect() pairs them and has
// to come before any check on B, and settle() is the barrier between a write on one side and a
// comparison on the other. Pages are 720 bytes, so page n starts at (n - 1) * 720 in kniho1.dat.
// Edits go in either through the record layer or through a section screen opened on B. The first
// test parts the computers to force a conflict copy, while the other two stay connected with a
// screen open.
QByteArray BookPage(const char* author) {
  return testing_support::PageBytes<records::BookPage>({{"1", "", "", author, ""}});
}

// A file that cannot be opened reads as empty, so a condition polled while Syncthing is still
// bringing the file is simply not met yet.
QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT returns from this helper only; the calling test goes on.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// 0 when the file cannot be examined. A changed number tells that the name now leads to another
// file, not to the old one written over; the tests only print it.
ino_t InodeOf(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Writes page n of the book section in `folder` through the record layer, as the program does.
void PutPage(const QString& folder, int n, const QByteArray& bytes) {
  // An instance of its own, so the write shares no object with an open screen: a screen can learn
  // of it only from the file.
  records::CatalogueFiles files{records::DataFolder(folder)};
  records::BookPage page;
  page.setBytes(bytes);
  ASSERT_TRUE(files.bookSection(1).OpenRecordFile().ok());
  ASSERT_TRUE(files.bookSection(1).PutRecord(n, page).ok());
  files.bookSection(1).CloseRecordFile();
}

// The section's screen on a computer's folder, open and active, as its user has it.
class OpenSection {
 public:
  // The members are built in the order they are declared, each from the one before, so files_,
  // desk_ and screen_ have to stay in that order. screen_ is only a reference to the form that
  // Load hands out.
  explicit OpenSection(const QString& folder)
      : files_(records::DataFolder(folder)),
        desk_(files_),
        screen_(forms::Load<screens::Obor<1>>(desk_)) {
    screen_.showModeless();
    QApplication::setActiveWindow(&screen_);
  }
  // Runs a deletion that closing may have posted right here, while files_ and desk_ still exist;
  // they go only after this body.
  ~OpenSection() {
    screen_.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  screens::Obor<1>& screen() { return screen_; }
  // The author of the page's first row.
  QString author() { return screen_.textBox(QStringLiteral("Text5")).text(); }
  // The tests count on the text going in front of what is there: "x" typed into "Adam" gives
  // "xAdam".
  void typeIntoAuthor(const QString& text) {
    testing_support::TypeInto(screen_.textBox(QStringLiteral("Text5")).widget(), text);
  }
  // Turning the page is also what writes a typed edit: the tests type, call this and then expect
  // the edit in the file.
  void nextPage() { screen_.button(QString::fromLatin1(screens::kNextPage)).click(); }

 private:
  records::CatalogueFiles files_;
  screens::Desk desk_;
  screens::Obor<1>& screen_;
};

// Gives bare names sorted by name, so the lists of the two folders can be compared directly.
QStringList ConflictCopiesIn(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("*.sync-conflict-*")}, QDir::Files);
}

// Two computers, A and B, sharing the folder "tamvero"; the user's state folder of its own.
class TwoComputers : public ::testing::Test {
 protected:
  // A skip or a failed ASSERT here keeps the test's body from running, but TearDown() runs all the
  // same.
  void SetUp() override {
    if (sync_testing::SyncthingProgram().isEmpty())
      GTEST_SKIP() << "syncthing is not installed (Debian package syncthing)";
    // Set before any catalogue is opened, so what the program keeps in its state folder lands in
    // state_, where the first test looks for the removed conflict copy.
    qputenv("XDG_STATE_HOME", QFile::encodeName(state_.path()));
    a_ = std::make_unique<SyncthingInstance>("A", folderA_.path());
    b_ = std::make_unique<SyncthingInstance>("B", folderB_.path());
    ASSERT_TRUE(a_->ready()) << a_->problem().toStdString();
    ASSERT_TRUE(b_->ready()) << b_->problem().toStdString();
  }
  // The instances are null when SetUp() skipped the test.
  void TearDown() override {
    if (b_) b_->stop();
    if (a_) a_->stop();
    qunsetenv("XDG_STATE_HOME");
  }

  // Both started, knowing each other, sharing the folder, connected and in step; each computer
  // keeps its journals to itself, as the README says.
  void connect() {
    // Syncthing does not carry .stignore itself to the other side, so each folder gets one, and
    // before the start, so that the first scan already obeys it.
    Write(inA(".stignore"), "*-journal*\n");
    Write(inB(".stignore"), "*-journal*\n");
    ASSERT_TRUE(a_->start()) << a_->problem().toStdString();
    ASSERT_TRUE(b_->start()) << b_->problem().toStdString();
    // Both directions are needed: Syncthing talks only to a device it has been told of, and a
    // folder is shared only when both ends have it.
    ASSERT_TRUE(a_->addPeer(*b_) && b_->addPeer(*a_)) << a_->problem().toStdString();
    ASSERT_TRUE(a_->shareFolderWith(*b_) && b_->shareFolderWith(*a_))
        << a_->problem().toStdString() << b_->problem().toStdString();
    ASSERT_TRUE(WaitFor([&] { return a_->connectedTo(*b_) && b_->connectedTo(*a_); }, 60s))
        << a_->problem().toStdString() << b_->problem().toStdString();
    settle();
  }
  // Both scanned and in step with each other.
  void settle(const std::function<bool()>& also = [] { return true; }) {
    // Each poll asks for a new scan, so nothing depends on the file-system watch. Being in step
    // may still describe the state before a change just made; a caller that waits for a change
    // therefore passes a condition on the files, and that is tested first.
    ASSERT_TRUE(WaitFor(
        [&] {
          a_->scan();
          b_->scan();
          return also() && a_->inSyncWith(*b_) && b_->inSyncWith(*a_);
        },
        90s))
        << a_->problem().toStdString() << b_->problem().toStdString();
  }
  QString inA(const QString& name) const { return QDir(folderA_.path()).filePath(name); }
  QString inB(const QString& name) const { return QDir(folderB_.path()).filePath(name); }

  testing_support::FakeSystem system_;
  // Declared before the instances, so the folders are removed only after both instance objects are
  // gone.
  QTemporaryDir folderA_;
  QTemporaryDir folderB_;
  QTemporaryDir state_;
  std::unique_ptr<SyncthingInstance> a_;
  std::unique_ptr<SyncthingInstance> b_;
};

// Which side's file keeps the name is Syncthing's choice, so the test accepts either outcome: one
// page stays in place 2 and the other comes from the conflict copy to the end.
TEST_F(TwoComputers, SamePageChangedWhileApartIsOfferedFromSyncthingsConflictCopy) {
  Write(inA("kniho1.dat"), BookPage("Adam") + BookPage("Bára") + BookPage("Cyril"));
  connect();
  ASSERT_EQ(Read(inB("kniho1.dat")), Read(inA("kniho1.dat")));
  const ino_t broughtTo = InodeOf(inB("kniho1.dat"));
  std::printf("Syncthing brought kniho1.dat to B (inode %lu)\n", (unsigned long)broughtTo);

  // Apart: each computer changes page 2 in its own way.
  ASSERT_TRUE(a_->pausePeer(*b_) && b_->pausePeer(*a_));
  // Both ends have to see the connection gone before the edits; otherwise one page could travel
  // first and there would be no conflict.
  ASSERT_TRUE(WaitFor([&] { return !a_->connectedTo(*b_) && !b_->connectedTo(*a_); }, 30s));
  PutPage(folderA_.path(), 2, BookPage("Běla z A"));
  PutPage(folderB_.path(), 2, BookPage("Blanka z B"));
  const ino_t changedOnA = InodeOf(inA("kniho1.dat"));
  const ino_t changedOnB = InodeOf(inB("kniho1.dat"));
  // The scans are asked for while the computers are still apart, so that each change is taken up
  // as that computer's own before the other's arrives.
  ASSERT_TRUE(a_->scan() && b_->scan());
  ASSERT_TRUE(a_->resumePeer(*b_) && b_->resumePeer(*a_));
  // The conflict copy is an ordinary file to Syncthing and is carried over too, so it is awaited
  // in both folders.
  settle([&] {
    return !ConflictCopiesIn(folderA_.path()).isEmpty() &&
           !ConflictCopiesIn(folderB_.path()).isEmpty();
  });
  const QStringList copies = ConflictCopiesIn(folderB_.path());
  ASSERT_EQ(copies.size(), 1) << copies.join(' ').toStdString();
  EXPECT_EQ(ConflictCopiesIn(folderA_.path()), copies);
  // Page 2 is the bytes 720 to 1439. If A's page is there, the copy holds B's.
  const bool aWon = Read(inA("kniho1.dat")).mid(720, 720) == BookPage("Běla z A");
  std::printf(
      "Syncthing's conflict copy: %s, holding %s's page; kniho1.dat on A inode %lu -> %lu, on B "
      "%lu -> %lu; the copy on A inode %lu, on B %lu; devices A %s, B %s\n",
      qPrintable(copies.first()), aWon ? "B" : "A", (unsigned long)changedOnA,
      (unsigned long)InodeOf(inA("kniho1.dat")), (unsigned long)changedOnB,
      (unsigned long)InodeOf(inB("kniho1.dat")), (unsigned long)InodeOf(inA(copies.first())),
      (unsigned long)InodeOf(inB(copies.first())), qPrintable(a_->deviceId().left(7)),
      qPrintable(b_->deviceId().left(7)));

  // B's user opens the section: the copy is offered, both pages kept.
  QString announced;
  // The offer comes up while showModeless() is still running, as the page count right after it
  // already expects the answer. The clicks therefore have to come from a timer.
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* window = forms::Find<screens::ConflictCopyWindow>();
    // Ticks pass until the window is visible; once its caption has been read, later ticks do
    // nothing, so the buttons are clicked once.
    if (window == nullptr || !window->isVisible() || !announced.isEmpty()) return;
    announced = window->label("Label1").caption();
    window->button("Command3").click();
    window->button("Command6").click();
  });
  driver.start(5);
  {
    records::CatalogueFiles files{records::DataFolder(folderB_.path())};
    const screens::Desk desk(files);
    auto& section = forms::Load<screens::Obor<1>>(desk);
    section.showModeless();
    // Three pages and the one taken from the copy.
    EXPECT_EQ(section.shownPageCount(), 4);
    section.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  driver.stop();
  EXPECT_TRUE(announced.contains(copies.first())) << announced.toStdString();
  EXPECT_TRUE(announced.contains("Liší se 1 stránka")) << announced.toStdString();

  // The merge and the copy's removal reach A; both folders end with both pages.
  settle([&] {
    // The merged file and the copy's removal travel as separate changes, so both are waited for.
    return ConflictCopiesIn(folderA_.path()).isEmpty() &&
           Read(inA("kniho1.dat")) == Read(inB("kniho1.dat"));
  });
  const QByteArray merged = Read(inA("kniho1.dat"));
  // Stops here on a wrong size, before the pages are cut out by offset: 4 * 720 = 2880 bytes.
  ASSERT_EQ(merged.size(), 4 * 720);
  const QByteArray pageA = BookPage("Běla z A");
  const QByteArray pageB = BookPage("Blanka z B");
  EXPECT_TRUE((merged.mid(720, 720) == pageA && merged.mid(3 * 720) == pageB) ||
              (merged.mid(720, 720) == pageB && merged.mid(3 * 720) == pageA));
  EXPECT_EQ(merged.first(720), BookPage("Adam"));
  EXPECT_EQ(merged.mid(2 * 720, 720), BookPage("Cyril"));
  EXPECT_TRUE(ConflictCopiesIn(folderB_.path()).isEmpty());
  // The copy has left the shared folder but is kept under its own name in the state folder.
  EXPECT_TRUE(QFile::exists(
      QDir(state_.path()).filePath(QStringLiteral("tamvero/conflict-copies/") + copies.first())));
  std::printf("Left in A's folder: %s\n",
              qPrintable(QDir(folderA_.path())
                             .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                             .join(u' ')));
}

// Page 1 is already on B's screen when Syncthing brings a new kniho1.dat. The edit has to go into
// the file that now has the name, without carrying the old page 2 back.
TEST_F(TwoComputers, APageBroughtUnderAnOpenScreenAndAnEditOfAnotherPageBothStay) {
  Write(inA("kniho1.dat"), BookPage("Adam") + BookPage("Bára") + BookPage("Cyril"));
  connect();
  testing_support::MessageBoxes boxes;
  {
    OpenSection onB(folderB_.path());  // B's user looks at page 1
    const ino_t before = InodeOf(inB("kniho1.dat"));
    PutPage(folderA_.path(), 2, BookPage("Běla z A"));
    // PutPage has just made the files differ, so they are equal again only once A's page has
    // arrived.
    settle([&] { return Read(inB("kniho1.dat")) == Read(inA("kniho1.dat")); });
    std::printf("A's page 2 reached B: kniho1.dat on B was inode %lu, now %lu\n",
                (unsigned long)before, (unsigned long)InodeOf(inB("kniho1.dat")));
    onB.typeIntoAuthor(QStringLiteral("x"));
    onB.nextPage();
    EXPECT_EQ(onB.author(), QStringLiteral("Běla z A"));  // the page as A wrote it
  }
  const QByteArray both = BookPage("xAdam") + BookPage("Běla z A") + BookPage("Cyril");
  settle([&] { return Read(inA("kniho1.dat")) == both && Read(inB("kniho1.dat")) == both; });
  // Repeated after settle(), whose ASSERT does not end the test: on a timeout these show the bytes
  // that differ.
  EXPECT_EQ(Read(inA("kniho1.dat")), both);
  EXPECT_EQ(Read(inB("kniho1.dat")), both);
  EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();
}

// B's edit is still only on the screen when A's version of the same page arrives, so the clash
// shows up when B leaves the page, not as a conflict copy.
TEST_F(TwoComputers, ThePageEditedOnBothWhileConnectedIsToldAndChosenOnTheSecond) {
  Write(inA("kniho1.dat"), BookPage("Adam") + BookPage("Bára") + BookPage("Cyril"));
  connect();
  testing_support::MessageBoxes boxes;
  // The answer has to be set before nextPage(), which brings up the question.
  boxes.keepVersion(forms::kKeepBothButton);
  {
    OpenSection onB(folderB_.path());
    onB.typeIntoAuthor(QStringLiteral("x"));  // B's edit of page 1, not written yet
    PutPage(folderA_.path(), 1, BookPage("Adéla z A"));
    settle([&] { return Read(inB("kniho1.dat")) == Read(inA("kniho1.dat")); });
    EXPECT_EQ(onB.author(), QStringLiteral("xAdam"));  // the edit stays on screen
    onB.nextPage();
  }
  ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join(u'\n').toStdString();
  EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("změnil stránku 1")))
      << boxes.texts()[0].toStdString();
  std::printf("B's user was told: %s\n", qPrintable(boxes.texts()[0]));
  // Both kept: A's page in its place, B's behind the last, on both computers.
  const QByteArray both =
      BookPage("Adéla z A") + BookPage("Bára") + BookPage("Cyril") + BookPage("xAdam");
  settle([&] { return Read(inA("kniho1.dat")) == both && Read(inB("kniho1.dat")) == both; });
  EXPECT_EQ(Read(inA("kniho1.dat")), both);
  EXPECT_EQ(Read(inB("kniho1.dat")), both);
  // B wrote only after A's version had arrived, so Syncthing never saw two rival files.
  EXPECT_TRUE(ConflictCopiesIn(folderA_.path()).isEmpty());
}

}  // namespace
