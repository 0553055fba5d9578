// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Controls that choose: a check box that is on or off, and a drop-down list of which one item
// is chosen.

#include <QStringList>

#include "forms/control.h"

class QCheckBox;
class QComboBox;
class QLabel;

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
  // Raised when the user chooses another item by a key with the list closed (Down, Up, Home,
  // End, a letter). A screen reader is told of such a change only as a new name and a selection
  // of the list itself, which it passes over; the window then has the list spoken again.
  std::function<void()> onChosenByKey;
  // Qt tells a screen reader the chosen item as a list box's name and leaves its name to a label
  // that names it: the list gets such a label, unseen, so that it is heard by what it is for
  // ("Pořadí: Beletrie") and then by its value.
  void setAccessibleName(const QString& name);

 private:
  void speakChoice();

  QComboBox* combo_;
  QLabel* spokenLabel_ = nullptr;
};

}  // namespace forms
