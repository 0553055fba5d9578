// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/text_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>
#include <limits>

#include "records/codepage.h"

namespace forms {

namespace {

QWidget* MakeWidget(const ControlLayout& row, QWidget* parent) {
  if (!row.multiLine) return new QLineEdit(parent);
  auto* edit = new QPlainTextEdit(parent);
  edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setVerticalScrollBarPolicy(row.verticalScroll ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAlwaysOff);
  edit->setTabChangesFocus(true);
  edit->document()->setDocumentMargin(1);
  return edit;
}

// A field gives back every byte but the zero byte, which ends it; a single-line box holds no
// line breaks. Other control characters cannot be told apart from the text on screen either.
bool Storable(QChar c, bool multiLine) {
  if (c.unicode() >= 0x20) return true;
  return c == u'\t' || (multiLine && c == u'\n');
}

QString WithoutControlCharacters(const QString& text, bool multiLine) {
  QString kept;
  kept.reserve(text.size());
  for (const QChar c : text)
    if (Storable(c, multiLine)) kept.append(c);
  return kept;
}

// The bytes a text takes in its field, blanks at the end not counted; a line break is CR LF.
int StoredLength(QStringView text, bool multiLine) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  const QStringView kept = text.left(end);
  return int(kept.size() + (multiLine ? kept.count(u'\n') : 0));
}

struct Fitted {
  QString text;
  int cursor;
  bool refused;  // some of what was typed or pasted is not kept
};

// Keeps of the characters that an edit put between the unchanged start and end of the old text
// as many as fit into `width` bytes.
Fitted FitIntoField(const QString& before, const QString& after, int width, bool multiLine) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype head = 0;
  while (head < shorter && before[head] == after[head]) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  const QString start = after.left(head);
  const QString end = after.right(tail);
  const QString inserted = after.mid(head, after.size() - head - tail);
  auto fits = [&](qsizetype n) {
    return StoredLength(QString(start + inserted.left(n) + end), multiLine) <= width;
  };
  if (!fits(0)) {  // not an edit of a text that fitted: keep the start of the whole text
    qsizetype n = after.size();
    while (n > 0 && StoredLength(QStringView(after).left(n), multiLine) > width) --n;
    return {after.left(n), int(n), true};
  }
  // Fitting only grows with the number of characters kept, so halve the range.
  qsizetype low = 0, high = inserted.size();
  while (low < high) {
    const qsizetype mid = (low + high + 1) / 2;
    if (fits(mid))
      low = mid;
    else
      high = mid - 1;
  }
  return {start + inserted.left(low) + end, int(head + low), low < inserted.size()};
}

}  // namespace

TextBox::TextBox(const ControlLayout& row, QWidget* parent)
    : Control(row, MakeWidget(row, parent)) {
  if (row.multiLine) {
    multi_ = static_cast<QPlainTextEdit*>(widget());
    multi_->setReadOnly(row.locked);
    QObject::connect(multi_, &QPlainTextEdit::textChanged, [this] { widgetTextChanged(); });
  } else {
    single_ = static_cast<QLineEdit*>(widget());
    single_->setMaxLength(row.maxLength > 0 ? row.maxLength : std::numeric_limits<int>::max());
    single_->setReadOnly(row.locked);
    single_->setTextMargins(1, 0, 1, 0);
    QObject::connect(single_, &QLineEdit::textChanged, [this] { widgetTextChanged(); });
  }
  applyLayout(row);
  if (row.border == Border::None) {
    if (single_ != nullptr) single_->setFrame(false);
    if (multi_ != nullptr) multi_->setFrameStyle(QFrame::NoFrame);
  }
  setText(QString::fromUtf8(row.caption != nullptr ? row.caption : ""));
}

QString TextBox::text() const {
  QString text = current_;
  if (multi_ != nullptr) text.replace(u'\n', QStringLiteral("\r\n"));
  return text;
}

void TextBox::setText(const QString& text) {
  QString shown = text;
  if (multi_ != nullptr) shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (shown == widgetText()) return;
  setWidgetText(shown, 0);
}

QString TextBox::widgetText() const {
  return single_ != nullptr ? single_->text() : multi_->toPlainText();
}

int TextBox::cursorPosition() const {
  return single_ != nullptr ? single_->cursorPosition() : multi_->textCursor().position();
}

void TextBox::setWidgetText(const QString& text, int cursor) {
  if (single_ != nullptr) {
    single_->setText(text);
    single_->setCursorPosition(cursor);
    return;
  }
  multi_->setPlainText(text);
  QTextCursor position = multi_->textCursor();
  position.setPosition(std::min(cursor, int(multi_->document()->characterCount() - 1)));
  multi_->setTextCursor(position);
}

void TextBox::widgetTextChanged() {
  if (settingText_) return;
  const QString typed = widgetText();
  const bool multiLine = isMultiLine();
  QString kept = records::KeepEncodable(WithoutControlCharacters(typed, multiLine));
  int cursor =
      records::KeepEncodable(WithoutControlCharacters(typed.left(cursorPosition()), multiLine))
          .size();
  if (fieldWidth_ > 0 && StoredLength(kept, multiLine) > fieldWidth_) {
    const Fitted fitted = FitIntoField(current_, kept, fieldWidth_, multiLine);
    if (fitted.refused) QApplication::beep();
    kept = fitted.text;
    cursor = fitted.cursor;
  }
  if (kept != typed) {
    settingText_ = true;
    setWidgetText(kept, cursor);
    settingText_ = false;
  }
  if (kept == current_) return;
  current_ = kept;
  if (onChange) onChange();
}

void TextBox::setReadOnly(bool readOnly) {
  if (multi_ != nullptr) multi_->setReadOnly(readOnly);
  if (single_ != nullptr) single_->setReadOnly(readOnly);
}

}  // namespace forms
