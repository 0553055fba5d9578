// SPDX-License-Identifier: GPL-3.0-or-later
// The help windows: the instructions kept in napo.dat, shown, stored and shown again, and the
// card of Alt codes with each letter beside its code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>

#include "forms/form_registry.h"
#include "shell/catalogue_desk.h"
#include "shell/instructions_window.h"
#include "shell/letter_card.h"
#include "shell/main_window.h"
#include "tests/support/fake_system.h"
#include "tests/support/file_limits.h"
#include "tests/support/message_boxes.h"
#include "tests/support/qt_print.h"
#include "tests/support/tab_order.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/typing.h"

namespace {

// What a column label of the letter card shows: its entries, one per line.
QStringList ShownLines(shell::LetterCard& card, const char* label) {
  // Works only for labels whose widget is a QLabel. split() keeps empty parts, so a line feed at
  // the end of the text would count as one more entry and upset the size checks made on the
  // result.
  return qobject_cast<QLabel*>(card.label(QString::fromLatin1(label)).widget())
      ->text()
      .split(u'\n');
}

using shell::InstructionsWindow;
using shell::LetterCard;
using testing_support::TypeInto;

// The main window is loaded anew for each test on an empty data folder. TearDown() unloads all
// three windows whether or not the test opened them, the help windows before the main window they
// are opened from.
class HelpWindows : public ::testing::Test {
 protected:
  // Declared first, so the fake screen is in place before the desk and the windows are made and is
  // taken away after them.
  testing_support::FakeSystem system_{testing_support::kScreen640x480};

  void SetUp() override { main_ = &forms::Load<shell::MainWindow>(desk_); }
  void TearDown() override {
    forms::Unload<InstructionsWindow>();
    forms::Unload<LetterCard>();
    forms::Unload<shell::MainWindow>();
    // No event loop runs between tests, so deletions still waiting are carried out here, while
    // desk_ and dir_ exist; the fixture's members are destroyed only after TearDown().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Chooses "Instrukce"; `inside` runs once the window is up and blocking the main window,
  // then the window is closed with its close box. Returns when the window is gone.
  void withInstructions(const std::function<void(InstructionsWindow&)>& inside) {
    // The menu click below returns only once the window has closed, so the work to be done inside
    // must be set up beforehand. A timer of zero length fires on each pass of the event loop,
    // including the one that the modal window runs.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      InstructionsWindow* napo = forms::Find<InstructionsWindow>();
      // A tick that comes before the window is found, shown modally and on top of the modal
      // windows is dropped, and the next one tries again. Closing the window any earlier would not
      // test the blocking state.
      if (napo == nullptr || !napo->isShownModally() || QApplication::activeModalWidget() != napo)
        return;
      // Stopped before the callback runs: typing or a message box in `inside` may process events,
      // and another tick would then start the callback a second time.
      poll.stop();
      inside(*napo);
      // An ASSERT that fails in `inside` leaves only that callback, so this line is still reached
      // and the click below can return.
      napo->close();
    });
    poll.start(0);
    main_->menuItem("miIns").click();
    // A closed window may still be waiting for its deletion, so that is carried out before the
    // registry is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(forms::Find<InstructionsWindow>(), nullptr) << "closed means unloaded";
  }
  QString shownAtOpening() {
    // The starting text differs from an empty one, so a window that never came up cannot pass for
    // one that opened empty.
    QString shown = "not opened";
    withInstructions([&](InstructionsWindow& napo) { shown = napo.textBox("Text1").text(); });
    return shown;
  }
  // Raw bytes, so that comparisons also see the encoding, the quotes and the line ends on the
  // disk.
  QByteArray file() const { return dir_.read(QStringLiteral("napo.dat")); }

  // Must stay above desk_, which is built from the files of this folder.
  testing_support::TempDataDir dir_;
  shell::CatalogueDesk desk_{dir_.files()};
  // Gathers texts over the whole test and is never reset here, so the expected counts add up: a
  // second failure is checked as size 2, with its text at index 1.
  testing_support::MessageBoxes boxes_;
  shell::MainWindow* main_ = nullptr;
};

void Press(forms::TextBox& box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // The key is sent straight to the box's widget. The focus comes first, as it would for a user
  // who has clicked into the box.
  box.setFocus();
  QTest::keyClick(box.widget(), key, modifiers);
}

TEST_F(HelpWindows, InstructionsOpenCentredAndModalWithTheStoredText) {
  // One quoted text in a single-byte Central European encoding: E8 is č and ED is í. A doubled
  // quote inside stands for one quote, and the CR LF before "Konec" belongs to the text, while the
  // one after the closing quote only ends the entry and is not shown.
  const QByteArray stored = "\"Knihy: tla\xE8\xEDtko 1, pak \"\"Z\"\"\r\nKonec\"\r\n";
  dir_.write(QStringLiteral("napo.dat"), stored);
  withInstructions([](InstructionsWindow& napo) {
    EXPECT_EQ(napo.windowTitle(), QStringLiteral("Nápověda"));
    EXPECT_EQ(napo.textBox("Text1").text(),
              QStringLiteral("Knihy: tlačítko 1, pak \"Z\"\r\nKonec"));
    EXPECT_EQ(napo.clientArea()->size(), QSize(453, 340));
    // At 15 twips a pixel the fake screen of 640 x 480 is 9600 x 7200 twips; half of what the
    // window leaves free is its distance from the left and from the top.
    EXPECT_DOUBLE_EQ(napo.leftTwips(), (9600 - napo.widthTwips()) / 2);
    EXPECT_DOUBLE_EQ(napo.topTwips(), (7200 - napo.heightTwips()) / 2);
    EXPECT_TRUE(napo.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(napo.clientArea()->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
  });
  EXPECT_EQ(file(), stored) << "reading and closing write nothing";
  EXPECT_TRUE(boxes_.texts().isEmpty());
}

TEST_F(HelpWindows, StoredTextIsShownWholeAtTheNextOpening) {
  // A missing file counts as an empty text, not as a failure: no message box appears, and opening
  // and closing does not create the file either.
  EXPECT_EQ(shownAtOpening(), QString()) << "no napo.dat yet";
  EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("napo.dat"))));

  withInstructions([](InstructionsWindow& napo) {
    forms::TextBox& box = napo.textBox("Text1");
    TypeInto(box.widget(), QStringLiteral("Řádek, \"první\""));
    // Two Returns leave an empty line between the typed ones, which must come back from the file
    // as two CR LF in a row.
    Press(box, Qt::Key_Return);
    Press(box, Qt::Key_Return);
    TypeInto(box.widget(), QStringLiteral("třetí"));
    napo.button("Command2").click();
  });
  // The d and e after \xE1 and the e after \xF8 are written as \x64 and \x65 because they are
  // hexadecimal digits: as plain letters they would be read as part of the escape before them.
  EXPECT_EQ(file(), "\"\xD8\xE1\x64\x65k, \"\"prvn\xED\"\"\r\n\r\nt\xF8\x65t\xED\"\r\n");
  EXPECT_EQ(shownAtOpening(), QStringLiteral("Řádek, \"první\"\r\n\r\ntřetí"));

  withInstructions([](InstructionsWindow& napo) {
    // Everything is selected first, so one Delete empties the box. If an empty box were not
    // stored, the three lines stored above would be back at the next opening.
    Press(napo.textBox("Text1"), Qt::Key_A, Qt::ControlModifier);
    Press(napo.textBox("Text1"), Qt::Key_Delete);
    napo.button("Command2").click();
  });
  EXPECT_EQ(shownAtOpening(), QString()) << "an empty box stored";
  EXPECT_TRUE(boxes_.texts().isEmpty());
}

TEST_F(HelpWindows, ButtonOneBringsBackTheStoredTextAndClosingDiscardsEdits) {
  const QByteArray stored = "\"P\xF9vodn\xED\"\r\n";
  dir_.write(QStringLiteral("napo.dat"), stored);
  withInstructions([](InstructionsWindow& napo) {
    forms::TextBox& box = napo.textBox("Text1");
    // Moves the caret to the end of the text, so that the typing is appended to "Původní".
    Press(box, Qt::Key_End, Qt::ControlModifier);
    TypeInto(box.widget(), QStringLiteral(" a nový"));
    ASSERT_EQ(box.text(), QStringLiteral("Původní a nový"));
    napo.button("Command1").click();
    EXPECT_EQ(box.text(), QStringLiteral("Původní"));
    // Typed after the reload and never stored; the helper then closes the window. The file and the
    // next opening must show neither this nor the earlier edit.
    TypeInto(box.widget(), QStringLiteral("zahozený text"));
  });
  EXPECT_EQ(file(), stored);
  EXPECT_EQ(shownAtOpening(), QStringLiteral("Původní"));
}

TEST_F(HelpWindows, FailedStoreKeepsTheTypingAndTheStoredFile) {
  const QByteArray stored = "\"P\xF9vodn\xED\"\r\n";
  dir_.write(QStringLiteral("napo.dat"), stored);
  withInstructions([&](InstructionsWindow& napo) {
    forms::TextBox& box = napo.textBox("Text1");
    // The selection makes the typing replace the stored text instead of adding to it.
    Press(box, Qt::Key_A, Qt::ControlModifier);
    TypeInto(box.widget(), QStringLiteral("Nový delší návod"));
    {
      // Four bytes are too few for any form of the new text: its 16 characters with two quotes and
      // CR LF need 20. The block ends the limit right after the click, so that the second store
      // below can succeed.
      testing_support::FileSizeLimit limit(4);
      ASSERT_TRUE(limit.isSet());
      napo.button("Command2").click();
    }
    // An ASSERT, since the next line reads the first entry of the list.
    ASSERT_EQ(boxes_.texts().size(), 1);
    EXPECT_TRUE(boxes_.texts()[0].contains(QStringLiteral("„napo.dat“")));
    EXPECT_EQ(box.text(), QStringLiteral("Nový delší návod"));
    EXPECT_EQ(file(), stored) << "the stored text is whole and unchanged";
    // No piece of the failed store is left (the main window's check of the return dates only
    // looks for Pujc.dat and creates none).
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files, QDir::Name), QStringList{"napo.dat"});

    // With the limit gone the same typing is stored without being typed again; the count stays at
    // 1 because no further message box appears.
    napo.button("Command2").click();
    EXPECT_EQ(boxes_.texts().size(), 1);
  });
  EXPECT_EQ(shownAtOpening(), QStringLiteral("Nový delší návod"));
}

TEST_F(HelpWindows, UnreadableInstructionsAreReportedAndTheWindowStillOpensEmpty) {
  // A folder in the way of the file: it can be neither read nor replaced.
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("napo.dat")));
  withInstructions([&](InstructionsWindow& napo) {
    // The one message is already there when the callback starts, so the reading was tried, and its
    // failure reported, before the window could be used.
    ASSERT_EQ(boxes_.texts().size(), 1);
    EXPECT_TRUE(boxes_.texts()[0].startsWith(QStringLiteral("Soubor „napo.dat“ nelze otevřít")))
        << boxes_.texts()[0].toStdString();
    forms::TextBox& box = napo.textBox("Text1");
    EXPECT_EQ(box.text(), QString());
    // Something must be in the box for the last check to mean anything: the failed store adds the
    // second message, the failed reload the third, and this text has to outlast both.
    TypeInto(box.widget(), QStringLiteral("můj text"));
    napo.button("Command2").click();
    ASSERT_EQ(boxes_.texts().size(), 2);
    EXPECT_TRUE(boxes_.texts()[1].contains(QStringLiteral("napo.dat")));
    napo.button("Command1").click();
    ASSERT_EQ(boxes_.texts().size(), 3);
    EXPECT_EQ(box.text(), QStringLiteral("můj text")) << "a failed reading keeps the typing";
  });
}

TEST_F(HelpWindows, InstructionButtonsLieOnTheBoxAndTabGoesBoxThenButtons) {
  // Loaded and shown directly instead of from the menu, so nothing blocks and the test can look at
  // the window without the polling helper. TearDown() unloads it.
  InstructionsWindow& napo = forms::Load<InstructionsWindow>(dir_.folder());
  napo.show();
  QWidget* box = napo.textBox("Text1").widget();
  for (const char* name : {"Command1", "Command2"}) {
    QWidget* button = napo.button(name).widget();
    EXPECT_TRUE(box->geometry().intersects(button->geometry())) << name;
    EXPECT_EQ(box->geometry().bottom(), button->geometry().bottom()) << name;
    // childAt() gives the topmost child at a point. As the button lies over the box, getting the
    // button back proves that the box does not cover it and take its clicks.
    EXPECT_EQ(napo.clientArea()->childAt(button->geometry().center()), button) << "drawn on top";
  }
  EXPECT_EQ(napo.button("Command1").caption(), QStringLiteral("1"));
  EXPECT_EQ(napo.button("Command2").caption(), QStringLiteral("2"));
  // Three Tabs from the box pass both buttons and end at the box again, so the order is a closed
  // ring.
  EXPECT_EQ(testing_support::TabVisits(napo, "Text1", 3),
            (QStringList{"Command1", "Command2", "Text1"}));
}

// Names the two labels that stand side by side and lists the expected pairs from the top line
// down; the position in `pairs` is the line number in both labels.
struct CardColumn {
  const char* letters;
  const char* codes;
  std::vector<std::pair<const char*, const char*>> pairs;
};

// Every letter of the card with the code that types it.
const CardColumn kCard[] = {
    {"Label6",
     "Label5",
     {{"Č", "0200"},
      {"Ď", "0207"},
      {"Ň", "0210"},
      {"Ř", "0216"},
      {"Š", "0138"},
      {"Ť", "0141"},
      {"Ž", "0142"},
      {"Á", "0193"},
      {"Ä", "0196"},
      {"Ö", "0214"},
      {"Ü", "0220"}}},
    {"Label7",
     "Label8",
     {{"ď", "0239"},
      {"ť", "0157"},
      {"ň", "0242"},
      {"ó", "0243"},
      {"ä", "0228"},
      {"ë", "0235"},
      {"ö", "0246"},
      {"ü", "0252"}}},
    {"Label9", "Label10", {{"±", "0177"}, {"µ", "0181"}, {"‰", "0137"}, {"†", "0134"}}},
};

TEST_F(HelpWindows, LetterCardShowsEachLetterOnTheLineOfItsCode) {
  main_->menuItem("miPsa").click();
  LetterCard* card = forms::Find<LetterCard>();
  ASSERT_NE(card, nullptr);
  int pairs = 0;
  for (const CardColumn& column : kCard) {
    const QStringList letters = ShownLines(*card, column.letters);
    const QStringList codes = ShownLines(*card, column.codes);
    // Both sizes are asserted before the loop, which uses one index for the two lists and the
    // table.
    ASSERT_EQ(letters.size(), int(column.pairs.size())) << column.letters;
    ASSERT_EQ(codes.size(), int(column.pairs.size())) << column.codes;
    for (std::size_t i = 0; i < column.pairs.size(); ++i) {
      // Trimmed because the texts may carry spaces for their placing; only the letter and its code
      // have to match.
      EXPECT_EQ(letters[i].trimmed(), QString::fromUtf8(column.pairs[i].first));
      EXPECT_EQ(codes[i].trimmed(), QStringLiteral("Alt + ") + column.pairs[i].second);
      ++pairs;
    }
    // Side by side, in one font, and no line wrapped or cut off: line i of one is line i of
    // the other.
    for (const char* name : {column.letters, column.codes}) {
      const auto* label = qobject_cast<const QLabel*>(card->label(name).widget());
      EXPECT_EQ(label->y(), card->label(column.letters).widget()->y()) << name;
      EXPECT_EQ(label->font(), card->label(column.letters).widget()->font()) << name;
      // At a width of 10000 pixels no entry needs to wrap, so an equal height at the real width
      // means that none wraps there. The next check makes sure that this height fits into the
      // label.
      EXPECT_EQ(label->heightForWidth(label->width()), label->heightForWidth(10000)) << name;
      EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name;
    }
    const QRect letterBox = card->label(column.letters).widget()->geometry();
    // The left edge plus the width is the first pixel beyond the letters; one pixel of difference
    // is allowed for rounding.
    EXPECT_NEAR(card->label(column.codes).widget()->x(), letterBox.x() + letterBox.width(), 1)
        << "the codes directly right of the letters";
  }
  // 11 capitals, 8 small letters and 4 symbols. The total keeps a shortened table from passing
  // unnoticed.
  EXPECT_EQ(pairs, 23);
}

TEST_F(HelpWindows, LetterCardTextsAndColours) {
  LetterCard& card = forms::ShowModeless<LetterCard>();
  EXPECT_EQ(card.windowTitle(), QStringLiteral("Písmena"));
  EXPECT_EQ(card.label("Label1").caption(),
            QStringLiteral("Čeština má mnoho zajímavých písmen a na počítači je můžeme psát takto "
                           ":     -   zmáčkneme Alt a zároveň napíšeme číslo na numerické "
                           "klávesnici."));
  EXPECT_EQ(card.label("Label2").caption(), QStringLiteral("Velká písmena"));
  EXPECT_EQ(card.label("Label3").caption(), QStringLiteral("Malá písmena"));
  EXPECT_EQ(card.label("Label4").caption(), QStringLiteral("Symboly"));
  // The caption keeps the letters in one row with spaces between them, while the QLabel read by
  // ShownLines() has them one to a line. A change to either form must leave the other as its test
  // expects.
  EXPECT_EQ(card.label("Label6").caption(),
            QStringLiteral(" Č     Ď    Ň    Ř    Š     Ť     Ž     Á     Ä     Ö    Ü"));
  for (const char* name : {"Label2", "Label3", "Label4"})
    EXPECT_EQ(card.label(name).backColor(), QColor(0xE0, 0xE0, 0xE0)) << name;
  for (const CardColumn& column : kCard) {
    EXPECT_EQ(card.label(column.letters).backColor(), QColor(0xFF, 0xFF, 0xE0));
    EXPECT_EQ(card.label(column.codes).backColor(), QColor(0xFF, 0xC0, 0xC0));
  }
  // The height that the sentence needs at the label's real width, wrapped lines included, must not
  // exceed the height the label has.
  const auto* label1 = qobject_cast<const QLabel*>(card.label("Label1").widget());
  EXPECT_LE(label1->heightForWidth(label1->width()), label1->height())
      << "the whole sentence shows";
}

TEST_F(HelpWindows, LetterCardOpensCentredWithoutBlockingOnce) {
  // The click returns while the card is still open, so no polling is needed as it is for the
  // instructions.
  main_->menuItem("miPsa").click();
  LetterCard* card = forms::Find<LetterCard>();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isVisible());
  EXPECT_FALSE(card->isShownModally());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(card->clientArea()->size(), QSize(399, 267));
  EXPECT_DOUBLE_EQ(card->leftTwips(), (9600 - card->widthTwips()) / 2);
  EXPECT_DOUBLE_EQ(card->topTwips(), (7200 - card->heightTwips()) / 2);
  // Choosing the item again must find the card that is already open: the same pointer means that
  // no second card was made.
  main_->menuItem("miPsa").click();
  EXPECT_EQ(forms::Find<LetterCard>(), card);
}

// A screen reader reads the card pair by pair: each letter with its code is one item that takes
// the focus, over the line that shows them; the labels themselves take none.
TEST_F(HelpWindows, LetterCardIsReadPairByPair) {
  LetterCard& card = forms::ShowModeless<LetterCard>();
  QStringList spoken;
  // findChildren() goes through the whole tree below the client area, so labels nested in other
  // widgets are checked too.
  for (const QWidget* child : card.clientArea()->findChildren<QWidget*>()) {
    if (child->objectName().startsWith(u"Label")) {
      EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
    }
  }
  // The numbers run on through the three columns: 1 to 11 are the capitals, 12 to 19 the small
  // letters, 20 to 23 the symbols. So spoken[10] is the last capital and spoken[11] the first
  // small letter.
  for (int n = 1; n <= 23; ++n) {
    auto* pair = card.findChild<QWidget*>(QStringLiteral("Pair%1").arg(n));
    ASSERT_NE(pair, nullptr) << n;
    EXPECT_EQ(pair->focusPolicy(), Qt::StrongFocus);
    spoken << pair->accessibleName();
  }
  EXPECT_EQ(spoken.first(), "Č, Alt + 0200");
  EXPECT_EQ(spoken[10], "Ü, Alt + 0220");
  EXPECT_EQ(spoken[11], "ď, Alt + 0239");
  EXPECT_EQ(spoken.last(), "†, Alt + 0134");
  // The pair of Ť stands on the line of Ť and of its code.
  const QWidget* t = card.findChild<QWidget*>(QStringLiteral("Pair6"));
  const QWidget* letters = card.label("Label6").widget();
  const QWidget* codes = card.label("Label5").widget();
  EXPECT_EQ(t->x(), letters->x());
  EXPECT_EQ(t->geometry().right(), codes->geometry().right());
  // Ť is the sixth letter of its column, so its line begins five line spacings below the top of
  // the label.
  EXPECT_EQ(t->y(), letters->y() + 5 * letters->fontMetrics().lineSpacing());
  // Down goes to the next pair.
  QWidget* first = card.findChild<QWidget*>(QStringLiteral("Pair1"));
  // A widget has the keyboard focus only in the active window, so without this the last check
  // could fail even if the Down key worked.
  QApplication::setActiveWindow(&card);
  first->setFocus();
  QTest::keyClick(first, Qt::Key_Down);
  EXPECT_TRUE(card.findChild<QWidget*>(QStringLiteral("Pair2"))->hasFocus());
}

}  // namespace
