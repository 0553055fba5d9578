// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/screen.h"

#include <QGuiApplication>
#include <QScreen>

#include "forms/twips.h"

namespace forms {

namespace {
// Holds the size that stands in for the real screen while its width is above zero; the height is
// not tested. Otherwise the primary screen is asked anew at each call.
records::ScreenSize g_override;
}

records::ScreenSize ScreenSizeTwips() {
  if (g_override.widthTwips > 0) return g_override;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QRect geometry = screen->geometry();
  return {ToTwips(geometry.width()), ToTwips(geometry.height())};
}

void SetScreenSizeTwips(records::ScreenSize size) {
  g_override = size;
}

}  // namespace forms
