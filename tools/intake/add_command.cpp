// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/intake/add_command.h"

#include <QDir>
#include <QFileInfo>

#include "records/catalogue_files.h"
#include "records/data_folder.h"
#include "records/problem_report.h"
#include "tools/csv/csv_rows.h"
#include "tools/intake/intake.h"

namespace intake {

namespace {

// Turns a command line into an addition to the catalogues: options are gathered into Choices, and
// the two remaining arguments are the source and the data folder. PreviewIntake() reads the source
// first, and what it finds is printed as notes before anything is written. AddIntake() then goes
// through the source again with the same files and choices, and either writes the records or, in a
// dry run, hands each placed row to a callback that prints it as CSV. A wrong command line ends
// with 2 before the source is opened; a later refusal ends with 1.
const char kUsage[] =
    "Použití: tamvero-csv add ZDROJ SLOŽKA [--to KATALOG] [--map SLOUPEC=POLE]…\n"
    "         [--cut | --leave-out] [--replace] [--keep-duplicates] [--dry-run]";

// The text goes through "%s", so a percent sign in a title is not taken for a conversion.
void Print(FILE* out, const QString& line) {
  std::fprintf(out, "%s\n", line.toUtf8().constData());
}

}  // namespace

int AddCommand(const QStringList& arguments, FILE* out) {
  Choices choices;
  QStringList rest;
  bool dryRun = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("--to") || argument == QLatin1String("--map")) {
      if (i + 1 >= arguments.size()) {
        records::ReportWithoutWindow(QString::fromUtf8(kUsage));
        return 2;
      }
      // Whatever follows is taken as the value, even another option: "--to --cut" looks for a
      // catalogue named "--cut" and is refused.
      const QString value = arguments[++i];
      if (argument == QLatin1String("--to")) {
        // The name is compared in lower case, so "KNIHO3" means section 3. With several --to
        // options the last one counts.
        if (!TargetNamed(value, choices.target)) {
          records::ReportWithoutWindow(
              QStringLiteral("Katalog „%1“ neznám (kniho1 … kniho5, video, audio, cd, disk, pujc).")
                  .arg(value));
          return 2;
        }
      } else {
        const qsizetype equals = value.indexOf(u'=');
        // Splits at the first "=", and a missing or empty column name is refused. An empty field
        // is allowed: "ISBN=" leaves that column out. When a column is mapped twice, the later
        // pair wins in the walk's prepare().
        if (equals <= 0) {
          records::ReportWithoutWindow(
              QStringLiteral("Za --map patří SLOUPEC=POLE, ne „%1“.").arg(value));
          return 2;
        }
        choices.map.emplace_back(value.left(equals), value.mid(equals + 1));
      }
    } else if (argument == QLatin1String("--cut") || argument == QLatin1String("--leave-out")) {
      // The same option given twice is accepted; Refuse is treated as no choice made yet.
      const Choices::TooLong tooLong =
          argument == QLatin1String("--cut") ? Choices::TooLong::Cut : Choices::TooLong::LeaveOut;
      // The texts too long are either cut or their rows left out, not both.
      if (choices.tooLong != Choices::TooLong::Refuse && choices.tooLong != tooLong) {
        records::ReportWithoutWindow(QString::fromUtf8(kUsage));
        return 2;
      }
      choices.tooLong = tooLong;
    } else if (argument == QLatin1String("--replace")) {
      choices.replace = true;
    } else if (argument == QLatin1String("--keep-duplicates")) {
      choices.keepDuplicates = true;
    } else if (argument == QLatin1String("--dry-run")) {
      dryRun = true;
    } else if (argument.startsWith(QLatin1String("--"))) {
      // Reached after the known options, so a misspelt one is refused and not taken for a path. A
      // file whose name starts with "--" can be given as "./--name".
      records::ReportWithoutWindow(QString::fromUtf8(kUsage));
      return 2;
    } else {
      rest << argument;
    }
  }
  if (rest.size() != 2) {
    records::ReportWithoutWindow(QString::fromUtf8(kUsage));
    return 2;
  }
  const QString& sourcePath = rest[0];
  // Checked before CatalogueFiles is built for the folder. The command line itself is well formed
  // here, hence 1 and not 2.
  if (!QFileInfo(rest[1]).isDir()) {
    records::ReportWithoutWindow(QStringLiteral("Složka „%1“ není.").arg(rest[1]));
    return 1;
  }
  QString problem;
  std::unique_ptr<Source> source = OpenSource(sourcePath, problem);
  if (!source) {
    records::ReportWithoutWindow(problem);
    return 1;
  }
  records::CatalogueFiles files{records::DataFolder(rest[1])};
  const Preview preview = PreviewIntake(*source, files, choices);
  // A problem means that the columns could not be mapped or the source not read, so the rest of
  // the preview is incomplete and no notes are printed from it.
  if (!preview.problem.isEmpty()) {
    records::ReportWithoutWindow(preview.problem);
    return 1;
  }
  // A dry run gives only the new rows on standard output; what it would say goes to the error.
  FILE* notes = dryRun ? stderr : out;
  QStringList notTaken;
  for (const Column& column : preview.columns) {
    // The medium has no field, but it chooses between the CD and the cassette catalogue, so it
    // counts as used.
    bool taken = column.meaning == Meaning::Medium;
    const bool ofLoans = column.meaning == Meaning::Place ||
                         column.meaning == Meaning::BorrowedOn ||
                         column.meaning == Meaning::ReturnBy;
    bool anyLoan = false;
    for (const Addition& addition : preview.additions) {
      // One catalogue with a field for the column is enough: an author column is taken if some
      // rows go to the cassettes, even when others go to the diskettes.
      taken = taken || FieldFor(*addition.target.schema, column.meaning) != nullptr;
      anyLoan = anyLoan || addition.target.schema->kind == records::CatalogueKind::Lending;
    }
    // Loan columns are passed over in silence when the source brings no loans. A column known but
    // kept nowhere, such as a rating, is named.
    if (!taken && !(ofLoans && !anyLoan)) notTaken << QStringLiteral("„%1“").arg(column.name);
  }
  if (!notTaken.isEmpty())
    Print(notes,
          QStringLiteral("Nepřevezmou se sloupce %1.").arg(notTaken.join(QStringLiteral(", "))));
  // Page 0 marks a row that is left out. With --cut such rows are skipped here, as nothing of
  // theirs was cut; otherwise every note is shown, with the place text for a row left out and no
  // ending for one that causes a refusal.
  for (const TextNote& note : preview.tooLong)
    if (note.page > 0 || !preview.cut)
      Print(notes, QStringLiteral("Řádek %1, %2: „%3“ je delší než pole%4")
                       .arg(note.line)
                       .arg(note.field, note.text,
                            preview.cut ? QStringLiteral(", zkráceno na „%1“ (%2)")
                                              .arg(note.written, PlaceText(note))
                            : note.page == 0 ? QStringLiteral(", %1").arg(PlaceText(note))
                                             : QString()));
  for (const TextNote& note : preview.unencodable)
    Print(notes, QStringLiteral("Řádek %1, %2: „%3“ má znaky, které Windows-1250 neumí%4")
                     .arg(note.line)
                     .arg(note.field, note.text,
                          preview.replaced ? QStringLiteral(", nahrazeno: „%1“").arg(note.written)
                                           : QString()));
  for (const Duplicate& duplicate : preview.duplicates)
    Print(notes, QStringLiteral("Řádek %1: %2%3")
                     .arg(duplicate.line)
                     .arg(DuplicateText(duplicate), choices.keepDuplicates
                                                        ? QStringLiteral(", přidá se i tak")
                                                        : QStringLiteral(", vynechává se")));
  // Asked after the notes, so that the user has already seen which rows stand behind the refusal.
  if (const QString why = preview.refusal(); !why.isEmpty()) {
    records::ReportWithoutWindow(QStringLiteral("Nic se nepřidalo: %1.").arg(why));
    return 1;
  }
  // An empty function makes AddIntake() write; a callback makes it a dry run. Both branches are
  // spelled as std::function because the conditional operator needs a common type.
  const Outcome outcome = AddIntake(
      *source, files, choices, sourcePath,
      dryRun ? std::function<void(const PlacedRow&)>([out](const PlacedRow& row) {
        // Row 0 means that a record of this catalogue holds a single item, and its cell stays
        // empty so that the columns still line up.
        QStringList cells{QFileInfo(row.fileName).completeBaseName(), QString::number(row.page),
                          row.row > 0 ? QString::number(row.row) : QString()};
        cells << row.fields;
        std::fputs(csv::CsvLine(cells).constData(), out);
      })
             : std::function<void(const PlacedRow&)>());
  if (!outcome.ok) {
    records::ReportWithoutWindow(QStringLiteral("Nic se nepřidalo: %1").arg(outcome.problem));
    return 1;
  }
  if (dryRun) return 0;
  for (const Addition& addition : preview.additions) {
    // The preview opens an entry for a catalogue before it decides on a row, so one whose rows
    // were all left out stays at 0 records.
    if (addition.records == 0) continue;
    const bool pages = addition.target.schema->rows > 1;
    // The range includes both ends: 3 records from 41 on are shown as 41–43.
    Print(out, QStringLiteral("%1 → %2: %3 (%4–%5)")
                   .arg(QFileInfo(sourcePath).fileName(), addition.target.fileName(),
                        pages ? csv::CountOf(addition.records, "stránka", "stránky", "stránek")
                              : csv::CountOf(addition.records, "záznam", "záznamy", "záznamů"))
                   .arg(addition.firstRecord)
                   .arg(addition.firstRecord + addition.records - 1));
  }
  if (!outcome.report.isEmpty())
    Print(out, QStringLiteral("Zkrácené texty celé: %1").arg(outcome.report));
  return 0;
}

}  // namespace intake
