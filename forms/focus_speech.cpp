// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/focus_speech.h"

#include <QApplication>
#include <QWidget>

namespace forms {

FocusSpeech::FocusSpeech(QWidget* window, QWidget* resting)
    : QObject(window), window_(window), resting_(resting) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, [this] { settle(); });
  rest_.setSingleShot(true);
  rest_.setInterval(kRestMs);
  connect(&rest_, &QTimer::timeout, this, [this] { giveBack(); });
  resting_->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* old, QWidget* now) { focusChanged(old, now); });
}

void FocusSpeech::say(const QString& text) {
  QWidget* control = focusTarget();
  if (control == nullptr) return;
  describe(control, text);
  // The control has the focus already: nothing tells the screen reader until it is given again,
  // unless it took the focus in this same event, for the reader asks for the description only
  // once the program is back in its event loop.
  heard_ = control == justFocused_;
  settle_.start();
}

void FocusSpeech::sayAt(QWidget* control, const QString& text) {
  describe(control, text);
  heard_ = control == justFocused_;
  control->setFocus(Qt::OtherFocusReason);
  settle_.start();
}

void FocusSpeech::forget() {
  settle_.stop();
  if (speaker_ != nullptr && speaker_->accessibleDescription() == text_)
    speaker_->setAccessibleDescription(QString());
  speaker_ = nullptr;
  text_.clear();
}

void FocusSpeech::describe(QWidget* control, const QString& text) {
  if (speaker_ != nullptr && speaker_ != control && speaker_->accessibleDescription() == text_)
    speaker_->setAccessibleDescription(QString());
  speaker_ = control;
  text_ = text;
  control->setAccessibleDescription(text);
}

// The focus of a window that is not shown yet goes, when it is, to the first control that takes
// it by the Tab key.
QWidget* FocusSpeech::focusTarget() const {
  if (QWidget* focused = window_->focusWidget()) return focused;
  for (QWidget* w = window_->nextInFocusChain(); w != nullptr && w != window_;
       w = w->nextInFocusChain()) {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden() &&
        w->window() == window_)
      return w;
  }
  return nullptr;
}

void FocusSpeech::focusChanged(QWidget* old, QWidget* now) {
  if (refocusing_) return;
  justFocused_ = now;
  QTimer::singleShot(0, this, [this] { justFocused_ = nullptr; });
  if (speaker_ == nullptr) return;
  if (now == speaker_) {
    heard_ = true;
  } else if (old == speaker_) {
    forget();  // said once: a later visit to the control hears only its name
  }
}

// The control that carries the text has had the focus all along: it is given the focus again,
// by way of a plain area that a screen reader passes over, so that the reader speaks the control
// with its new description.
void FocusSpeech::settle() {
  if (heard_ || speaker_ == nullptr || !speaker_->hasFocus() || !window_->isActiveWindow()) return;
  refocusing_ = true;
  resting_->setFocus(Qt::OtherFocusReason);
  rest_.start();
}

void FocusSpeech::giveBack() {
  rest_.stop();
  if (!refocusing_) return;
  if (speaker_ != nullptr && resting_->hasFocus()) speaker_->setFocus(Qt::OtherFocusReason);
  refocusing_ = false;
  heard_ = true;
}

// A key pressed while the focus rests goes to the control it belongs to, which takes the focus
// back at once.
bool FocusSpeech::eventFilter(QObject* watched, QEvent* event) {
  if (watched != resting_) return false;
  const QEvent::Type type = event->type();
  const bool key =
      type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::InputMethod;
  if (!key && type != QEvent::ShortcutOverride) return false;
  if (refocusing_) {
    handOver_ = speaker_;
    giveBack();
  }
  if (!key || handOver_ == nullptr) return false;
  const QPointer<QWidget> to = handOver_;
  if (type != QEvent::KeyPress) handOver_ = nullptr;
  QCoreApplication::sendEvent(to, event);
  return true;
}

}  // namespace forms
