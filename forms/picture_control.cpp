// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/picture_control.h"

#include <QFrame>
#include <QLabel>

#include "forms/drawn_pictures.h"

namespace forms {

// Shows a pixmap in a QLabel that is created here and handed to Control, then read back through
// widget(). A path goes through loadPicture to setPicture, which keeps the pixmap beside the label
// for picture() to return.
PictureControl::PictureControl(const ControlLayout& row, QWidget* parent)
    : Control(row, new QLabel(parent)), label_(static_cast<QLabel*>(widget())) {
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_->setScaledContents(false);
  if (row.kind == Kind::PictureBox) {
    if (row.border != Border::None) label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label_->setFocusPolicy(Qt::StrongFocus);
  }
  label_->setAutoFillBackground(true);
  applyLayout(row);
  if (row.picture != nullptr) loadPicture(QString::fromUtf8(row.picture));
}

void PictureControl::setPicture(const QPixmap& picture) {
  picture_ = picture;
  label_->setPixmap(picture_);
}

bool PictureControl::loadPicture(const QString& path) {
  const QPixmap pixmap = ReadPicture(path);
  // A null pixmap is set as well, so a failed load clears the old picture.
  setPicture(pixmap);
  return !pixmap.isNull();
}

}  // namespace forms
