// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers every message box that comes up while it lives, as the user would, and keeps what
// each one said.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include "forms/changed_elsewhere.h"
#include "forms/unwritten_changes.h"

namespace testing_support {

class MessageBoxes {
 public:
  MessageBoxes() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
    timer_.start(0);
  }
  const QStringList& texts() const { return texts_; }
  // How the question about changes that could not be written is answered from now on: keep the
  // window open (at first) or close it and give them up.
  void giveUpUnwrittenChanges(bool giveUp) { giveUp_ = giveUp; }
  // Which version stays when an edit meets a change made elsewhere (a button of
  // forms/changed_elsewhere.h); at first the default, keeping both.
  void keepVersion(const char* button) { version_ = button; }
  // How a question of Yes and No is answered from now on; at first its default.
  void answerQuestions(QMessageBox::StandardButton answer) { answer_ = answer; }

 private:
  void answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    texts_ << box->text();
    QAbstractButton* button = box->findChild<QAbstractButton*>(QString::fromLatin1(version_));
    if (button == nullptr)
      button = box->findChild<QAbstractButton*>(
          QString::fromLatin1(giveUp_ ? forms::kGiveUpButton : forms::kKeepOpenButton));
    if (button == nullptr && answer_ != QMessageBox::NoButton) button = box->button(answer_);
    if (button == nullptr) button = box->button(QMessageBox::Ok);
    if (button == nullptr) button = box->defaultButton();
    if (button != nullptr) button->click();
  }

  QTimer timer_;
  QStringList texts_;
  bool giveUp_ = false;
  const char* version_ = forms::kKeepBothButton;
  QMessageBox::StandardButton answer_ = QMessageBox::NoButton;
};

}  // namespace testing_support
