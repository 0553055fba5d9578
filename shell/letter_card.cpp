// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/letter_card.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

namespace shell {

namespace {

using forms::Align;
using forms::Border;
using forms::Kind;

// clang-format off
constexpr forms::FormLayout kForm{.name = "Pismo", .caption = "Písmena", .rect = {0, 0, 5985, 4005},
                                .back = "#C0FFFF"};

constexpr forms::ControlLayout kControls[] = {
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

// The columns whose captions list entries apart by runs of blanks: each letter column with the
// code column beside it.
using forms::HandleIn;
using forms::Label;
constexpr std::pair<forms::Handle<Label>, forms::Handle<Label>> kPairedColumns[] = {
    {HandleIn<Label>(kControls, "Label6"), HandleIn<Label>(kControls, "Label5")},
    {HandleIn<Label>(kControls, "Label7"), HandleIn<Label>(kControls, "Label8")},
    {HandleIn<Label>(kControls, "Label9"), HandleIn<Label>(kControls, "Label10")}};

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

// A letter with its code, over their line of the card: one item for a screen reader, reached by
// Tab and the arrow keys. It shows only a focus frame; the card's labels show the text.
class LetterPair : public QWidget {
 public:
  LetterPair(QWidget* parent, const QString& spoken) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(spoken);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QWidget::focusOutEvent(event);
    update();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Right)
      focusNextChild();
    else if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Left)
      focusPreviousChild();
    else
      QWidget::keyPressEvent(event);
  }
};

}  // namespace

LetterCard::LetterCard() : Form(kForm, kControls) {
  for (const auto& [letters, codes] : kPairedColumns) {
    QLabel* letterColumn = showEntries(label(letters));
    QLabel* codeColumn = showEntries(label(codes));
    addPairs(letterColumn, codeColumn);
  }
}

QLabel* LetterCard::showEntries(forms::Label& column) {
  auto* shown = qobject_cast<QLabel*>(column.widget());
  shown->setText(Entries(column.caption()).join(u'\n'));
  return shown;
}

// Line i of a letter column and line i of the code column beside it are one pair.
void LetterCard::addPairs(QLabel* letters, QLabel* codes) {
  const QStringList letter = letters->text().split(u'\n');
  const QStringList code = codes->text().split(u'\n');
  const int line = letters->fontMetrics().lineSpacing();
  for (qsizetype i = 0; i < std::min(letter.size(), code.size()); ++i) {
    auto* pair = new LetterPair(
        clientArea(), QStringLiteral("%1, %2").arg(letter[i].trimmed(), code[i].trimmed()));
    pair->setObjectName(QStringLiteral("Pair%1").arg(++pairs_));
    pair->setGeometry(letters->x(), letters->y() + int(i) * line,
                      codes->geometry().right() - letters->x() + 1, line);
  }
}

void LetterCard::Form_Load() {
  centerOnScreen();
}

}  // namespace shell
