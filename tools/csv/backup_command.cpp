// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/csv/backup_command.h"

#include <QDir>
#include <cstdio>

#include "backups/folder_backup.h"
#include "records/problem_report.h"

namespace csv {

namespace {

// Carries out the two backup subcommands of the command-line tool. Each checks the number of its
// arguments and then that the data folder exists, and only after that calls the backups code.
// Results are printed to standard output and problems are reported without a window; a wrong call
// or a missing folder gives 2, a failed backup or restore 1.
bool FolderThere(const QString& folder) {
  if (QDir(folder).exists()) return true;
  records::ReportWithoutWindow(QStringLiteral("Složka „%1“ neexistuje.").arg(folder));
  return false;
}

// Written as UTF-8 whatever the locale.
void PrintLine(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
}

}  // namespace

int BackUpFolder(const QStringList& arguments) {
  if (arguments.size() != 1) {
    records::ReportWithoutWindow(QStringLiteral("Použití: tamvero-csv backup SLOŽKA"));
    return 2;
  }
  if (!FolderThere(arguments[0])) return 2;
  const backups::BackupMade made = backups::MakeBackup(records::DataFolder(arguments[0]));
  if (made.path.isEmpty()) {
    records::ReportWithoutWindow(made.problem);
    return 1;
  }
  PrintLine(made.path);
  return 0;
}

int RestoreFolder(const QStringList& arguments) {
  if (arguments.size() != 2) {
    records::ReportWithoutWindow(QStringLiteral("Použití: tamvero-csv restore ZÁLOHA SLOŽKA"));
    return 2;
  }
  // Only the data folder, the second argument, is checked here; trouble with the backup comes back
  // as restored.reason.
  if (!FolderThere(arguments[1])) return 2;
  const backups::Restored restored =
      backups::RestoreBackup(arguments[0], records::DataFolder(arguments[1]));
  if (!restored.done) {
    records::ReportWithoutWindow(restored.reason);
    return 1;
  }
  PrintLine(QStringLiteral("Obnoveno: %1").arg(restored.files.join(QStringLiteral(", "))));
  PrintLine(QStringLiteral("Stav před obnovou: %1").arg(restored.backupOfBefore));
  return 0;
}

}  // namespace csv
