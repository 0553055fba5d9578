#include "forms/text_box.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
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
  const QString kept = records::KeepEncodable(typed);
  if (kept != typed) {
    const int cursor = records::KeepEncodable(typed.left(cursorPosition())).size();
    settingText_ = true;
    setWidgetText(kept, cursor);
    settingText_ = false;
  }
  if (kept == current_) return;
  current_ = kept;
  if (onChange) onChange();
}

}  // namespace forms
