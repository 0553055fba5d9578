// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Controls that choose: a check box that is on or off, and a drop-down list of which one item
// is chosen.

#include <QStringList>

#include "forms/control.h"

class QCheckBox;
class QComboBox;

namespace forms {

class CheckBox : public Control {
 public:
  CheckBox(const ControlLayout& row, QWidget* parent);
  QString caption() const;
  void setCaption(const QString& caption);
  bool isChecked() const;
  void setChecked(bool checked);
  // Raised when the user or the program turns the box on or off.
  std::function<void()> onClick;

 private:
  QCheckBox* box_;
};

class ComboBox : public Control {
 public:
  ComboBox(const ControlLayout& row, QWidget* parent);
  void setItems(const QStringList& items);
  QStringList items() const;
  int currentIndex() const;
  void setCurrentIndex(int index);
  // Raised when another item is chosen.
  std::function<void()> onChange;

 private:
  QComboBox* combo_;
};

}  // namespace forms
