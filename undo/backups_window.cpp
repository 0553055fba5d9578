// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo/backups_window.h"

#include <QDesktopServices>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QTableWidget>
#include <QUrl>

#include "forms/message_box.h"
#include "forms/problem_report.h"
#include "records/catalogue_schema.h"
#include "records/catalogues.h"
#include "screens/desk.h"
#include "undo/choice_list.h"
#include "undo/page_screens.h"

namespace undo {

namespace {

using forms::Kind;

// clang-format off
constexpr forms::FormLayout kForm{.name = "Zalohy", .caption = "Zálohy", .rect = {0, 0, 10800, 6600},
                                  .back = "#F0F8FF", .maxButton = false, .icon = ":/tamvero/tamvero-icon.svg"};

// Both labels start without a caption; reload() fills them with the folder and with the problems
// of reading. The list is no control of this table, as the constructor makes it.
constexpr forms::ControlLayout kControls[] = {
  {.kind = Kind::Label,         .name = "Label1",   .rect = {240, 240, 10320, 285}, .back = "#F0F8FF", .fore = "#000080"},
  {.kind = Kind::Label,         .name = "Label2",   .rect = {240, 5820, 6000, 285}, .back = "#F0F8FF", .fore = "#400000"},
  {.kind = Kind::CommandButton, .name = "Command2", .rect = {6600, 5700, 2160, 495}, .caption = "Otevřít složku", .accessibleName = "Otevřít složku záloh"},
  {.kind = Kind::CommandButton, .name = "Command1", .rect = {8880, 5700, 1680, 495}, .caption = "Obnovit", .accessibleName = "Obnovit vybranou zálohu"},
};

// Only the buttons stand here; the constructor puts the list in front of them.
constexpr auto kTabOrder = forms::TabOrderIn(kControls, {"Command1", "Command2"});
// clang-format on

// Where the backups are.
constexpr auto kFolder = forms::HandleIn<forms::Label>(kControls, "Label1");
// What could not be read.
constexpr auto kProblems = forms::HandleIn<forms::Label>(kControls, "Label2");
constexpr auto kRestore = forms::HandleIn<forms::CommandButton>(kControls, "Command1");
constexpr auto kOpenFolder = forms::HandleIn<forms::CommandButton>(kControls, "Command2");

// In twips like the controls: the list ends at 600 + 4980 = 5580, just above the buttons, which
// begin at 5700.
constexpr forms::TwipRect kList{240, 600, 10320, 4980};

// "Beletrie 12, Videokazety 3": the catalogues' pages, under the names the desk gives them.
QString PagesText(const backups::BackupInfo& backup,
                  const std::vector<records::CatalogueInfo>& catalogues) {
  // Follows the order of the backup's own pages. A file that belongs to none of the given
  // catalogues is passed over, so the text may be empty.
  QStringList parts;
  for (const auto& [file, pages] : backup.pages)
    for (const records::CatalogueInfo& catalogue : catalogues)
      if (catalogue.fileName == file)
        parts << QStringLiteral("%1 %2").arg(catalogue.name).arg(pages);
  return parts.join(QStringLiteral(", "));
}

}  // namespace

BackupsWindow::BackupsWindow(screens::Desk& desk)
    : Form(kForm, kControls, {}, kTabOrder),
      desk_(desk),
      files_(desk.files()),
      list_(NewChoiceList(
          clientArea(), QStringLiteral("Zálohy složky"),
          {QStringLiteral("Kdy"), QStringLiteral("Velikost"), QStringLiteral("Stran v katalozích")},
          {140, 80}, kList)) {
  // Puts the restoring button right after the list, so Tab goes from the list to "Obnovit" and on
  // to "Otevřít složku".
  QWidget::setTabOrder(list_, button(kRestore).widget());
  button(kRestore).onClick = [this] { Command1_Click(); };
  button(kOpenFolder).onClick = [this] { Command2_Click(); };
}

// The rows are filled before the list gets the focus, so the arrow keys work at once from the
// selected first row.
void BackupsWindow::Form_Load() {
  centerOnScreen();
  reload();
  list_->setFocus();
}

// Reads the backups anew and rebuilds the rows from them. Row i shows backups_[i], which
// Command1_Click() relies on, so the two must only change together.
void BackupsWindow::reload() {
  QStringList problems;
  backups_ = backups::ListBackups(files_.folder(), problems);
  label(kFolder).setCaption(
      QStringLiteral("Zálohy v „%1“")
          .arg(QDir::toNativeSeparators(backups::BackupFolderOf(files_.folder()))));
  label(kProblems).setCaption(problems.join(u' '));
  // Drops the old rows, since AddRow() only appends.
  list_->setRowCount(0);
  const QLocale czech(QLocale::Czech);
  const std::vector<records::CatalogueInfo> catalogues = desk_.catalogues();
  for (const backups::BackupInfo& backup : backups_) {
    AddRow(*list_, {backup.time.toString(QStringLiteral("d. M. yyyy H:mm:ss")),
                    czech.formattedDataSize(backup.bytes), PagesText(backup, catalogues)});
  }
  // Selecting a row makes it the current one too, so the button has a backup to work on without a
  // click in the list.
  if (!backups_.empty()) list_->selectRow(0);
  button(kRestore).widget()->setEnabled(!backups_.empty());
}

// Every check and the question come before the first change, so each early return leaves the
// folder as it was.
void BackupsWindow::Command1_Click() {
  const int row = list_->currentRow();
  // currentRow() is -1 when no row is current.
  if (row < 0 || row >= int(backups_.size())) return;
  // A copy, independent of backups_, which reload() replaces.
  const backups::BackupInfo backup = backups_[size_t(row)];
  // An open screen would go on showing pages from before the restore, so the catalogue windows
  // must be closed first.
  if (AnyScreenOpen(desk_)) {
    forms::ReportProblem(this,
                         QStringLiteral("Zálohu lze obnovit, až budou zavřena okna katalogů."));
    return;
  }
  QString problem;
  // Worked out before the question because the question lists these changes.
  const QStringList changes = backups::WhatRestoreChanges(backup.path, files_.folder(), problem);
  if (!problem.isEmpty()) {
    forms::ReportProblem(this, problem);
    return;
  }
  const QString question =
      QStringLiteral(
          "Obnovit zálohu z %1?\n\nZmění se:\n%2\n\nCo je ve složce teď, se nejdřív "
          "uloží do nové zálohy.")
          .arg(backup.time.toString(QStringLiteral("d. M. yyyy H:mm:ss")),
               changes.join(QLatin1Char('\n')));
  // Closing the box without an answer counts as a refusal.
  if (QMessageBox::question(this, QStringLiteral("Zálohy"), question) != QMessageBox::Yes) return;
  // The files of the folder are taken again from their new bytes at the next opening.
  for (const records::CatalogueSchema* schema : records::kAllCatalogues)
    for (const char* file : schema->files)
      if (records::RecordFile* open = RecordFileOf(files_, QString::fromUtf8(file)))
        open->CloseRecordFile();
  // Runs only after the record files are closed, so that none of them stays open on bytes that are
  // being replaced.
  const backups::Restored restored = backups::RestoreBackup(backup.path, files_.folder());
  if (!restored.done) {
    forms::ReportProblem(this, restored.reason);
  } else {
    forms::MsgBox(this,
                  QStringLiteral("Obnoveno: %1.\nStav před obnovou je v záloze „%2“.")
                      .arg(restored.files.join(QStringLiteral(", ")), restored.backupOfBefore),
                  QStringLiteral("Zálohy"));
  }
  // Done after a failure too, so the list shows the backups as they now are, including the one
  // made of the state before.
  reload();
}

void BackupsWindow::Command2_Click() {
  QDesktopServices::openUrl(QUrl::fromLocalFile(backups::BackupFolderOf(files_.folder())));
}

}  // namespace undo
