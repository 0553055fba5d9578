// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The style of the program's windows: the platform's own, but for the arrows of a menu bar's
// button for the menus that do not fit, which it draws itself. Qt reads its own arrows from
// picture files by asking every image plugin which one can read them, and so loads all of them
// (Qt's SVG module among them) as soon as the first window with a menu bar is built.

#include <QProxyStyle>

namespace forms {

class ProgramStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace forms
