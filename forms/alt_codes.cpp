// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/alt_codes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStringDecoder>
#include <QWidget>
#include <array>

#include "records/codepage.h"

namespace forms {

namespace {

// The DOS code page, taken once from the converter of the system's ICU. A byte it cannot
// decode holds no character.
const std::array<QChar, 256>& DosCharacters() {
  static const std::array<QChar, 256> characters = [] {
    std::array<QChar, 256> table{};
    for (int b = 0; b < 256; ++b) {
      QStringDecoder decoder("IBM852");
      const QString decoded = decoder(QByteArray(1, char(b)));
      if (!decoder.hasError() && decoded.size() == 1) table[b] = decoded[0];
    }
    return table;
  }();
  return characters;
}

// The keypad digit a key stands for, or -1. With Num Lock off the keypad sends the cursor keys.
int KeypadDigit(const QKeyEvent& key) {
  if (!(key.modifiers() & Qt::KeypadModifier)) return -1;
  if (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9) return key.key() - Qt::Key_0;
  static constexpr int kWithoutNumLock[] = {
      Qt::Key_Insert, Qt::Key_End,   Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Left,
      Qt::Key_Clear,  Qt::Key_Right, Qt::Key_Home, Qt::Key_Up,       Qt::Key_PageUp};
  for (int digit = 0; digit < 10; ++digit)
    if (key.key() == kWithoutNumLock[digit]) return digit;
  return -1;
}

// Shift, Ctrl and the lock keys change no code on their own.
bool IsModifierOrLock(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_NumLock:
    case Qt::Key_CapsLock:
    case Qt::Key_ScrollLock:
      return true;
    default:
      return false;
  }
}

bool OnlyAlt(const QKeyEvent& key) {
  return (key.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

class AltCodeFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
      return false;
    // A key reaches the window first and then its focused control; the control is the one.
    if (!watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Alt) return altKey(*key, static_cast<QWidget*>(watched));
    const int digit = altHeld_ && OnlyAlt(*key) ? KeypadDigit(*key) : -1;
    if (digit >= 0) {
      // A digit of the code is neither the control's nor a shortcut's.
      if (type == QEvent::KeyPress && !key->isAutoRepeat()) digits_ += QChar(u'0' + digit);
      key->accept();
      return true;
    }
    // Any other key ends the code and stays what it was: an access key with Alt is taken as a
    // shortcut and never arrives as a key press, so its shortcut check counts too.
    if (type != QEvent::KeyRelease && !key->isAutoRepeat() && !IsModifierOrLock(key->key())) {
      digits_.clear();
      altHeld_ = altHeld_ && (key->modifiers() & Qt::AltModifier);
    }
    return false;
  }

 private:
  bool altKey(const QKeyEvent& key, QWidget* receiver) {
    if (key.type() == QEvent::ShortcutOverride || key.isAutoRepeat()) return false;
    if (key.type() == QEvent::KeyPress) {
      altHeld_ = true;
      digits_.clear();
      return false;
    }
    altHeld_ = false;
    if (digits_.isEmpty()) return false;
    const QChar character = CharacterOfAltCode(digits_);
    digits_.clear();
    if (!character.isNull()) TypeCharacter(receiver, character);
    return false;
  }

  // Delivers the character as the key that types it, so the control takes it (or refuses it)
  // as it takes any typed character.
  static void TypeCharacter(QWidget* receiver, QChar character) {
    QPointer<QWidget> target(receiver);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QCoreApplication::sendEvent(target, &press);
    if (!target) return;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QCoreApplication::sendEvent(target, &release);
  }

  bool altHeld_ = false;
  QString digits_;
};

}  // namespace

QChar CharacterOfAltCode(QStringView digits) {
  if (digits.isEmpty() || digits.size() > 4) return {};
  const int code = digits.toInt();
  if (code > 255) return {};
  const QChar character = digits[0] == u'0' ? records::CharacterOfByte(uchar(code))
                                            : DosCharacters()[std::size_t(code)];
  if (character == QChar::ReplacementCharacter || !character.isPrint()) return {};
  return character;
}

void InstallAltCodes() {
  static QPointer<AltCodeFilter> installed;
  if (installed || QCoreApplication::instance() == nullptr) return;
  installed = new AltCodeFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(installed);
}

}  // namespace forms
