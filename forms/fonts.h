// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fonts the windows name, mapped to fonts installed on Linux.

#include <QFont>
#include <QString>

#include "forms/form_layout.h"

namespace forms {

// "MS Sans Serif" (and the default font of controls) is shown in two stand-ins. Text boxes and
// buttons get Liberation Sans, whose letters are as narrow as the old font's, so that a field's
// full width of text fits its box. Labels get DejaVu Sans, whose blanks are as wide as the old
// font's, so that header lines spaced out with blanks meet their columns. "Courier New" is
// shown in Liberation Mono (the same widths), "Symbol" in DejaVu Serif. Sizes are points at 96
// dots per inch.
QFont MakeFont(const FontChoice& choice, Kind kind = Kind::TextBox);
// The font of every control of this kind without a font of its own: 8.25 points.
QFont DefaultControlFont(Kind kind = Kind::TextBox);

bool IsSymbolFont(const FontChoice& choice);
// What a caption in the Symbol font shows: the Greek letter each Latin letter stands for
// ("a" α, "b" β, "g" γ, "d" δ, "e" ε, "f" φ, ...).
QString SymbolText(const QString& latin);

}  // namespace forms
