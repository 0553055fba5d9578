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

  std::function<void()> onChange;

 private:
  QString widgetText() const;
  void setWidgetText(const QString& text, int cursor);
  int cursorPosition() const;
  // Keeps the box to what the data files can hold, then raises Change if the text changed.
  void widgetTextChanged();

  QLineEdit* single_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  QString current_;
  bool settingText_ = false;
};

}  // namespace forms
