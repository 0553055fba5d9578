// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/unwritten_changes.h"

#include <QMessageBox>
#include <QPushButton>

namespace forms {

// Builds a modal warning with two buttons, blocks in exec() until it is answered, and returns true
// only when the clicked button is the destructive one.
bool GiveUpUnwrittenChanges(QWidget* owner, const QString& changes, const QString& fileName) {
  // The two-argument arg() fills both places in one pass, so a "%2" inside `changes` stays as it
  // is.
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Tamvero"),
                  QStringLiteral("Změny %1 se nepodařilo zapsat do souboru „%2“.\n\n"
                                 "Okno může zůstat otevřené, abyste zápis zkusili znovu, "
                                 "nebo se zavře a tyto změny se zahodí.")
                      .arg(changes, fileName),
                  QMessageBox::NoButton, owner);
  box.setObjectName(QStringLiteral("UnwrittenChanges"));
  QPushButton* keep = box.addButton(QStringLiteral("Nechat otevřené"), QMessageBox::RejectRole);
  keep->setObjectName(QString::fromLatin1(kKeepOpenButton));
  QPushButton* giveUp =
      box.addButton(QStringLiteral("Zavřít a změny zahodit"), QMessageBox::DestructiveRole);
  giveUp->setObjectName(QString::fromLatin1(kGiveUpButton));
  box.setDefaultButton(keep);
  // Closing the box by its frame also counts as choosing `keep`.
  box.setEscapeButton(keep);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  return box.clickedButton() == giveUp;
}

}  // namespace forms
