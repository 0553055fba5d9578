#include "forms/picture_control.h"

#include <QFrame>
#include <QLabel>

namespace forms {

PictureControl::PictureControl(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new QLabel(parent)), label_(static_cast<QLabel*>(widget())) {
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_->setScaledContents(false);
  if (spec.kind == Kind::PictureBox) {
    if (spec.border != Border::None) label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label_->setFocusPolicy(Qt::StrongFocus);
  }
  label_->setAutoFillBackground(true);
  applySpec(spec);
  if (spec.picture != nullptr) loadPicture(QString::fromUtf8(spec.picture));
}

void PictureControl::setPicture(const QPixmap& picture) {
  picture_ = picture;
  label_->setPixmap(picture_);
}

bool PictureControl::loadPicture(const QString& path) {
  QPixmap pixmap(path);
  setPicture(pixmap);
  return !pixmap.isNull();
}

}  // namespace forms
