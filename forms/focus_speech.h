// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is to say when something changes under the focus: a page turned, a search
// hit shown. A screen reader speaks a control's description with its name when the control takes
// the focus, and a change of the description alone is not spoken; so the text becomes the
// description of the control that has the focus, and when that control has it already, the focus
// is given to it again once the window has settled. The text stays until the focus leaves the
// control, so that it is said once and not at every later visit.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

namespace forms {

class FocusSpeech : public QObject {
  Q_OBJECT

 public:
  // How long after the change the focus is given again: the events of a page that has just been
  // filled have reached the screen reader by then, and it no longer drops the focus among them.
  static constexpr int kSettleMs = 300;
  // How long the focus rests on the plain area before it goes back: a screen reader that finds
  // both changes waiting at once passes over the first, and so would not speak the second.
  static constexpr int kRestMs = 150;

  // `window` is the window whose focused control speaks; `resting` a control of it that can hold
  // the focus for a moment without a word (a plain area).
  FocusSpeech(QWidget* window, QWidget* resting);

  // Says `text` with the control that has the window's focus, or that will have it when the
  // window is shown.
  void say(const QString& text);
  // Says `text` with `control`, which takes the focus.
  void sayAt(QWidget* control, const QString& text);

  // Takes back what is still waiting to be said: it no longer holds.
  void forget();

 private:
  // Lets the tests read what waits to be said, and by which control.
  friend struct FocusSpeechProbe;

  void describe(QWidget* control, const QString& text);
  void focusChanged(QWidget* old, QWidget* now);
  void settle();
  void giveBack();
  bool eventFilter(QObject* watched, QEvent* event) override;
  QWidget* focusTarget() const;

  QWidget* window_;
  QWidget* resting_;
  QPointer<QWidget> speaker_;
  QPointer<QWidget> handOver_;
  QPointer<QWidget> justFocused_;  // took the focus in the event that is running  // takes the keys
                                   // that still reach the plain area
  QString text_;
  bool heard_ = false;  // the speaker took the focus after it got the text
  bool refocusing_ = false;
  QTimer settle_;
  QTimer rest_;
};

}  // namespace forms
