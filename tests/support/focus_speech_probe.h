// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a test reads of a window's speech: the text that waits to be said and the control that is
// to say it.

#include <QString>
#include <QWidget>

#include "forms/focus_speech.h"

namespace forms {

struct FocusSpeechProbe {
  // Empty when nothing waits to be said.
  static QString pending(const FocusSpeech& speech) {
    return speech.speaker_ != nullptr ? speech.text_ : QString();
  }
  static QWidget* speaker(const FocusSpeech& speech) { return speech.speaker_; }
};

}  // namespace forms
