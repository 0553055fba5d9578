// SPDX-License-Identifier: GPL-3.0-or-later
// A conflict copy beside a catalogue's file is offered when its screen opens: the window names
// the copy and how many pages differ, shows each such page from the catalogue and from the copy
// side by side under the catalogue's columns, and writes what the user chose before the screen
// shows the file; the copy then leaves the data folder.
#include "screens/conflict_copy_window.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>

#include "tests/screens/screen_fixture.h"
#include "tests/support/tab_order.h"

namespace screens_test {

namespace {

using screens::ConflictCopyWindow;

// Acts on the conflict window each time it is shown, as the user would; keeps what it showed.
class ConflictDriver {
 public:
  using Answer = std::function<void(ConflictCopyWindow&)>;
  // Starts polling every millisecond. The tests build a driver before calling open(), because the
  // window appears and has to be answered before that call returns; the timer reaches it from the
  // event loop that runs meanwhile.
  explicit ConflictDriver(std::vector<Answer> answers) : answers_(std::move(answers)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { answer(); });
    poll_.start(1);
  }
  // Counts windows, not timer ticks: a window that stays open over many ticks adds one.
  int shown = 0;

 private:
  void answer() {
    ConflictCopyWindow* window = forms::Find<ConflictCopyWindow>();
    // A window already unloading may still be found by type, so it is passed over rather than
    // answered while it goes away.
    if (window == nullptr || !window->isVisible() || window->isUnloading()) return;
    // The QPointer turns null when its window is destroyed, so a later window counts as new even
    // if it is allocated at the same address.
    if (answered_ == window) return;  // a window that is gone is never the one answered
    // Noted before the answer runs: an answer that lets events through would otherwise have the
    // next tick answer the same window again.
    answered_ = window;
    ++shown;
    // `shown` is already raised, so the first window takes answers_[0]. Windows beyond the list
    // get Command7, which leaves file and copy alone, so an unexpected window shows up as a wrong
    // count instead of holding open() up.
    if (size_t(shown) <= answers_.size())
      answers_[size_t(shown) - 1](*window);
    else
      window->button("Command7").click();
  }
  std::vector<Answer> answers_;
  QTimer poll_;
  QPointer<ConflictCopyWindow> answered_;
};

// Gives an empty string both for a cell without an item and for one with empty text. The table
// must exist under that object name, as the pointer is not checked.
QString Cell(ConflictCopyWindow& window, const char* table, int row, int column) {
  QTableWidgetItem* item = window.findChild<QTableWidget*>(table)->item(row, column);
  return item != nullptr ? item->text() : QString();
}

QStringList Headers(ConflictCopyWindow& window, const char* table) {
  auto* view = window.findChild<QTableWidget*>(table);
  QStringList headers;
  // Reads the accessible text of each header and not its displayed text, so the column names are
  // checked as assistive tools get them. Every column needs a header item.
  for (int c = 0; c < view->columnCount(); ++c)
    headers << view->horizontalHeaderItem(c)->data(Qt::AccessibleTextRole).toString();
  return headers;
}

class ConflictCopyTest : public BookScreenTest {
 protected:
  // kniho1.dat: Adam, Bára, Cyril; the copy: Adam, Běla, Cecílie, Dana.
  void SetUp() override {
    // Page 1 is equal on both sides, pages 2 and 3 differ and page 4 exists only in the copy. That
    // makes three differing pages, one of them only in the copy, which are the numbers the
    // window's captions are tested for.
    ours = BookPageOf("Adam") + BookPageOf("Bára") + BookPageOf("Cyril");
    theirs = BookPageOf("Adam") + BookPageOf("Běla") + BookPageOf("Cecílie") + BookPageOf("Dana");
  }
  // Lies under the state path, apart from the data folder where the copies are found.
  QString keptFolder() const { return QDir(dir_.statePath()).filePath("tamvero/conflict-copies"); }
  QByteArray ours;
  QByteArray theirs;
};

TEST_F(ConflictCopyTest, EachEnginesCopyOfferedMergedPageByPageAndMovedAway) {
  // Four ways of marking a copy: a dotted suffix, a bracketed note, the same with an owner's name
  // and the file name in capitals, and a bare hyphenated suffix. All have to be matched to
  // kniho1.dat.
  const char* const copies[] = {
      "kniho1.sync-conflict-20270103-101500-ABCDEF7.dat",
      "kniho1 (conflicted copy 2027-01-03 101500).dat",
      "KNIHO1 (Eva's conflicted copy 2027-01-03).DAT",
      "kniho1-DESKTOP-7H3K2QF.dat",
  };
  for (const char* name : copies) {
    SCOPED_TRACE(name);
    const QString copy = QString::fromUtf8(name);
    dir_.write(copy, theirs);
    QStringList seen;
    // Runs inside open() and captures by reference, so `seen` has to outlive that call. It gathers
    // six entries, two captions first, in the order in which they are checked below.
    ConflictDriver driver({[&](ConflictCopyWindow& window) {
      seen << window.label("Label1").caption() << window.label("Label2").caption();
      seen << Headers(window, "Theirs").join(u'|');
      seen << Cell(window, "Ours", 0, 3) + u'/' + Cell(window, "Theirs", 0, 3);
      // A choice also moves on to the next differing page, which is why the caption read after it
      // names page 3.
      window.button("Command1").click();  // page 2: theirs
      seen << window.label("Label2").caption();
      window.button("Command3").click();  // page 3: both
      // No choice is clicked for page 4, yet Command6 is expected to be enabled, and the file
      // below still gains that page: a page found only in the copy is added by default.
      seen << QString::number(window.button("Command6").widget()->isEnabled());
      window.button("Command6").click();
    }});
    open(ours);
    EXPECT_EQ(driver.shown, 1);
    // An assertion that stops the test, since the checks after it index up to seen[5].
    ASSERT_EQ(seen.size(), 6);
    EXPECT_TRUE(seen[0].contains(QStringLiteral("„%1“").arg(copy))) << seen[0].toStdString();
    EXPECT_TRUE(seen[0].contains("Liší se 3 stránky (1 má jen kopie)")) << seen[0].toStdString();
    EXPECT_EQ(seen[1], "Stránka 2 (1. ze 3 rozdílných)");
    EXPECT_EQ(seen[2], "Pořadové číslo|Umístění|Rok vydání|Autor|Název knihy");
    EXPECT_EQ(seen[3], "Bára/Běla");
    EXPECT_EQ(seen[4], "Stránka 3 (2. ze 3 rozdílných)");
    EXPECT_EQ(seen[5], "1");
    // Page 4, only in the copy, behind the last; then the copy's side of page 3.
    EXPECT_TRUE(SameBytes(file(), BookPageOf("Adam") + BookPageOf("Běla") + BookPageOf("Cyril") +
                                      BookPageOf("Dana") + BookPageOf("Cecílie")));
    EXPECT_EQ(screen_->shownPageCount(), 5);  // the screen counts the pages written
    EXPECT_FALSE(QFile::exists(dir_.filePath(copy)));
    // The copy is moved and not deleted: it keeps its name and its bytes in the other folder.
    QFile kept(QDir(keptFolder()).filePath(copy));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), theirs);
    // Closed within the loop so that the next name meets a newly opened screen and a file written
    // afresh.
    closeScreen();
  }
}

TEST_F(ConflictCopyTest, LaterLeavesTheFileAndTheCopyAndAsksAgainAtTheNextOpening) {
  const QString copy = "kniho1.sync-conflict-20270103-101500-ABCDEF7.dat";
  dir_.write(copy, theirs);
  ConflictDriver driver({[](ConflictCopyWindow& window) {
                           // A choice alone writes nothing; leaving with Command7 drops it.
                           window.button("Command2").click();  // ours, then changes its mind
                           window.button("Command7").click();
                         },
                         [](ConflictCopyWindow& window) {
                           // A widget only becomes QApplication::focusWidget() in the active
                           // window, so the window is activated before the focus is set. Escape
                           // then goes to a button other than Command7 and must still count as
                           // "later".
                           QApplication::setActiveWindow(&window);
                           window.button("Command1").setFocus();
                           QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                         }});
  open(ours);
  EXPECT_TRUE(SameBytes(file(), ours));
  EXPECT_EQ(dir_.read(copy), theirs);
  closeScreen();
  // Opened without new bytes, over the same folder. The copy is still there, so a second window
  // takes the second answer and `shown` reaches 2.
  open();
  EXPECT_EQ(driver.shown, 2);
  EXPECT_TRUE(SameBytes(file(), ours));
  EXPECT_TRUE(QFile::exists(dir_.filePath(copy)));
  // Not even the folder for set-aside copies is made while nothing has been set aside.
  EXPECT_FALSE(QDir(keptFolder()).exists());
}

TEST_F(ConflictCopyTest, ACatalogueChangedMeanwhileIsComparedAgainAndNothingWritten) {
  const QString copy = "kniho1.sync-conflict-20270103-101500-ABCDEF7.dat";
  dir_.write(copy, theirs);
  QString told;
  ConflictDriver driver({[&](ConflictCopyWindow& window) {
    // Takes pages 2 and 3 from the copy, so there is something to write when the file changes.
    for (const char* choice : {"Command1", "Command1"}) window.button(choice).click();
    // The other computer's page 3 arrives while the window is open.
    dir_.write("kniho1.dat", BookPageOf("Adam") + BookPageOf("Bára") + BookPageOf("Cecílie"));
    // The file no longer holds what was compared, so this press writes nothing and leaves the
    // window open with a message in Label5. The text is copied out before Command7 ends the
    // window.
    window.button("Command6").click();
    told = window.label("Label5").caption();
    window.button("Command7").click();
  }});
  open(ours);
  EXPECT_TRUE(told.contains("se mezitím změnil, nic se nezapsalo")) << told.toStdString();
  // Page 2 is still "Bára": the choice of "Běla" was not written, and the page 3 that arrived is
  // kept.
  EXPECT_TRUE(SameBytes(file(), BookPageOf("Adam") + BookPageOf("Bára") + BookPageOf("Cecílie")));
}

TEST_F(ConflictCopyTest, EveryControlReachedByTabAndNamedForWhatItDoes) {
  dir_.write("kniho1 (conflicted copy 2027-01-03 101500).dat", theirs);
  QStringList visits;
  QStringList names;
  ConflictDriver driver({[&](ConflictCopyWindow& window) {
    visits = testing_support::TabVisits(window, "Command7", 3);
    // Also walks the inner widgets of the tables and boxes; the test on focus policy and name
    // leaves those a user can tab to and hear named.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
      if (widget->focusPolicy() & Qt::TabFocus && !widget->accessibleName().isEmpty())
        names << widget->accessibleName();
    }
    window.button("Command7").click();
  }});
  open(ours);
  EXPECT_EQ(visits, (QStringList{"Ours", "Theirs", "Command1"}));
  // Checks only that each name is present, so further named controls do not fail the test.
  for (const char* name :
       {"Stránka v katalogu", "Stránka v kopii", "Vzít stránku z kopie", "Nechat stránku katalogu",
        "Nechat obě: stránku z kopie přidat za poslední", "Předchozí rozdílná stránka",
        "Další rozdílná stránka", "Hotovo: zapsat vybrané a kopii odložit",
        "Později: nechat katalog i kopii, jak jsou"})
    EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
}

TEST_F(ConflictCopyTest, ACopyThatHoldsNothingNewIsSetAsideWithoutAWord) {
  const QString copy = "kniho1.sync-conflict-20270103-101500-ABCDEF7.dat";
  // The first 1440 bytes are two whole book pages of 720, equal to pages 1 and 2 of the catalogue.
  // A copy that is merely shorter therefore holds nothing to choose.
  dir_.write(copy, ours.first(720 * 2));
  // With no answers listed, a window shown by mistake would be answered with Command7 and counted,
  // so the test would fail and not wait.
  ConflictDriver driver({});
  open(ours);
  EXPECT_EQ(driver.shown, 0);
  EXPECT_FALSE(QFile::exists(dir_.filePath(copy)));
  EXPECT_TRUE(QFile::exists(QDir(keptFolder()).filePath(copy)));
  EXPECT_TRUE(SameBytes(file(), ours));
}

}  // namespace

}  // namespace screens_test
