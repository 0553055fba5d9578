// SPDX-License-Identifier: GPL-3.0-or-later
// The Change event of text boxes and what a box keeps of typed text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include "forms/form.h"
#include "tests/forms/box_form.h"

namespace {

// Drives text boxes with set texts, synthetic key events and direct insertion into the Qt widget,
// then compares the text that the box reports. This fixture runs its tests once on the single-line
// and once on the multi-line box and counts change events from zero. A second parameterized suite
// takes rows of a width, a starting text and an edit. The other tests build a form of their own
// for one behaviour of one box.
class TextBoxes : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    form_.show();
    // Connected only after the form is built, so changes raised during construction are not in the
    // count.
    box().onChange = [this] { ++changes_; };
  }
  forms::TextBox& box() { return form_.textBox(QString::fromLatin1(GetParam())); }
  // Sends one key event per UTF-16 unit, so a character outside the basic plane would arrive as
  // two halves; the emoji test sends that one itself. The key code is unknown on purpose: the
  // widget takes the character from the event's text.
  void typeText(const QString& text) {
    box().setFocus();
    for (QChar c : text)
      QTest::sendKeyEvent(QTest::KeyAction::Click, box().widget(), Qt::Key_unknown, QString(c),
                          Qt::NoModifier);
  }

  forms::Form form_{probe::kBoxesLayout, probe::kBoxes};
  int changes_ = 0;
};

TEST_P(TextBoxes, ChangeIsRaisedWhenTheTextChangesAndOnlyThen) {
  box().setText(QStringLiteral("Babička"));
  EXPECT_EQ(changes_, 1);
  box().setText(QStringLiteral("Babička"));
  EXPECT_EQ(changes_, 1) << "setting the same text raises nothing";
  box().setText(QString());
  EXPECT_EQ(changes_, 2);
  box().setText(QString());
  EXPECT_EQ(changes_, 2) << "an empty text on an empty box raises nothing";
  // Two changes came from the set texts and the five letters add five more, which makes 7.
  typeText(QStringLiteral("Čapek"));
  EXPECT_EQ(changes_, 7) << "one event per keystroke";
  EXPECT_EQ(box().text(), QStringLiteral("Čapek"));
}

TEST_P(TextBoxes, WhatTheCodePageCannotHoldBecomesAQuestionMarkAtOnce) {
  typeText(QStringLiteral("ab"));
  // An emoji arrives as one key event carrying a surrogate pair.
  QTest::sendKeyEvent(QTest::KeyAction::Click, box().widget(), Qt::Key_unknown,
                      QString::fromUtf8("\xF0\x9F\x98\x80"), Qt::NoModifier);
  typeText(QString::fromUtf8("中ž"));
  // The emoji's two UTF-16 units give one question mark and 中 gives the other, while ž is kept.
  EXPECT_EQ(box().text(), QString::fromUtf8("ab??ž"));
  box().setText(QString::fromUtf8("x😀y"));
  EXPECT_EQ(box().text(), QStringLiteral("x?y"));
}

INSTANTIATE_TEST_SUITE_P(SingleAndMultiLine, TextBoxes, ::testing::Values("Single", "Multi"));

TEST(MultiLineTextBox, LineBreaksTravelAsCarriageReturnLineFeed) {
  forms::Form form(probe::kBoxesLayout, probe::kBoxes);
  forms::TextBox& box = form.textBox(QStringLiteral("Multi"));
  box.setText(QStringLiteral("one\r\ntwo"));
  EXPECT_EQ(static_cast<QPlainTextEdit*>(box.widget())->toPlainText(), QStringLiteral("one\ntwo"));
  EXPECT_EQ(box.text(), QStringLiteral("one\r\ntwo"));
  int changes = 0;
  box.onChange = [&changes] { ++changes; };
  // The widget now holds a lone LF. If the box compared that with the CR LF text without
  // converting one of them, this call would count as a change.
  box.setText(QStringLiteral("one\r\ntwo"));
  EXPECT_EQ(changes, 0);
}

TEST(SingleLineTextBox, HasNoLengthLimit) {
  forms::Form form(probe::kBoxesLayout, probe::kBoxes);
  // QLineEdit stops at 32767 characters by default, so 40000 shows that the box lifts that limit.
  const QString longText(40000, u'x');
  form.textBox(QStringLiteral("Single")).setText(longText);
  EXPECT_EQ(form.textBox(QStringLiteral("Single")).text(), longText);
}

TEST(SingleLineTextBox, MaxLengthKeepsTypedAndSetTextShort) {
  forms::Form form(probe::kBoxesLayout, probe::kBoxes);
  forms::TextBox& box = form.textBox(QStringLiteral("Short"));
  box.setText(QStringLiteral("abcdefgh"));
  EXPECT_EQ(box.text(), QStringLiteral("abcde"));
  box.setFocus();
  // The box is already full with five characters, so the key must be refused, not replace or push
  // out a letter.
  QTest::sendKeyEvent(QTest::KeyAction::Click, box.widget(), Qt::Key_unknown, QStringLiteral("x"),
                      Qt::NoModifier);
  EXPECT_EQ(box.text(), QStringLiteral("abcde"));
}

// What a box with the width of its field keeps of an edit: typing or a paste at the end of
// what it shows.
struct FieldCase {
  const char* name;
  bool multiLine;
  // Counted in stored bytes, a line break taking two. Rows with 0 still keep three or four
  // characters, so 0 sets no limit.
  int width;
  const char* shown;  // the text the box shows before the edit (line breaks as LF)
  const char* typed;  // typed key by key
  const char* pasted;
  const char* kept;  // the box's text afterwards, line breaks as CR LF
};

class FieldWidth : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldWidth, KeepsWhatTheFieldStoresAndNoControlCharacters) {
  const FieldCase& c = GetParam();
  forms::Form form(probe::kBoxesLayout, probe::kBoxes);
  forms::TextBox& box = form.textBox(QString::fromLatin1(c.multiLine ? "Multi" : "Single"));
  form.show();
  // The width is set before the text, so the starting text already passes through it.
  box.setFieldWidth(c.width);
  box.setText(QString::fromUtf8(c.shown).replace(u'\n', QStringLiteral("\r\n")));
  box.setFocus();
  // The rows describe edits behind the shown text, so the cursor is moved to the end through the
  // concrete widget.
  if (c.multiLine) {
    auto* edit = static_cast<QPlainTextEdit*>(box.widget());
    edit->moveCursor(QTextCursor::End);
  } else {
    static_cast<QLineEdit*>(box.widget())->end(false);
  }
  // A line feed goes out as the Return key, because a text edit breaks lines on that key and
  // ignores a control character in the event's text.
  for (const QChar ch : QString::fromUtf8(c.typed))
    QTest::sendKeyEvent(QTest::KeyAction::Click, box.widget(),
                        ch == u'\n' ? Qt::Key_Return : Qt::Key_unknown, QString(ch),
                        Qt::NoModifier);
  const QString pasted = QString::fromUtf8(c.pasted);
  // Inserting through the widget takes the place of a paste, so the test does not depend on the
  // clipboard.
  if (!pasted.isEmpty()) {
    if (c.multiLine)
      static_cast<QPlainTextEdit*>(box.widget())->insertPlainText(pasted);
    else
      static_cast<QLineEdit*>(box.widget())->insert(pasted);
  }
  // In the first row "Alexandr Solženicyn Nový" fills the 24 bytes and the blank behind it is
  // free, but the S of the next word would make 26 and is refused, as are the letters after it.
  EXPECT_EQ(box.text(), QString::fromUtf8(c.kept));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, FieldWidth, ::testing::Values(
  FieldCase{"TypingStopsAtTheWidth",            false, 24, "", "Alexandr Solženicyn Nový Starší", "", "Alexandr Solženicyn Nový "},
  FieldCase{"PasteKeepsWhatFits",               false, 5,  "ab", "", "cdefgh", "abcde"},
  FieldCase{"FillingBlanksDoNotCount",          false, 4,  "7   ", "", "", "7   "},
  FieldCase{"TypingBehindFillingBlanksCounts",  false, 4,  "7   ", "1", "", "7   "},
  FieldCase{"TrailingBlanksTypedAreFree",       false, 4,  "abcd", "   ", "", "abcd   "},
  FieldCase{"LineBreakCountsTwo",               true,  6,  "ab\ncd", "e", "", "ab\r\ncd"},
  FieldCase{"LineBreakDoesNotFitIntoOneByte",   true,  4,  "abc", "\n", "", "abc"},
  FieldCase{"SingleLineTakesNoLineBreaks",      false, 0,  "", "", "ab\ncd", "abcd"},
  FieldCase{"NoControlCharacters",              true,  0,  "", "", "a\x01" "b\x1b" "c", "abc"}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(FieldWidthZeroByte, APastedZeroCharacterIsDropped) {
  forms::Form form(probe::kBoxesLayout, probe::kBoxes);
  forms::TextBox& box = form.textBox(QStringLiteral("Single"));
  box.setFieldWidth(10);
  // The zero is joined in as a QChar, since a C string would end at it. The b behind it must
  // survive, so the text is not cut there.
  box.setText(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
  EXPECT_EQ(box.text(), QStringLiteral("ab"));
}

}  // namespace
