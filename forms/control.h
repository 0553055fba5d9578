// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of a window, each built from one row of its layout table. A control is reached
// by its name; its events are handlers the window assigns.

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <functional>

#include "forms/form_layout.h"

class QLabel;
class QPushButton;

namespace forms {

class Control {
 public:
  Control(const ControlLayout& row, QWidget* widget);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const QString& name() const { return name_; }
  Kind kind() const { return kind_; }
  // The control's widget; nullptr for a timer.
  QWidget* widget() const { return widget_; }

  QColor backColor() const;
  void setBackColor(const QColor& color);
  QColor foreColor() const;
  void setForeColor(const QColor& color);
  void setFocus();
  bool hasFocus() const;
  // Marks the control with a highlight background, for instance the box that holds a search
  // hit, or takes the mark away and gives back its own colours.
  void setMarked(bool marked);
  bool isMarked() const { return marked_; }
  static QColor markColor();
  // Graphical controls (labels, lines, shapes, images) lie beneath the windowed ones.
  bool isGraphical() const;
  // What a screen reader calls the control (ControlLayout::accessibleName).
  QString accessibleName() const;
  void setAccessibleName(const QString& name);

 protected:
  // Applies the table row's colours, font and geometry to the widget.
  void applyLayout(const ControlLayout& row);

 private:
  QString name_;
  Kind kind_;
  QWidget* widget_;
  bool marked_ = false;
  QPalette unmarkedPalette_;
  bool unmarkedAutoFill_ = false;
};

class Label : public Control {
 public:
  Label(const ControlLayout& row, QWidget* parent);
  QString caption() const { return caption_; }
  void setCaption(const QString& caption);
  // A screen reader calls the label by `pattern` with its caption in place of %1, for a label
  // that shows a bare number ("Číslo stránky: %1").
  void setSpokenAs(const QString& pattern);

 private:
  void nameAfterCaption();

  QLabel* label_;
  QString caption_;
  QString spokenPattern_;
  bool symbolFont_;
};

class CommandButton : public Control {
 public:
  CommandButton(const ControlLayout& row, QWidget* parent);
  QString caption() const;
  void setCaption(const QString& caption);
  std::function<void()> onClick;
  // Raises the Click event as a mouse click would.
  void click();

 private:
  QPushButton* button_;
};

// A frame holds other controls; their positions are relative to it.
class Frame : public Control {
 public:
  Frame(const ControlLayout& row, QWidget* parent);
};

}  // namespace forms
