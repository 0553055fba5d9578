#pragma once
// The fonts the windows name, mapped to fonts installed on Linux.

#include <QFont>
#include <QString>

#include "forms/form_layout.h"

namespace forms {

// "MS Sans Serif" is shown in DejaVu Sans, whose blanks and letters are wide enough that header
// lines spaced out with blanks meet their columns; "Courier New" in Liberation Mono (the same
// widths); "Symbol" in DejaVu Serif. Sizes are points at 96 dots per inch.
QFont MakeFont(const FontChoice& choice);
// The font of every control without a font of its own: DejaVu Sans at 8.25 points.
QFont DefaultControlFont();

bool IsSymbolFont(const FontChoice& choice);
// What a caption in the Symbol font shows: the Greek letter each Latin letter stands for
// ("a" α, "b" β, "g" γ, "d" δ, "e" ε, "f" φ, ...).
QString SymbolText(const QString& latin);

}  // namespace forms
