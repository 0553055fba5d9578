// SPDX-License-Identifier: GPL-3.0-or-later
// Tables: CSV through libcsv, an .xlsx workbook's first sheet through tamvero-csv's workbook
// reader and an .ods one's through OdsRows;
// the exports of Goodreads, LibraryThing and Discogs are tables known by their header rows.
#include <fcntl.h>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "records/codepage.h"
#include "records/file_calls.h"
#include "records/file_status.h"
#include "tools/csv/csv_rows.h"
#include "tools/csv/file_pieces.h"
#include "tools/csv/workbook_reader.h"
#include "tools/intake/ods_rows.h"
#include "tools/intake/source_kinds.h"

namespace intake {

namespace {

// A row of more cells, or a cell longer, is no table of a collection: refused as it is read.
constexpr int kMostCells = 1024;
constexpr qsizetype kLongestCell = 64 * 1024;
constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";

// A format known by its header: the names it must have, and what its columns mean where the
// name alone does not say it.
struct KnownTable {
  const char* name;
  ItemKind kind;
  // Header names as FoldName gives them; a header must hold all of them to be this format.
  std::vector<const char*> marks;
  std::vector<std::pair<const char*, Meaning>> meanings;
};

// Built on the first call and kept, so the pointer NameColumns takes into it stays good.
const std::vector<KnownTable>& KnownTables() {
  static const std::vector<KnownTable> tables = {
      // The sort form ("Čapek, Karel") is kept as written; the plain form of the same name goes.
      {"Goodreads",
       ItemKind::Book,
       {"book id", "author l f", "additional authors"},
       {{"author", Meaning::LeftOut}, {"bookshelves", Meaning::LeftOut}}},
      {"LibraryThing",
       ItemKind::Book,
       {"book id", "primary author"},
       {{"sort character", Meaning::LeftOut}, {"collections", Meaning::LeftOut}}},
      {"Discogs",
       ItemKind::Music,
       {"catalog", "artist", "release id"},
       {{"catalog", Meaning::LeftOut}, {"released", Meaning::LeftOut}}},
  };
  return tables;
}

// Names the columns by their meaning, as the known format says or else by their names.
void NameColumns(Source& source, const QStringList& header, QString& format) {
  const KnownTable* known = nullptr;
  QStringList folded;
  for (const QString& name : header) folded << FoldName(name);
  // If a header fits more than one format, the last in the list wins.
  for (const KnownTable& table : KnownTables()) {
    bool all = true;
    for (const char* mark : table.marks) all = all && folded.contains(QLatin1String(mark));
    if (all) known = &table;
  }
  for (qsizetype i = 0; i < header.size(); ++i) {
    Column column{header[i], MeaningOfName(header[i])};
    if (known != nullptr) {
      for (const auto& [name, meaning] : known->meanings)
        if (folded[i] == QLatin1String(name)) column.meaning = meaning;
      // Comes after the known table's own meanings, so that they count first. In a plain table
      // Unknown stays, for the user to settle.
      if (column.meaning == Meaning::Unknown) column.meaning = Meaning::LeftOut;
    }
    source.columns().push_back(column);
  }
  if (known != nullptr) {
    // format is the source's own format_, so a CSV one becomes "Goodreads (tabulka CSV (čárka,
    // UTF-8))".
    format = QStringLiteral("%1 (%2)").arg(QString::fromLatin1(known->name), format);
    source.setKind(known->kind);
    source.setNamesItsFields();
  }
}

// A cell as a spreadsheet keeps a text it must not take for a number: ="0140449136".
QString Unwrapped(QString cell) {
  cell = cell.trimmed();
  // ="0140449136" is 13 characters, and mid(2, 10) leaves the ten digits; ="" becomes empty. The
  // size test keeps a lone =" from passing with its one quote as both the opening and the closing
  // one.
  if (cell.size() >= 3 && cell.startsWith(QLatin1String("=\"")) && cell.endsWith(u'"'))
    cell = cell.mid(2, cell.size() - 3);
  return cell;
}

// Holds no open file, only the path and what the constructor found out; readRows opens the file
// anew for the header and for every read().
class CsvSource : public Source {
 public:
  CsvSource(const QString& path, QString& problem) : path_(path) {
    // The whole file once: is it UTF-8 throughout, and which separator splits its first line?
    csv::FilePieces file(path);
    // Keeps its state between pieces, so a letter split across two of them is no error.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QByteArray firstLine;
    bool lineDone = false;
    bool first = true;
    for (QByteArray piece = file.next(); !piece.isEmpty(); piece = file.next()) {
      if (first && piece.startsWith(kByteOrderMark)) piece.remove(0, kByteOrderMark.size());
      first = false;
      if (!lineDone) {
        const qsizetype end = piece.indexOf('\n');
        firstLine += end < 0 ? piece : piece.first(end);
        // Gives up past kLongestCell, so that a file without line ends is not gathered whole.
        lineDone = end >= 0 || firstLine.size() > kLongestCell;
      }
      // The text is thrown away; only hasError() matters. One bad sequence makes the whole file
      // Windows-1250, and the decoding stops there.
      if (utf8_) (void)QString(utf8.decode(piece));
      if (utf8.hasError()) utf8_ = false;
    }
    if (!file.problem().isEmpty()) {
      problem = file.problem();
      return;
    }
    int best = 0;
    for (const char candidate : {',', ';', '\t'}) {
      const int count = int(firstLine.count(candidate));
      // Strictly more, so a tie goes to the earlier candidate: one comma and one semicolon give
      // the comma, as does a line with no separator.
      if (count > best) {
        best = count;
        separator_ = candidate;
      }
    }
    format_ = QStringLiteral("tabulka CSV (%1, %2)")
                  .arg(separator_ == ','   ? QStringLiteral("čárka")
                       : separator_ == ';' ? QStringLiteral("středník")
                                           : QStringLiteral("tabulátor"),
                       utf8_ ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1250"));
    QStringList header;
    // separator_ and utf8_ must be settled by now, since readRows uses both. Returning false stops
    // it after the first row, which is no problem by itself.
    problem = readRows([&](int, const QStringList& cells) {
      header = cells;
      return false;
    });
    if (!problem.isEmpty()) return;
    if (header.isEmpty()) {
      problem = QStringLiteral("Tabulka „%1“ nemá záhlaví.").arg(path);
      return;
    }
    NameColumns(*this, header, format_);
  }

  QString read(const std::function<bool(const Item&)>& onItem) override {
    // Every read starts from the top of the file, so the header comes again and is passed over.
    bool header = true;
    return readRows([&](int line, const QStringList& cells) {
      if (header) {
        header = false;
        return true;
      }
      Item item{line, kind_, cells};
      // A row shorter than the header (as Discogs writes them) has empty cells at its end.
      while (item.cells.size() < qsizetype(columns_.size())) item.cells << QString();
      // Blank cells past the header are cut off, but a text there is refused: under 3 columns
      // a;b;c;; keeps 3 cells, while a;b;c;;x stops the reading.
      if (item.cells.size() > qsizetype(columns_.size())) {
        bool extra = false;
        for (qsizetype i = qsizetype(columns_.size()); i < item.cells.size(); ++i)
          extra = extra || !item.cells[i].trimmed().isEmpty();
        if (extra) {
          rowProblem_ =
              QStringLiteral("Tabulka „%1“, řádek %2: řádek má víc buněk, než má záhlaví sloupců.")
                  .arg(QFileInfo(path_).fileName())
                  .arg(line);
          return false;
        }
        item.cells.resize(qsizetype(columns_.size()));
      }
      bool any = false;
      for (QString& cell : item.cells) {
        cell = Unwrapped(cell);
        any = any || !cell.isEmpty();
      }
      // A blank row gives true, so the reading goes on without onItem hearing of it.
      return !any || onItem(item);
    });
  }

 private:
  QString readRows(const std::function<bool(int, const QStringList&)>& onRow) {
    // A problem left from an earlier read would be told again by this one.
    rowProblem_.clear();
    csv::FilePieces file(path_);
    const QString name = QFileInfo(path_).fileName();
    csv::CsvReader reader(separator_, {kMostCells, kLongestCell, int(kLongestCell)},
                          [&](const csv::CsvRow& row) {
                            QStringList cells;
                            for (const QByteArray& field : row.fields) {
                              if (utf8_) {
                                cells << QString::fromUtf8(field);
                              } else {
                                cells << records::DecodeBytes(field);
                              }
                            }
                            return onRow(row.line, cells);
                          });
    bool first = true;
    bool going = true;
    while (going) {
      QByteArray piece = file.next();
      // Asked before an empty piece is taken for the end of the file, so that a failed read does
      // not pass for a short table.
      if (!file.problem().isEmpty()) return file.problem();
      if (first && piece.startsWith(kByteOrderMark)) piece.remove(0, kByteOrderMark.size());
      first = false;
      // An empty piece is the end of the file; finish() tells the reader so, for a last row that
      // has no line end.
      going = piece.isEmpty() ? (reader.finish(), false) : reader.feed(piece);
    }
    // The reader knows only that its callback returned false, so the reason kept in rowProblem_ is
    // looked at first. A stop asked for by onItem sets no reason and gives nothing.
    if (!rowProblem_.isEmpty()) return rowProblem_;
    if (reader.stopped() && !reader.error().isEmpty())
      return QStringLiteral("Tabulka „%1“, řádek %2: %3.")
          .arg(name)
          .arg(reader.errorLine())
          .arg(reader.error());
    return {};
  }

  QString path_;
  char separator_ = ',';
  bool utf8_ = true;
  QString rowProblem_;
};

// The rows of a workbook's first sheet, read from the start each time they are asked for.
using SheetRows = std::function<QString(int columns, qsizetype longest,
                                        const std::function<bool(int, const QStringList&)>&)>;

// Serves both kinds of workbook: rows_ hides which one it is, and opens the workbook again at each
// call.
class SheetSource : public Source {
 public:
  SheetSource(const QString& path, const QString& format, SheetRows rows, QString& problem)
      : rows_(std::move(rows)) {
    format_ = format;
    QStringList header;
    // The width is not known yet, so the most cells are asked for. OdsRows pads its rows to that
    // many, hence the empty tail is cut off below; blank names between others stay, so the columns
    // keep their places.
    problem = rows_(kMostCells, kLongestCell, [&](int, const QStringList& cells) {
      header = cells;
      return false;
    });
    if (!problem.isEmpty()) return;
    while (!header.isEmpty() && header.last().isEmpty()) header.removeLast();
    if (header.isEmpty()) {
      problem = QStringLiteral("Sešit „%1“ nemá na prvním listu záhlaví.").arg(path);
      return;
    }
    NameColumns(*this, header, format_);
  }

  QString read(const std::function<bool(const Item&)>& onItem) override {
    bool header = true;
    return rows_(kMostCells, kLongestCell, [&](int line, const QStringList& cells) {
      if (header) {
        header = false;
        return true;
      }
      Item item{line, kind_, cells};
      // columns_ has one entry for each header name, so a cell's index is also its column's.
      item.cells.resize(qsizetype(columns_.size()));
      for (QString& cell : item.cells) cell = Unwrapped(cell);
      return onItem(item);
    });
  }

 private:
  SheetRows rows_;
};

std::unique_ptr<Source> OpenXlsx(const QString& path, QString& problem) {
  const csv::WorkbookReader workbook(path);
  if (!workbook.problem().isEmpty()) {
    problem = workbook.problem();
    return nullptr;
  }
  const QString sheet = workbook.firstSheet();
  // path and sheet are captured by value, as the function outlives this call; it makes a new
  // reader for each reading.
  return std::make_unique<SheetSource>(
      path, QStringLiteral("sešit .xlsx, list %1").arg(sheet),
      [path, sheet](int columns, qsizetype longest,
                    const std::function<bool(int, const QStringList&)>& onRow) {
        csv::WorkbookReader workbook(path);
        if (!workbook.problem().isEmpty()) return workbook.problem();
        return workbook.readRows(sheet, columns, longest, onRow);
      },
      problem);
}

std::unique_ptr<Source> OpenOds(const QString& path, QString& problem) {
  const OdsRows sheet(path);
  if (!sheet.problem().isEmpty()) {
    problem = sheet.problem();
    return nullptr;
  }
  // The copied OdsRows holds just a path, a sheet name and a problem, so keeping it in the source
  // keeps no file open.
  return std::make_unique<SheetSource>(
      path, QStringLiteral("sešit .ods, list %1").arg(sheet.firstSheet()),
      [sheet](int columns, qsizetype longest,
              const std::function<bool(int, const QStringList&)>& onRow) {
        return sheet.readRows(columns, longest, onRow);
      },
      problem);
}

}  // namespace

std::unique_ptr<Source> OpenTable(const QString& path, TableKind kind, QString& problem) {
  std::unique_ptr<Source> source = kind == TableKind::Xlsx ? OpenXlsx(path, problem)
                                   : kind == TableKind::Ods
                                       ? OpenOds(path, problem)
                                       : std::make_unique<CsvSource>(path, problem);
  // A constructor cannot give nullptr, so its failure shows here. Both sources assign problem from
  // reading the header, so a good one leaves it empty whatever it held before.
  if (!problem.isEmpty()) return nullptr;
  return source;
}

}  // namespace intake
