// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/csv/history_command.h"

#include <QDir>
#include <QTimeZone>
#include <cerrno>

#include "records/catalogue_schema.h"
#include "records/catalogues.h"
#include "records/folder_lock.h"
#include "records/page_undo.h"
#include "records/problem_report.h"
#include "tools/csv/csv_rows.h"

namespace csv {

namespace {

// Lists the page changes recorded for a data folder as CSV, and puts one of them back. Both
// commands check their arguments first and then that the folder exists, and return 2 when either
// check fails. The undo then takes the folder's lock, looks the change up by the number that the
// listing shows in its first column, opens the changed file with the record length of its schema,
// and hands both to records::UndoPageChange, whose result decides the exit code.
bool FolderThere(const QString& folder) {
  if (QDir(folder).exists()) return true;
  records::ReportWithoutWindow(QStringLiteral("Složka „%1“ neexistuje.").arg(folder));
  return false;
}

}  // namespace

int ListHistory(const QStringList& arguments, FILE* out) {
  if (arguments.size() != 1) {
    records::ReportWithoutWindow(QStringLiteral("Použití: tamvero-csv history SLOŽKA"));
    return 2;
  }
  if (!FolderThere(arguments[0])) return 2;
  const records::DataFolder folder(arguments[0]);
  const records::PageHistory history = records::ReadPageHistory(folder);
  // What went wrong in reading the history is reported but does not change the exit code: the
  // changes that were read are still listed.
  for (const QString& problem : history.problems) records::ReportWithoutWindow(problem);
  const records::SectionNames sections = records::ReadSectionNames(folder);
  QByteArray lines =
      CsvLine({QStringLiteral("Číslo"), QStringLiteral("Čas"), QStringLiteral("Katalog"),
               QStringLiteral("Soubor"), QStringLiteral("Strana"), QStringLiteral("Obrazovka"),
               QStringLiteral("Předtím"), QStringLiteral("Potom")});
  for (const records::PageChange& change : history.changes) {
    // Section numbers count from 1, so section 3 takes sections[2]. With 0, or when the section's
    // name is empty, the row shows the name from CatalogueNameOf instead.
    int section = 0;
    records::SchemaOfFile(change.fileName, &section);
    const QString name = section > 0 && !sections[size_t(section - 1)].isEmpty()
                             ? sections[size_t(section - 1)]
                             : records::CatalogueNameOf(change.fileName);
    const records::ChangeTexts texts = records::TextsOfChange(change);
    lines += CsvLine({QString::number(change.id), change.time.toLocalTime().toString(Qt::ISODate),
                      name, change.fileName, QString::number(change.page), change.screen,
                      texts.before, texts.after});
  }
  std::fwrite(lines.constData(), 1, size_t(lines.size()), out);
  // The stream may still hold the rows in its buffer, so a failure such as a full disk can show
  // only at the flush. errno is read at once, before another call can change it.
  if (std::fflush(out) != 0) {
    records::ReportWithoutWindow(
        QStringLiteral("Výsledek nelze zapsat (%1).").arg(records::FileStatus::Reason(errno)));
    return 2;
  }
  return 0;
}

int UndoChange(const QStringList& arguments) {
  bool number = false;
  // With a wrong count of arguments `number` stays false; toLongLong leaves it false for "12x" or
  // a number beyond 64 bits. Zero and negative numbers are refused as well.
  const qint64 id = arguments.size() == 2 ? arguments[1].toLongLong(&number) : 0;
  if (!number || id < 1) {
    records::ReportWithoutWindow(QStringLiteral("Použití: tamvero-csv undo SLOŽKA ČÍSLO"));
    return 2;
  }
  if (!FolderThere(arguments[0])) return 2;
  const records::DataFolder folder(arguments[0]);
  // A running program would write its own copy of the page over the one put back.
  records::FolderLock lock;
  if (const QString held = records::HoldFolderForChange(lock, folder.path()); !held.isEmpty()) {
    records::ReportWithoutWindow(held + QStringLiteral(" Nevrátil jsem nic."));
    return 1;
  }
  const std::optional<records::PageChange> change = records::FindPageChange(folder, id);
  if (!change) {
    records::ReportWithoutWindow(QStringLiteral("Historie změn složky „%1“ nemá změnu číslo %2.")
                                     .arg(folder.path())
                                     .arg(id));
    return 1;
  }
  // The schema is needed for more than the check: its fixed record length tells RecordFile how the
  // file is divided.
  const records::CatalogueSchema* schema = records::SchemaOfFile(change->fileName);
  if (schema == nullptr) {
    records::ReportWithoutWindow(
        QStringLiteral("Změna číslo %1 patří souboru „%2“, který není katalogem.")
            .arg(id)
            .arg(change->fileName));
    return 1;
  }
  records::RecordFile file(folder, change->fileName, records::FixedRecord(*schema).length());
  const records::UndoOutcome outcome =
      records::UndoPageChange(file, *change, QStringLiteral("tamvero-csv undo"));
  file.CloseRecordFile();
  switch (outcome.result) {
    case records::UndoOutcome::Result::Undone:
      std::printf("%s\n", QStringLiteral("%1, strana %2: vrácena, jak byla před změnou číslo %3.")
                              .arg(change->fileName)
                              .arg(change->page)
                              .arg(id)
                              .toUtf8()
                              .constData());
      return 0;
    case records::UndoOutcome::Result::ChangedSince:
      records::ReportWithoutWindow(
          QStringLiteral("%1, strana %2 se od změny číslo %3 znovu změnila; nevrátil jsem nic. "
                         "Vraťte nejdřív novější změny té strany.")
              .arg(change->fileName)
              .arg(change->page)
              .arg(id));
      return 1;
    case records::UndoOutcome::Result::Failed:
      records::ReportWithoutWindow(outcome.status.message());
      return 1;
  }
  // Reached only by a result outside the three cases above; it counts as a refusal, so it cannot
  // pass for an undo that worked.
  return 1;
}

}  // namespace csv
