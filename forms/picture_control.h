// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture box (with a border, takes the focus) or an image (no border, graphical). The
// picture stands at the top-left corner, unscaled, cut at the control's edges.

#include <QPixmap>

#include "forms/control.h"

class QLabel;

namespace forms {

class PictureControl : public Control {
 public:
  PictureControl(const ControlLayout& row, QWidget* parent);
  void setPicture(const QPixmap& picture);
  // Loads a picture file (an icon file, for example); false, and the picture emptied, when
  // the file is missing or unreadable.
  bool loadPicture(const QString& path);
  const QPixmap& picture() const { return picture_; }

 private:
  QLabel* label_;
  QPixmap picture_;
};

}  // namespace forms
