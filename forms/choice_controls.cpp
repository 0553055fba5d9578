// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/choice_controls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace forms {

// Wraps Qt's check box and drop-down list: each constructor creates the widget, lays it out from
// its table row and forwards Qt's change signal to a handler the window may assign later. The
// state lives in the Qt widgets, so the getters read it from there.
CheckBox::CheckBox(const ControlLayout& row, QWidget* parent)
    : Control(row, new QCheckBox(parent)), box_(static_cast<QCheckBox*>(widget())) {
  applyLayout(row);
  setCaption(QString::fromUtf8(row.caption != nullptr ? row.caption : ""));
  QObject::connect(box_, &QCheckBox::toggled, box_, [this] {
    if (onClick) onClick();
  });
}

QString CheckBox::caption() const {
  return box_->text();
}

void CheckBox::setCaption(const QString& caption) {
  box_->setText(caption);
}

bool CheckBox::isChecked() const {
  return box_->isChecked();
}

void CheckBox::setChecked(bool checked) {
  box_->setChecked(checked);
}

ComboBox::ComboBox(const ControlLayout& row, QWidget* parent)
    : Control(row, new QComboBox(parent)), combo_(static_cast<QComboBox*>(widget())) {
  applyLayout(row);
  if (row.accessibleName != nullptr) setAccessibleName(QString::fromUtf8(row.accessibleName));
  QObject::connect(combo_, &QComboBox::currentIndexChanged, combo_, [this] {
    if (onChange) onChange();
  });
  // The open list speaks each item itself, and the closed box is spoken as it takes the focus.
  QObject::connect(combo_, &QComboBox::activated, combo_, [this] {
    if (onChosenByKey && combo_->hasFocus() && !combo_->view()->isVisible()) onChosenByKey();
  });
}

void ComboBox::setAccessibleName(const QString& name) {
  Control::setAccessibleName(name);
  if (spokenLabel_ == nullptr) {
    spokenLabel_ = new QLabel(combo_->parentWidget());
    spokenLabel_->hide();
    spokenLabel_->setBuddy(combo_);
    QObject::connect(combo_, &QComboBox::currentTextChanged, spokenLabel_,
                     [this] { speakChoice(); });
  }
  speakChoice();
}

// The label says what the list is for, then what is chosen in it: a screen reader speaks a
// list's label in place of its name, and would otherwise not say the choice at all.
void ComboBox::speakChoice() {
  const QString name = accessibleName();
  const QString chosen = combo_->currentText();
  spokenLabel_->setText(chosen.isEmpty() ? name : name + QStringLiteral(", ") + chosen);
}

void ComboBox::setItems(const QStringList& items) {
  // Clearing a list with a chosen item moves the index to -1, and the first item added becomes
  // current, so one refill can raise onChange twice: 2 to -1, then 0.
  combo_->clear();
  combo_->addItems(items);
}

QStringList ComboBox::items() const {
  QStringList items;
  for (int i = 0; i < combo_->count(); ++i) items << combo_->itemText(i);
  return items;
}

int ComboBox::currentIndex() const {
  return combo_->currentIndex();
}

void ComboBox::setCurrentIndex(int index) {
  combo_->setCurrentIndex(index);
}

}  // namespace forms
