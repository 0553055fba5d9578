// SPDX-License-Identifier: GPL-3.0-or-later
// The register as the main window drives it: its return dates checked from the file at start-up,
// its window made when it is first needed and shown modally by the seventh button, closed at the
// end; the lending light; the notebook from the sixth button.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFileSystemWatcher>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "lending/notebook.h"
#include "lending/return_date_watch.h"
#include "records/catalogue_files.h"
#include "shell/catalogue_desk.h"
#include "shell/main_window.h"
#include "tests/lending/register_fixture.h"
#include "tests/support/fake_system.h"
#include "tests/support/focus_speech_probe.h"
#include "tests/support/message_boxes.h"

namespace lending_test {
namespace {

using screens_test::FlushDeletes;
using screens_test::SameBytes;

const QColor kSteadyGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kStartGreen(0x80, 0xFF, 0x80);

class MainWindowLending : public ::testing::Test {
 protected:
  testing_support::FakeSystem system_;

  void SetUp() override { system_.setToday(kToday); }
  void TearDown() override {
    if (forms::Find<shell::MainWindow>() != nullptr) forms::Unload<shell::MainWindow>();
    forms::Unload<lending::Notebook>();
    FlushDeletes();
  }
  shell::MainWindow& start(const QByteArray& registerBytes) {
    dir_.write(QStringLiteral("Pujc.dat"), registerBytes);
    main_ = &forms::Load<shell::MainWindow>(desk_);
    main_->timer(QStringLiteral("Timer1")).setEnabled(false);  // its ticks come from the test
    return *main_;
  }
  // What the light tells a screen reader: whether a loan is due.
  bool due() const {
    return main_->textBox(QStringLiteral("Text8")).accessibleName() ==
           QStringLiteral("Výpůjčka po termínu");
  }
  QColor light() const { return main_->textBox(QStringLiteral("Text8")).backColor(); }
  void tick() { main_->timer(QStringLiteral("Timer1")).fire(); }
  // Clicks the seventh button; `whileOpen` runs inside the modal register, which is then closed.
  void openRegister(const std::function<void(lending::LendingRegister&)>& whileOpen) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      lending::LendingRegister* shown = forms::Find<lending::LendingRegister>();
      ASSERT_NE(shown, nullptr);
      EXPECT_TRUE(shown->isVisible());
      EXPECT_TRUE(shown->isShownModally());
      whileOpen(*shown);
      ran = true;
      shown->close();
    });
    main_->button(QStringLiteral("Command7")).click();
    FlushDeletes();
    EXPECT_TRUE(ran);
  }

  testing_support::TempDataDir dir_;
  shell::CatalogueDesk desk_{dir_.files()};
  shell::MainWindow* main_ = nullptr;
};

TEST_F(MainWindowLending, LightBlinksWhileALoanIsDueAndTurnsSteadyGreenWhenNoneIs) {
  start(LoansBytes({{.returnBy = kFuture}, {.place = "Knihovna", .returnBy = kPast}}));
  desk_.loadRegister();  // made hidden, as the seventh button makes it before showing it
  const lending::LendingRegister* preloaded = forms::Find<lending::LendingRegister>();
  ASSERT_NE(preloaded, nullptr) << "loaded at start-up";
  EXPECT_FALSE(preloaded->isVisible());
  EXPECT_TRUE(due());
  EXPECT_EQ(light(), kStartGreen);
  for (const QColor& expected : {kRed, kSteadyGreen, kRed}) {
    tick();
    EXPECT_EQ(light(), expected);
  }

  openRegister([](lending::LendingRegister& pujc) {
    EXPECT_EQ(pujc.label(QStringLiteral("Label2")).caption(), "2");
    pujc.menuItem(QStringLiteral("miStr")).click();  // blanks the only due page
  });
  EXPECT_EQ(forms::Find<lending::LendingRegister>(), nullptr) << "unloaded when closed";
  EXPECT_FALSE(dir_.files().loans().isOpen());
  EXPECT_FALSE(due());
  EXPECT_EQ(light(), kSteadyGreen);
  tick();
  tick();
  EXPECT_EQ(light(), kSteadyGreen) << "no more blinking";
}

// A due loan is said once at the start, with the control that has the main window's focus; the
// next control that takes the focus does not say it again.
TEST_F(MainWindowLending, DueLoanIsSpokenOnceAtTheStart) {
  start(LoansBytes({{.place = "Knihovna", .returnBy = kPast}}));
  QApplication::setActiveWindow(main_);
  QWidget* first = main_->button(QStringLiteral("Command1")).widget();
  EXPECT_EQ(forms::FocusSpeechProbe::speaker(main_->speech()), first);
  EXPECT_EQ(first->accessibleDescription(), "Pozor, výpůjčka je po termínu vrácení.");
  main_->button(QStringLiteral("Command2")).setFocus();
  EXPECT_EQ(first->accessibleDescription(), QString());
  forms::Unload<shell::MainWindow>();
  FlushDeletes();

  start(LoansBytes({{.place = "Knihovna", .returnBy = kFuture}}));
  EXPECT_EQ(forms::FocusSpeechProbe::pending(main_->speech()), QString())
      << "nothing due, nothing said";
}

TEST_F(MainWindowLending, FirstOpeningShowsTheStartUpCheckLaterOnesOpenAfresh) {
  const QByteArray twoLoans = LoansBytes({{.returnBy = kFuture}, {.returnBy = kFuture}});
  start(twoLoans);
  desk_.loadRegister();  // made hidden, as the seventh button makes it before showing it
  const lending::LendingRegister* preloaded = forms::Find<lending::LendingRegister>();
  EXPECT_FALSE(due());
  // A due loan that the opening would see if it ran again.
  dir_.write(QStringLiteral("Pujc.dat"), twoLoans + LoanBytes({.returnBy = kPast}));

  openRegister([&](lending::LendingRegister& pujc) {
    EXPECT_EQ(&pujc, preloaded);
    // Shown, the register opens its file for writing and counts what was added meanwhile.
    EXPECT_EQ(pujc.label(QStringLiteral("Label26")).caption(), "3");
    EXPECT_EQ(pujc.label(QStringLiteral("Label2")).caption(), "2")
        << "the page that the start-up check left";
    EXPECT_FALSE(due()) << "showing runs no check";
  });
  EXPECT_TRUE(due()) << "the closing check sees the loan added meanwhile";

  openRegister([&](lending::LendingRegister& pujc) {
    EXPECT_EQ(pujc.label(QStringLiteral("Label26")).caption(), "3");
    EXPECT_EQ(pujc.label(QStringLiteral("Label2")).caption(), "3");
    EXPECT_TRUE(due());
    EXPECT_TRUE(SamePicture(pujc.picture(QStringLiteral("Picture1")).picture(),
                            lending::FacePicture(dir_.folder(), true)));
  });
  EXPECT_TRUE(due());
  tick();
  EXPECT_EQ(light(), kRed);
}

// Whether any program holds the write lock on Pujc.dat, asked through an opening of its own.
bool RegisterLocked(const testing_support::TempDataDir& dir) {
  const int fd = ::open(QFile::encodeName(dir.filePath("Pujc.dat")).constData(), O_RDWR);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  EXPECT_EQ(::fcntl(fd, F_OFD_GETLK, &lock), 0);
  ::close(fd);
  return lock.l_type != F_UNLCK;
}

TEST_F(MainWindowLending, RegisterFileIsOpenForWritingOnlyWhileTheRegisterIsShown) {
  testing_support::MessageBoxes boxes;
  // Another program holds the register when this one starts: its start-up check only reads.
  dir_.write(QStringLiteral("Pujc.dat"), LoanBytes({.returnBy = kPast}));
  const int other = ::open(QFile::encodeName(dir_.filePath("Pujc.dat")).constData(), O_RDWR);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &lock), 0);
  main_ = &forms::Load<shell::MainWindow>(desk_);
  main_->timer(QStringLiteral("Timer1")).setEnabled(false);
  EXPECT_TRUE(boxes.texts().isEmpty()) << "nothing to say before the register is opened";
  EXPECT_TRUE(due()) << "the start-up check read the register";
  ::close(other);
  EXPECT_FALSE(RegisterLocked(dir_)) << "the hidden register holds no lock";

  openRegister([&](lending::LendingRegister&) { EXPECT_TRUE(RegisterLocked(dir_)); });
  EXPECT_FALSE(RegisterLocked(dir_));
  EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(MainWindowLending, ClosingTheMainWindowRunsTheRegistersClosing) {
  const QByteArray loan = LoanBytes({.returnBy = "20.3.2024"});
  start(loan);
  EXPECT_FALSE(due());
  system_.setToday(2024y / March / 25d);
  desk_.loadRegister();  // made hidden, as the seventh button makes it before showing it
  QSignalSpy checked(forms::Find<lending::LendingRegister>(),
                     &lending::LendingRegister::returnDatesChecked);
  main_->close();
  FlushDeletes();
  EXPECT_EQ(forms::Find<lending::LendingRegister>(), nullptr);
  EXPECT_FALSE(dir_.files().loans().isOpen());
  ASSERT_FALSE(checked.isEmpty());
  EXPECT_TRUE(checked.last().at(0).toBool()) << "checked once more";
  EXPECT_TRUE(SameBytes(dir_.read(QStringLiteral("Pujc.dat")), loan, 750));
}

// The register's window is not made at the start; its first opening shows what the start-up's
// check of the file found, as a register loaded hidden then would: the page that check left, the
// face it chose, the count of the file as it is now.
TEST_F(MainWindowLending, FirstOpeningShowsTheStartUpCheckOfTheFileChangedSince) {
  const QByteArray twoLoans = LoansBytes({{.returnBy = kFuture}, {.returnBy = kFuture}});
  start(twoLoans);
  EXPECT_EQ(forms::Find<lending::LendingRegister>(), nullptr) << "no window made at start";
  EXPECT_FALSE(dir_.files().loans().isOpen()) << "the check closed the file";
  EXPECT_FALSE(RegisterLocked(dir_));
  // Another program changes page 2 and adds a due loan before the user opens the register.
  dir_.write(QStringLiteral("Pujc.dat"), LoanBytes({.returnBy = kFuture}) +
                                             LoanBytes({.place = "Jinde", .returnBy = kFuture}) +
                                             LoanBytes({.returnBy = kPast}));

  openRegister([&](lending::LendingRegister& pujc) {
    EXPECT_EQ(pujc.label(QStringLiteral("Label26")).caption(), "3");
    EXPECT_EQ(pujc.label(QStringLiteral("Label2")).caption(), "2");
    EXPECT_EQ(pujc.textBox(QStringLiteral("Text1")).text().trimmed(), "Jinde")
        << "the page as the file holds it now";
    EXPECT_FALSE(due()) << "opening runs no check";
    EXPECT_TRUE(SamePicture(pujc.picture(QStringLiteral("Picture1")).picture(),
                            lending::FacePicture(dir_.folder(), false)));
    EXPECT_EQ(pujc.picture(QStringLiteral("Picture1")).accessibleName(),
              "Veselý obličej: nic po termínu");
    EXPECT_TRUE(RegisterLocked(dir_));
  });
  EXPECT_TRUE(due()) << "the closing check sees the loan added meanwhile";
  tick();
  EXPECT_EQ(light(), kRed);
}

// Until the register is opened, the start-up's watch reads the file again when another program
// changes it, and the first opening shows what that look found.
TEST_F(MainWindowLending, LoanMadeElsewhereBeforeTheRegisterIsOpenedReachesTheLight) {
  start(LoansBytes({{.returnBy = kFuture}}));
  EXPECT_FALSE(due());
  dir_.write(QStringLiteral("Pujc.dat"),
             LoansBytes({{.returnBy = kFuture}, {.place = "Knihovna", .returnBy = kPast}}));
  EXPECT_TRUE(QTest::qWaitFor([this] { return due(); }, 10000));
  EXPECT_FALSE(dir_.files().loans().isOpen());
  tick();
  EXPECT_EQ(light(), kRed);

  openRegister([&](lending::LendingRegister& pujc) {
    EXPECT_EQ(pujc.label(QStringLiteral("Label26")).caption(), "2");
    EXPECT_EQ(pujc.label(QStringLiteral("Label2")).caption(), "1")
        << "the page that the start-up check left";
    EXPECT_TRUE(SamePicture(pujc.picture(QStringLiteral("Picture1")).picture(),
                            lending::FacePicture(dir_.folder(), true)));
  });
  EXPECT_TRUE(due());
}

// The watch reads the register when the file changes, not each time the main window becomes
// active again (a full register takes a while to read).
TEST_F(MainWindowLending, WatchReadsTheRegisterWhenItChangesNotWhenTheWindowIsActivated) {
  start(LoansBytes({{.returnBy = kFuture}}));
  auto* watch = main_->findChild<lending::ReturnDateWatch*>();
  ASSERT_NE(watch, nullptr);
  QSignalSpy checked(watch, &lending::ReturnDateWatch::returnDatesChecked);
  QApplication::setActiveWindow(main_);
  ASSERT_TRUE(main_->isActiveWindow());
  for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
  EXPECT_TRUE(checked.isEmpty());

  dir_.write(QStringLiteral("Pujc.dat"), LoansBytes({{.returnBy = kPast}}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !checked.isEmpty(); }, 10000));
  EXPECT_TRUE(due());
}

// A change that comes while a modal window stands over the main window is read once the main
// window is active again.
TEST_F(MainWindowLending, ChangeHeldBackByAModalWindowIsReadWhenTheMainWindowIsActiveAgain) {
  start(LoansBytes({{.returnBy = kFuture}}));
  QWidget modal;
  modal.setWindowModality(Qt::ApplicationModal);
  modal.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &modal);
  // The watch sees the change while the modal window stands, and holds its look back.
  const QList<QFileSystemWatcher*> watchers = main_->findChildren<QFileSystemWatcher*>();
  ASSERT_EQ(watchers.size(), 1);
  QSignalSpy fileSeen(watchers[0], &QFileSystemWatcher::fileChanged);
  QSignalSpy folderSeen(watchers[0], &QFileSystemWatcher::directoryChanged);
  auto* soon = watchers[0]->parent()->findChild<QTimer*>();
  ASSERT_NE(soon, nullptr);
  dir_.write(QStringLiteral("Pujc.dat"), LoansBytes({{.returnBy = kPast}}));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return fileSeen.size() + folderSeen.size() > 0 && !soon->isActive(); }, 10000))
      << "the watch never saw the change";
  EXPECT_FALSE(due());
  modal.hide();
  QApplication::setActiveWindow(main_);
  EXPECT_TRUE(QTest::qWaitFor([this] { return due(); }, 10000));
}

// A register never opened closes with the main window as a loaded one would: the check at the
// end runs (here it finds the loan that fell due meanwhile), the file is left closed, unchanged
// and unlocked, and no window is made for it.
TEST_F(MainWindowLending, ClosingTheMainWindowChecksARegisterNeverOpened) {
  const QByteArray loans = LoansBytes({{.returnBy = kPast}, {.returnBy = "20.3.2024"}});
  start(loans);
  EXPECT_TRUE(due());
  system_.setToday(2024y / March / 25d);
  auto* watch = main_->findChild<lending::ReturnDateWatch*>();
  ASSERT_NE(watch, nullptr);
  QSignalSpy checked(watch, &lending::ReturnDateWatch::returnDatesChecked);
  main_->close();
  FlushDeletes();
  EXPECT_EQ(forms::Find<shell::MainWindow>(), nullptr);
  EXPECT_EQ(forms::Find<lending::LendingRegister>(), nullptr);
  ASSERT_EQ(checked.size(), 1);
  EXPECT_TRUE(checked.last().at(0).toBool());
  EXPECT_FALSE(dir_.files().loans().isOpen());
  EXPECT_FALSE(RegisterLocked(dir_));
  EXPECT_TRUE(SameBytes(dir_.read(QStringLiteral("Pujc.dat")), loans, 750));
}

TEST_F(MainWindowLending, SixthButtonOpensTheNotebookBesideTheMainWindow) {
  start({});
  main_->button(QStringLiteral("Command6")).click();
  lending::Notebook* notebook = forms::Find<lending::Notebook>();
  ASSERT_NE(notebook, nullptr);
  EXPECT_TRUE(notebook->isVisible());
  EXPECT_FALSE(notebook->isShownModally());
  main_->button(QStringLiteral("Command6")).click();
  EXPECT_EQ(forms::Find<lending::Notebook>(), notebook) << "one notebook only";
}

}  // namespace
}  // namespace lending_test
