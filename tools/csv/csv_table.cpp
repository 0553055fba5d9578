// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/csv/csv_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QStringDecoder>
#include <cerrno>
#include <optional>

#include "records/file_calls.h"
#include "records/link_rule.h"
#include "tools/csv/csv_rows.h"
#include "tools/csv/file_pieces.h"
#include "tools/csv/spreadsheet_safe.h"

namespace csv {

namespace {

// The limit is tested after a piece is added, so the head can exceed it by up to one piece.
constexpr qsizetype kLongestHeaderSearch = 1 << 20;  // the header row lies in the first megabyte
constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";

// The cells of a row as text; nothing when one is not UTF-8.
std::optional<QStringList> Decoded(const CsvRow& row) {
  QStringList cells;
  for (const QByteArray& field : row.fields) {
    // Each field gets its own stateless decoder, so a character cut short at the end of a cell
    // counts as an error instead of waiting for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    cells << utf8(field);
    if (utf8.hasError()) return std::nullopt;
  }
  return cells;
}

CsvReader::Limits LimitsOf(const Catalogue& catalogue) {
  // A cell may have one apostrophe more than its text; a character of code page 1250 takes at
  // most three bytes in UTF-8.
  const int characters = catalogue.longestCell();
  // With a longest cell of 30 characters the byte limit is 3 * 31 = 93, while the message still
  // names 30.
  return {int(catalogue.header().size()), 3 * qsizetype(characters + 1), characters};
}

struct HeaderRead {
  char separator = ',';
  QString problem;  // "řádek 1: …" when neither separator gives the header
  int line = 1;
};

// Which separator the header row is written with: the one under which it is the catalogue's
// header. Reads the first pieces of the file into `head` (without a byte order mark).
HeaderRead ReadHeader(FilePieces& file, const Catalogue& catalogue, QByteArray& head) {
  struct Trial {
    char separator;
    std::optional<QStringList> header;
    std::unique_ptr<CsvReader> reader;
  };
  // Both readings run side by side over the same pieces. Comma stands first, so it wins if both
  // give the header.
  Trial trials[] = {{',', std::nullopt, nullptr}, {';', std::nullopt, nullptr}};
  for (Trial& trial : trials)
    trial.reader = std::make_unique<CsvReader>(
        trial.separator, LimitsOf(catalogue), [&trial](const CsvRow& row) {
          // A row that is not UTF-8 becomes one empty cell: the trial has seen a row, but not the
          // expected header. Returning false stops the reader after this first row and leaves its
          // error() empty.
          trial.header = Decoded(row).value_or(QStringList{QString()});
          return false;
        });
  bool first = true;
  for (;;) {
    QByteArray piece = file.next();
    // Left in place, the mark would become part of the first column name, or stand before its
    // opening quote.
    if (first && piece.startsWith(kByteOrderMark)) piece.remove(0, kByteOrderMark.size());
    first = false;
    head += piece;
    for (Trial& trial : trials) {
      if (trial.reader->stopped()) continue;
      // An empty piece means the end of the file or a failed read; the caller tells them apart by
      // file.problem().
      if (piece.isEmpty())
        trial.reader->finish();
      else
        trial.reader->feed(piece);
    }
    if (piece.isEmpty() || head.size() > kLongestHeaderSearch ||
        (trials[0].reader->stopped() && trials[1].reader->stopped()))
      break;
  }
  const QStringList header = catalogue.header();
  for (const Trial& trial : trials)
    if (trial.header == header) return {trial.separator, {}, 1};
  const Trial& comma = trials[0];
  const Trial& semicolon = trials[1];
  // The reader clears its current row once that row is whole, so its own count serves only for a
  // row it refused midway.
  auto cells = [](const Trial& trial) {
    return trial.header ? trial.header->size() : trial.reader->cellsOfRow();
  };
  const qsizetype commaCells = cells(comma);
  const qsizetype semicolonCells = cells(semicolon);
  // A header row that the reading refused: as the separator that splits it more reads it.
  const Trial& likelier = semicolonCells > commaCells ? semicolon : comma;
  if (!likelier.reader->error().isEmpty())
    return {likelier.separator, likelier.reader->error(), likelier.reader->errorLine()};
  // No row came out under either separator, as with an empty file or one of blank lines.
  if (!comma.header && !semicolon.header) return {',', QStringLiteral("chybí záhlaví"), 1};
  const QString expected = QStringLiteral("záhlaví má být „%1“").arg(header.join(u','));
  if (commaCells <= 1 && semicolonCells <= 1)
    return {
        ',',
        expected + QStringLiteral(" (v záhlaví není čárka ani středník, které oddělují sloupce)"),
        comma.reader->errorLine() > 0 ? comma.reader->errorLine() : 1};
  return {',',
          expected + (semicolonCells > commaCells ? QStringLiteral(" (sloupce oddělené středníkem)")
                                                  : QStringLiteral(" (sloupce oddělené čárkou)")),
          1};
}

}  // namespace

// Column names skip ExportedCell, because ReadHeader compares them exactly as they stand in the
// file.
QByteArray CsvTableStart(const Catalogue& catalogue) {
  return kByteOrderMark.toByteArray() + CsvLine(catalogue.header());
}

QByteArray CsvTableRows(const Catalogue& catalogue, int number,
                        const records::FixedRecord& record) {
  QByteArray lines;
  for (QStringList row : RowsOf(catalogue, number, record)) {
    for (QString& cell : row) cell = ExportedCell(cell);
    lines += CsvLine(row);
  }
  return lines;
}

// Finds the separator first, then reads the table from its start with a new reader, handing each
// decoded row to the builder. An outcome that is not ok and has an empty problem means that
// writing a record failed.
ReadOutcome ReadCsvTable(const QString& path, const QString& tableName, const Catalogue& catalogue,
                         TableBuilder& builder) {
  auto refused = [&](int line, const QString& why) {
    return ReadOutcome{false,
                       QStringLiteral("%1, řádek %2: %3.").arg(tableName).arg(line).arg(why)};
  };
  FilePieces file(path);
  if (!file.problem().isEmpty()) return {false, file.problem()};
  QByteArray head;
  const HeaderRead header = ReadHeader(file, catalogue, head);
  // This check precedes the header's, since a failed read looks like the end of the file to
  // ReadHeader and would be reported as a missing header.
  if (!file.problem().isEmpty()) return {false, file.problem()};
  if (!header.problem.isEmpty()) return refused(header.line, header.problem);

  bool writeFailed = false;
  QString rowProblem;
  CsvReader reader(header.separator, LimitsOf(catalogue), [&](const CsvRow& row) {
    std::optional<QStringList> cells = Decoded(row);
    if (!cells) {
      rowProblem = QStringLiteral("řádek %1: text není v kódování UTF-8").arg(row.line);
      return false;
    }
    for (QString& cell : *cells) cell = ImportedCell(cell);
    // The header row passes through here too, as the builder expects it first.
    if (builder.row(row.line, *cells)) return true;
    rowProblem = builder.problem();
    // The builder gives no problem text when a record could not be written, which separates that
    // case from a row that does not fit.
    writeFailed = rowProblem.isEmpty();
    return false;
  });
  // The pieces used to find the header are fed again from memory, because the file has already
  // moved past them.
  bool going = reader.feed(head);
  head.clear();
  while (going) {
    const QByteArray piece = file.next();
    if (!file.problem().isEmpty()) return {false, file.problem()};
    // finish() can still deliver a last row that has no line end, so its result is judged below
    // through stopped().
    going = piece.isEmpty() ? (reader.finish(), false) : reader.feed(piece);
  }
  if (reader.stopped()) {
    if (!reader.error().isEmpty()) return refused(reader.errorLine(), reader.error());
    if (writeFailed) return {false, {}};
    // rowProblem already names its line, so refused() would name it twice.
    return {false, QStringLiteral("%1, %2.").arg(tableName, rowProblem)};
  }
  // The last record is completed only here, so a write can still fail after every row was
  // accepted.
  if (!builder.finish()) {
    if (builder.problem().isEmpty()) return {false, {}};
    return {false, QStringLiteral("%1, %2.").arg(tableName, builder.problem())};
  }
  return {true, {}};
}

}  // namespace csv
