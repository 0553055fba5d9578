// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/pismo.h"

#include <QLabel>
#include <QRegularExpression>

namespace shell {

namespace {

using forms::Align;
using forms::Border;
using forms::Kind;

// clang-format off
constexpr forms::FormLayout kForm{.name = "Pismo", .caption = "Písmena", .rect = {0, 0, 5985, 4005},
                                .back = "#C0FFFF"};

const forms::ControlLayout kControls[] = {
  {.kind = Kind::Label, .name = "Label1", .rect = {360, 120, 5535, 615}, .caption = "Čeština má mnoho zajímavých písmen a na počítači je můžeme psát takto :     -   zmáčkneme Alt a zároveň napíšeme číslo na numerické klávesnici.",
   .back = "#C0FFFF"},
  {.kind = Kind::Label, .name = "Label2", .rect = {360, 840, 1815, 255},  .caption = "Velká písmena", .back = "#E0E0E0", .align = Align::Center, .border = Border::Single},
  {.kind = Kind::Label, .name = "Label3", .rect = {2160, 840, 1815, 255}, .caption = "Malá písmena",  .back = "#E0E0E0", .align = Align::Center, .border = Border::Single},
  {.kind = Kind::Label, .name = "Label4", .rect = {3960, 840, 1695, 255}, .caption = "Symboly",       .back = "#E0E0E0", .align = Align::Center, .border = Border::Single},
  {.kind = Kind::Label, .name = "Label6", .rect = {600, 1200, 375, 2415}, .caption = " Č     Ď    Ň    Ř    Š     Ť     Ž     Á     Ä     Ö    Ü",
   .back = "#FFFFE0"},
  {.kind = Kind::Label, .name = "Label5", .rect = {960, 1200, 975, 2415}, .caption = " Alt + 0200  Alt + 0207  Alt + 0210  Alt + 0216  Alt + 0138  Alt + 0141  Alt + 0142  Alt + 0193  Alt + 0196  Alt + 0214  Alt + 0220",
   .back = "#FFC0C0"},
  {.kind = Kind::Label, .name = "Label7", .rect = {2400, 1200, 375, 2415}, .caption = " ď    ť     ň     ó     ä     ë     ö     ü",
   .back = "#FFFFE0"},
  {.kind = Kind::Label, .name = "Label8", .rect = {2760, 1200, 975, 2415}, .caption = " Alt + 0239  Alt + 0157  Alt + 0242  Alt + 0243  Alt + 0228  Alt + 0235  Alt + 0246  Alt + 0252",
   .back = "#FFC0C0"},
  {.kind = Kind::Label, .name = "Label9", .rect = {4200, 1200, 375, 2415}, .caption = " ±     µ     ‰    †",
   .back = "#FFFFE0"},
  {.kind = Kind::Label, .name = "Label10", .rect = {4560, 1200, 975, 2415}, .caption = " Alt + 0177  Alt + 0181  Alt + 0137  Alt + 0134",
   .back = "#FFC0C0"},
};
// clang-format on

// The columns whose captions list entries apart by runs of blanks.
const char* const kColumns[] = {"Label6", "Label5", "Label7", "Label8", "Label9", "Label10"};

// A column's entries (a letter, or "Alt +" with a code) are two or more blanks apart; the blanks
// are so many that the narrow label's word wrapping gives each entry a line of its own. The card
// puts each entry on its own line itself, so that a letter stands beside its code whatever the
// widths of the font.
QStringList Entries(const QString& caption) {
  static const QRegularExpression kGap(QStringLiteral(" {2,}"));
  QStringList entries = caption.trimmed().split(kGap);
  for (QString& entry : entries) entry.prepend(u' ');
  return entries;
}

}  // namespace

Pismo::Pismo() : Form(kForm, kControls) {
  for (const char* name : kColumns) {
    auto* shown = qobject_cast<QLabel*>(label(QString::fromLatin1(name)).widget());
    shown->setText(Entries(label(QString::fromLatin1(name)).caption()).join(u'\n'));
  }
}

QStringList Pismo::shownLines(const QString& name) const {
  return qobject_cast<QLabel*>(label(name).widget())->text().split(u'\n');
}

void Pismo::Form_Load() {
  centerOnScreen();
}

}  // namespace shell
