// SPDX-License-Identifier: GPL-3.0-or-later
// Characters typed by their codes: Alt held, digits on the numeric keypad, Alt released, each key
// reaching the window as the keyboard's own events do.
#include "forms/alt_codes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include "forms/form.h"
#include "tests/forms/box_form.h"
#include "tests/support/qt_print.h"
#include "tests/support/typing.h"

namespace {

// Feeds simulated key events to a shown window and checks what text the Alt codes leave in its
// boxes. The fixture installs the filter and shows the form first; keypad(), altCode() and
// altWith() then build their sequences from key(), and box() gives the box whose text is judged.
// The parameterized cases start with an "x" in the box, so that a code which types nothing must
// leave just that. Choices of the menu item are counted in searches_, which shows whether an
// access key got through.
const forms::MenuLine kMenus[] = {{"miHle", "&Hledej text", 0}};

// The keypad's keys for 0 to 9 while Num Lock is off.
constexpr Qt::Key kKeypadWithoutNumLock[] = {
    Qt::Key_Insert, Qt::Key_End,   Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Left,
    Qt::Key_Clear,  Qt::Key_Right, Qt::Key_Home, Qt::Key_Up,       Qt::Key_PageUp};

// Picks which of two forms keypad() sends for a digit: the digit key with its text, or the
// navigation key without text.
enum class NumLock { On, Off };

// A window with the filter on and a box to type into; key events go to the window.
class AltCodeKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::InstallAltCodes();
    // Shown before any key is sent: key() posts to windowHandle(), which is null until the native
    // window exists.
    form_.show();
    QApplication::setActiveWindow(&form_);
    QCoreApplication::processEvents();  // the menu bar settles into the shown window
    form_.menuItem("miHle").onClick = [this] { ++searches_; };
  }

  // Looked up by boxName_ at each call, so a test changes boxes by setting the name before
  // startBox().
  forms::TextBox& box() { return form_.textBox(boxName_); }
  // Empties the box and types `text` into it.
  void startBox(const QString& text) {
    box().setText(QString());
    testing_support::TypeInto(box().widget(), text);
  }
  // Sends one press or release, never an auto-repeat. The modifiers are passed as given, so the
  // caller keeps them in step with the keys it holds down.
  void key(bool press, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QTest::simulateEvent(form_.windowHandle(), press, key, modifiers, text, false);
  }
  // `digit` must be 0 to 9, as it also indexes the table of navigation keys. With Num Lock off a
  // 4, for instance, arrives as Key_Left with no text.
  void keypad(int digit, NumLock numLock, Qt::KeyboardModifiers modifiers) {
    // This flag marks the key as one of the keypad, whatever other modifiers the caller holds.
    modifiers |= Qt::KeypadModifier;
    if (numLock == NumLock::On) {
      const QString text(QChar(u'0' + digit));
      key(true, Qt::Key_0 + digit, modifiers, text);
      key(false, Qt::Key_0 + digit, modifiers, text);
    } else {
      key(true, kKeypadWithoutNumLock[digit], modifiers);
      key(false, kKeypadWithoutNumLock[digit], modifiers);
    }
  }
  // Holds Alt, types the digits on the keypad and lets Alt go.
  void altCode(const char* digits, NumLock numLock = NumLock::On) {
    // Alt's own press carries no modifier yet while its release still carries Alt: the state is
    // the one before the key changes it.
    key(true, Qt::Key_Alt, Qt::NoModifier);
    for (const char* d = digits; *d != '\0'; ++d) keypad(*d - '0', numLock, Qt::AltModifier);
    key(false, Qt::Key_Alt, Qt::AltModifier);
  }
  void altWith(Qt::Key pressed, const QString& text) {
    key(true, Qt::Key_Alt, Qt::NoModifier);
    key(true, pressed, Qt::AltModifier, text);
    key(false, pressed, Qt::AltModifier, text);
    key(false, Qt::Key_Alt, Qt::AltModifier);
  }

  // Built anew for each test along with the fixture, so text, focus and the count of searches do
  // not carry over.
  forms::Form form_{probe::kBoxesLayout, probe::kBoxes, kMenus};
  QString boxName_ = QStringLiteral("Single");
  int searches_ = 0;
};

// The same cases in a single-line and a multi-line box.
class AltCodes : public AltCodeKeys, public ::testing::WithParamInterface<const char*> {
 protected:
  // The base opens the window first; the box's name is set before startBox(), which types into the
  // box of that name.
  void SetUp() override {
    AltCodeKeys::SetUp();
    boxName_ = QString::fromLatin1(GetParam());
    startBox(QStringLiteral("x"));
  }
};

TEST_P(AltCodes, EveryCodeOfTheLetterCardTypesItsLetter) {
  const QString letters = QStringLiteral("ČĎŇŘŠŤŽÁÄÖÜďťňóäëöü±µ‰†");
  const char* const codes[] = {"0200", "0207", "0210", "0216", "0138", "0141", "0142", "0193",
                               "0196", "0214", "0220", "0239", "0157", "0242", "0243", "0228",
                               "0235", "0246", "0252", "0177", "0181", "0137", "0134"};
  // The two lists are paired by index, so a letter added without its code stops the test before
  // codes[i] runs past the end.
  ASSERT_EQ(letters.size(), int(std::size(codes)));
  for (int i = 0; i < letters.size(); ++i) {
    startBox(QString());
    altCode(codes[i]);
    EXPECT_EQ(box().text(), letters.mid(i, 1)) << "Alt+" << codes[i];
  }
}

TEST_P(AltCodes, CodesTypeTheirCharacterOrNothing) {
  struct Case {
    const char* what;
    const char* digits;
    NumLock numLock;
    const char* typed;
  };
  // A leading 0 selects code page 1250, no leading 0 the DOS code page: "0154" and "231" both give
  // "š". Codes without a character, above 255 or five digits long give nothing.
  const Case cases[] = {
      {"code page 1250", "0154", NumLock::On, "š"},
      {"Num Lock off", "0200", NumLock::Off, "Č"},
      {"a plain letter", "0065", NumLock::Off, "A"},
      {"DOS code page without the 0", "172", NumLock::On, "Č"},
      {"DOS code page, Num Lock off", "231", NumLock::Off, "š"},
      {"two digits", "65", NumLock::On, "A"},
      {"a byte 1250 leaves empty", "0129", NumLock::On, ""},
      {"a control character", "0010", NumLock::On, ""},
      {"the 0 alone", "0", NumLock::On, ""},
      {"beyond 255", "0256", NumLock::On, ""},
      {"beyond 255 without the 0", "300", NumLock::On, ""},
      {"five digits", "00200", NumLock::On, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startBox(QStringLiteral("x"));
    altCode(c.digits, c.numLock);
    // The "y" shows that typing goes on right behind the code: "0154" leaves "xšy" and "0129"
    // leaves "xy". A navigation key that slipped through with Num Lock off could move the caret
    // and put the "y" elsewhere.
    testing_support::TypeInto(box().widget(), QStringLiteral("y"));
    EXPECT_EQ(box().text(), QStringLiteral("x%1y").arg(QString::fromUtf8(c.typed)));
  }
}

TEST_P(AltCodes, KeypadDigitsWithoutAltAreDigits) {
  for (int digit : {1, 9, 0}) keypad(digit, NumLock::On, Qt::NoModifier);
  EXPECT_EQ(box().text(), QStringLiteral("x190"));
}

TEST_P(AltCodes, ReleasingAltAfterACodeLeavesTheMenuBarClosed) {
  QMenuBar* menuBar = form_.menuBar();
  key(true, Qt::Key_Alt, Qt::NoModifier);
  key(false, Qt::Key_Alt, Qt::AltModifier);
  // Alt alone has to open the menu bar here, or finding it closed after a code would prove
  // nothing.
  ASSERT_NE(menuBar->activeAction(), nullptr) << "Alt alone goes to the menu bar";
  key(true, Qt::Key_Escape, Qt::NoModifier);
  key(false, Qt::Key_Escape, Qt::NoModifier);
  // The focus goes back to the box before the code, whose character is expected there.
  box().setFocus();
  ASSERT_EQ(menuBar->activeAction(), nullptr);

  altCode("0200");
  EXPECT_EQ(menuBar->activeAction(), nullptr);
  EXPECT_TRUE(box().hasFocus());
  EXPECT_EQ(box().text(), QStringLiteral("xČ"));
}

TEST_P(AltCodes, AccessKeyStillWorksAndEndsAStartedCode) {
  altWith(Qt::Key_H, QStringLiteral("h"));
  EXPECT_EQ(searches_, 1) << "Alt+H chooses \"&Hledej text\"";
  EXPECT_EQ(box().text(), QStringLiteral("x"));

  box().setFocus();
  key(true, Qt::Key_Alt, Qt::NoModifier);
  keypad(0, NumLock::On, Qt::AltModifier);
  keypad(2, NumLock::On, Qt::AltModifier);
  key(true, Qt::Key_H, Qt::AltModifier, QStringLiteral("h"));
  key(false, Qt::Key_H, Qt::AltModifier, QStringLiteral("h"));
  // Had H not ended the code, 0, 2, 0, 0 would add up to "0200" and type "Č". The two digits after
  // H do not start a new code either.
  keypad(0, NumLock::On, Qt::AltModifier);
  keypad(0, NumLock::On, Qt::AltModifier);
  key(false, Qt::Key_Alt, Qt::AltModifier);
  EXPECT_EQ(searches_, 2);
  EXPECT_EQ(box().text(), QStringLiteral("x")) << "the code broken by H gives nothing";
}

TEST_P(AltCodes, NumLockOrShiftPressedWithinACodeDoNotEndIt) {
  key(true, Qt::Key_Alt, Qt::AltModifier);
  // The first 0 comes as Key_Insert and the later digits as digit keys, so one code may mix both
  // forms and still count as "0200".
  keypad(0, NumLock::Off, Qt::AltModifier);
  key(true, Qt::Key_NumLock, Qt::AltModifier);
  key(false, Qt::Key_NumLock, Qt::AltModifier);
  keypad(2, NumLock::On, Qt::AltModifier);
  key(true, Qt::Key_Shift, Qt::AltModifier);
  key(false, Qt::Key_Shift, Qt::AltModifier | Qt::ShiftModifier);
  keypad(0, NumLock::On, Qt::AltModifier);
  keypad(0, NumLock::On, Qt::AltModifier);
  key(false, Qt::Key_Alt, Qt::AltModifier);
  EXPECT_EQ(box().text(), QStringLiteral("xČ"));
}

INSTANTIATE_TEST_SUITE_P(Boxes, AltCodes, ::testing::Values("Single", "Multi"));

TEST_F(AltCodeKeys, AFullBoxTakesTheCharacterAsItTakesATypedOne) {
  boxName_ = QStringLiteral("Short");
  startBox(QStringLiteral("abcd"));
  altCode("0200");
  // The first code fills the fifth place after "abcd"; the second finds the box full and is
  // dropped.
  altCode("0200");
  EXPECT_EQ(box().text(), QStringLiteral("abcdČ")) << "five characters are all the box holds";
}

}  // namespace
