// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/changed_elsewhere.h"

#include <QMessageBox>
#include <QPushButton>

namespace forms {

// Builds a modal question from the file name and the place, waits in exec() and turns the clicked
// button into a Version. Whether bothKept is empty decides the extra sentence, the third button
// and which answer is the default.
Version AskWhichVersion(QWidget* owner, const ChangedElsewhere& changed) {
  QString text = QStringLiteral(
                     "V souboru „%1“ mezitím jiný program nebo jiný počítač změnil %2, a vaše "
                     "úprava ještě není zapsaná.\n\n"
                     "Ponechat moji: zapíše se vaše verze místo té druhé.\n"
                     "Převzít jejich: ukáže se druhá verze a vaše úprava se zahodí.")
                     .arg(changed.fileName, changed.place);
  if (!changed.bothKept.isEmpty())
    text += QStringLiteral("\nPonechat obě: %1").arg(changed.bothKept);
  QMessageBox box(QMessageBox::Question, QStringLiteral("Tamvero"), text, QMessageBox::NoButton,
                  owner);
  box.setObjectName(QStringLiteral("ChangedElsewhere"));
  QPushButton* mine = box.addButton(QStringLiteral("Ponechat moji"), QMessageBox::AcceptRole);
  mine->setObjectName(QString::fromLatin1(kKeepMineButton));
  QPushButton* theirs = box.addButton(QStringLiteral("Převzít jejich"), QMessageBox::AcceptRole);
  theirs->setObjectName(QString::fromLatin1(kTakeTheirsButton));
  QPushButton* both = nullptr;
  if (!changed.bothKept.isEmpty()) {
    both = box.addButton(QStringLiteral("Ponechat obě"), QMessageBox::AcceptRole);
    both->setObjectName(QString::fromLatin1(kKeepBothButton));
  }
  // Every button has AcceptRole, so Qt finds no escape button by itself; without setEscapeButton,
  // Esc would do nothing. The choice never falls on "theirs", which would discard the user's edit.
  QPushButton* safest = both != nullptr ? both : mine;
  box.setDefaultButton(safest);
  box.setEscapeButton(safest);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  if (box.clickedButton() == theirs) return Version::Theirs;
  if (box.clickedButton() == mine) return Version::Mine;
  // Reached by the "both" button, and also when the box ended without a recorded click; the answer
  // then equals the default.
  return both != nullptr ? Version::Both : Version::Mine;
}

}  // namespace forms
