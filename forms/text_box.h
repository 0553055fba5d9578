// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A single- or multi-line text box. Its Change event is raised whenever its text changes, by
// typing or by the program, and not when the text is set to what it already is.

#include "forms/control.h"

class QLineEdit;
class QPlainTextEdit;

namespace forms {

class TextBox : public Control {
 public:
  TextBox(const ControlLayout& row, QWidget* parent);

  // The text; line breaks of a multi-line box come as CR LF, as the data files keep them.
  QString text() const;
  void setText(const QString& text);
  bool isMultiLine() const { return multi_ != nullptr; }
  // The box takes no more than a field of `bytes` bytes stores (0: no limit). Blanks at the end
  // do not count, since the field is filled with them anyway; a line break counts two bytes, as
  // the field keeps it. Typing past the limit is refused with a beep; of a paste, what fits is
  // kept.
  void setFieldWidth(int bytes) { fieldWidth_ = bytes; }
  int fieldWidth() const { return fieldWidth_; }
  // A box that shows its text but takes no typing (it can still be selected and copied).
  void setReadOnly(bool readOnly);

  std::function<void()> onChange;

 private:
  QString widgetText() const;
  void setWidgetText(const QString& text, int cursor);
  int cursorPosition() const;
  // Keeps the box to what its field can hold (the cursor where the typing left it), then raises
  // Change if the text changed.
  void widgetTextChanged();

  QLineEdit* single_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  QString current_;
  bool settingText_ = false;
  int fieldWidth_ = 0;
};

}  // namespace forms
