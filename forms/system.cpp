// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/system.h"

#include <QDate>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <algorithm>

#include "forms/twips.h"

namespace forms {

namespace {

// The computer itself, asked when no stand-in is set.
class RealSystem : public System {};

// Not owned: whoever sets it must keep it alive until setInstance is called with another object or
// nullptr.
System* standIn = nullptr;

}  // namespace

// The static calls go through instance() to the virtual method of the same name, so a subclass
// that overrides only one of them leaves the others asking the computer.
std::chrono::year_month_day System::Today() {
  return instance().today();
}

records::ScreenSize System::ScreenSizeTwips() {
  return instance().screenSizeTwips();
}

int System::Cores() {
  return instance().cores();
}

int System::cores() const {
  // Keeps the count at 1 or more, so callers can divide work by it.
  return std::max(1, QThread::idealThreadCount());
}

std::chrono::year_month_day System::today() const {
  const QDate local = QDate::currentDate();
  // QDate gives signed numbers, while the chrono month and day take unsigned ones.
  return std::chrono::year{local.year()} / std::chrono::month{unsigned(local.month())} /
         std::chrono::day{unsigned(local.day())};
}

records::ScreenSize System::screenSizeTwips() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen there is no geometry to read.
  if (screen == nullptr) return {};
  const QRect geometry = screen->geometry();
  return {ToTwips(geometry.width()), ToTwips(geometry.height())};
}

void System::setInstance(System* system) {
  standIn = system;
}

const System& System::instance() {
  static const RealSystem real;
  if (standIn != nullptr) return *standIn;
  return real;
}

}  // namespace forms
