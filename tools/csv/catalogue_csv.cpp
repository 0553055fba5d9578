// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/csv/catalogue_csv.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <functional>
#include <memory>

#include "records/catalogue_schema.h"
#include "records/codepage.h"
#include "records/data_directory.h"
#include "records/fixed_record.h"
#include "records/record_file.h"
#include "tools/csv/csv_rows.h"

namespace csv {

namespace {

using records::FixedRecord;

// One data file and the shape of its table.
struct Catalogue {
  const records::CatalogueSchema* schema;
  QString dataFile;
  QStringList columnNames;                   // the names of a row's fields
  int rows() const { return schema->rows; }  // 10 for pages of rows, 1 for one item
  std::unique_ptr<FixedRecord> makeRecord() const { return std::make_unique<FixedRecord>(*schema); }
  QString csvFile() const { return QFileInfo(dataFile).completeBaseName() + ".csv"; }
  bool isPageOfRows() const { return rows() > 1; }
  QStringList header() const {
    const QStringList numbers =
        isPageOfRows() ? QStringList{QStringLiteral("Stránka"), QStringLiteral("Řádek")}
                       : QStringList{QStringLiteral("Záznam")};
    return numbers + columnNames;
  }
};

// Every data file of the catalogues; the lending register's table comes before the notes'.
const std::vector<Catalogue>& Catalogues() {
  static const std::vector<Catalogue> catalogues = [] {
    std::vector<Catalogue> all;
    for (const records::CatalogueSchema* schema :
         {&records::kBookSections, &records::kVideoCassettes, &records::kAudioCassettes,
          &records::kCds, &records::kDiskettes, &records::kLoans, &records::kNotes}) {
      QStringList columns;
      for (const QString& column : records::ColumnsOf(*schema)) columns << column;
      for (const char* file : schema->files)
        all.push_back({schema, QString::fromUtf8(file), columns});
    }
    return all;
  }();
  return catalogues;
}

// The file of that name in the folder, in whatever letter case it was copied; empty when there
// is none.
QString ExistingFile(const QString& folder, const QString& name) {
  const QString before = records::DataDirectory();
  records::SetDataDirectory(folder);
  const QString path = records::ResolveDataFile(name);
  records::SetDataDirectory(before);
  return QFileInfo::exists(path) ? path : QString();
}

bool ReadWhole(const QString& path, QByteArray& bytes, QString& problem) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    problem = QStringLiteral("Soubor „%1“ nelze přečíst: %2.").arg(path, file.errorString());
    return false;
  }
  bytes = file.readAll();
  return true;
}

bool WriteWhole(const QString& path, const QByteArray& bytes, QString& problem) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
    return true;
  problem = QStringLiteral("Soubor „%1“ nelze zapsat: %2.").arg(path, file.errorString());
  return false;
}

bool MakeFolder(const QString& folder, QString& problem) {
  if (QDir().mkpath(folder)) return true;
  problem = QStringLiteral("Složku „%1“ nelze vytvořit.").arg(folder);
  return false;
}

QString PagesWord(const Catalogue& catalogue, int count) {
  return (catalogue.isPageOfRows() ? QStringLiteral("stránek: %1") : QStringLiteral("záznamů: %1"))
      .arg(count);
}

// The table of one data file.
QByteArray TableOf(const Catalogue& catalogue, const QByteArray& bytes, int& records) {
  std::unique_ptr<FixedRecord> record = catalogue.makeRecord();
  const int length = record->length();
  const int columns = int(catalogue.columnNames.size());
  records = records::CountRecords(bytes.size(), length);
  QByteArray table = CsvLine(catalogue.header());
  for (int n = 1; n <= records; ++n) {
    record->setBytes(bytes.mid(qsizetype(n - 1) * length, length));  // a short last one: zeros
    auto cell = [&](int row, int column) {
      return record->shownField(row * columns + column, true);
    };
    int lastRow = 0;  // the last row with a filled cell; the first when there is none
    for (int row = 0; row < catalogue.rows(); ++row)
      for (int column = 0; column < columns; ++column)
        if (!cell(row, column).isEmpty()) lastRow = row;
    for (int row = 0; row <= lastRow; ++row) {
      QStringList fields{QString::number(n)};
      if (catalogue.isPageOfRows()) fields << QString::number(row + 1);
      for (int column = 0; column < columns; ++column) fields << cell(row, column);
      table += CsvLine(fields);
    }
  }
  return table;
}

// A table read back into the bytes of its data file, or the reason it cannot be.
struct ReadTable {
  QByteArray bytes;
  int records = 0;
  QString problem;
};

// A whole number from 1 to `largest`, written in digits only; 0 when the text is none.
int NumberIn(const QString& text, int largest) {
  if (text.isEmpty() || text.size() > 5) return 0;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return 0;
  const int number = text.toInt();
  return number <= largest ? number : 0;
}

// Why the text cannot be stored in a field of `width` bytes; empty when it can.
QString FieldProblem(const QString& text, int width) {
  // A zero byte ends a field's text when it is read, so what follows it would be lost.
  if (text.contains(QChar(0))) return QStringLiteral("je znak U+0000, který pole neudrží");
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (records::ByteOfCharacter(text[i]) < 0 || text[i].isSurrogate()) {
      const QString character = text[i].isHighSurrogate() ? text.mid(i, 2) : QString(text[i]);
      return QStringLiteral("znak „%1“ (U+%2) nelze uložit v kódové stránce 1250")
          .arg(character)
          .arg(character.toUcs4().value(0), 4, 16, QChar(u'0'));
    }
  }
  if (text.size() > width)
    return QStringLiteral("text má %1 znaků, pole jich pojme %2").arg(text.size()).arg(width);
  return {};
}

ReadTable RecordsOf(const Catalogue& catalogue, const QByteArray& text) {
  ReadTable result;
  auto refuse = [&](int line, const QString& why) {
    result.problem =
        QStringLiteral("%1, řádek %2: %3.").arg(catalogue.csvFile()).arg(line).arg(why);
    return result;
  };
  const QByteArray bom("\xEF\xBB\xBF");
  const ParsedCsv parsed = ParseCsv(text.startsWith(bom) ? text.sliced(bom.size()) : text);
  if (!parsed.error.isEmpty()) return refuse(parsed.errorLine, parsed.error);

  const QStringList header = catalogue.header();
  // The rows come in the order of their records, so each record is finished before the next.
  const std::unique_ptr<FixedRecord> record = catalogue.makeRecord();
  const QByteArray blank = record->bytes();
  int number = 0;  // the record being filled; 0 before the first
  auto finishRecord = [&] {
    if (number > 0) result.bytes += record->bytes();
  };
  int lastKey = 0;
  bool first = true;
  for (const CsvRow& row : parsed.rows) {
    QStringList cells;
    for (const QByteArray& field : row.fields) {
      QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      cells << utf8(field);
      if (utf8.hasError()) return refuse(row.line, QStringLiteral("text není v kódování UTF-8"));
    }
    if (first) {
      first = false;
      if (cells != header)
        return refuse(row.line, QStringLiteral("záhlaví má být „%1“").arg(header.join(u',')));
      continue;
    }
    if (cells.size() != header.size())
      return refuse(
          row.line,
          QStringLiteral("řádek má %1 polí, má jich mít %2").arg(cells.size()).arg(header.size()));
    const int rowNumber = NumberIn(cells[0], records::RecordFile::kMaxRecords);
    if (rowNumber == 0)
      return refuse(row.line,
                    QStringLiteral("„%1“ není číslo %2 od 1 do 32767")
                        .arg(cells[0], catalogue.isPageOfRows() ? QStringLiteral("stránky")
                                                                : QStringLiteral("záznamu")));
    int rowOfPage = 0;
    if (catalogue.isPageOfRows()) {
      rowOfPage = NumberIn(cells[1], catalogue.rows()) - 1;
      if (rowOfPage < 0)
        return refuse(
            row.line,
            QStringLiteral("„%1“ není číslo řádku od 1 do %2").arg(cells[1]).arg(catalogue.rows()));
    }
    const int key = rowNumber * catalogue.rows() + rowOfPage;
    if (key <= lastKey)
      return refuse(row.line, QStringLiteral("řádky mají jít po sobě podle čísla %1")
                                  .arg(catalogue.isPageOfRows() ? QStringLiteral("stránky a řádku")
                                                                : QStringLiteral("záznamu")));
    lastKey = key;
    if (rowNumber != number) {
      finishRecord();
      for (int gap = number + 1; gap < rowNumber; ++gap) result.bytes += blank;
      record->clear();
      number = rowNumber;
    }
    const int firstCell = int(header.size() - catalogue.columnNames.size());
    for (int column = 0; column < catalogue.columnNames.size(); ++column) {
      const int field = rowOfPage * int(catalogue.columnNames.size()) + column;
      const QString& text = cells[firstCell + column];
      if (const QString problem = FieldProblem(text, record->fieldWidth(field)); !problem.isEmpty())
        return refuse(
            row.line,
            QStringLiteral("ve sloupci „%1“ %2").arg(catalogue.columnNames[column], problem));
      record->setField(field, text);
    }
  }
  if (first) return refuse(1, QStringLiteral("chybí záhlaví"));
  finishRecord();
  result.records = number;
  return result;
}

}  // namespace

Outcome ExportCatalogues(const QString& dataFolder, const QString& outFolder) {
  Outcome outcome;
  if (!QFileInfo(dataFolder).isDir()) {
    outcome.report << QStringLiteral("Složka „%1“ neexistuje.").arg(dataFolder);
    return outcome;
  }
  QString problem;
  if (!MakeFolder(outFolder, problem)) {
    outcome.report << problem;
    return outcome;
  }
  for (const Catalogue& catalogue : Catalogues()) {
    const QString path = ExistingFile(dataFolder, catalogue.dataFile);
    if (path.isEmpty()) continue;
    QByteArray bytes;
    int records = 0;
    if (!ReadWhole(path, bytes, problem) ||
        !WriteWhole(QDir(outFolder).filePath(catalogue.csvFile()),
                    TableOf(catalogue, bytes, records), problem)) {
      outcome.report << problem;
      return outcome;
    }
    outcome.report << QStringLiteral("%1 → %2: %3")
                          .arg(QFileInfo(path).fileName(), catalogue.csvFile(),
                               PagesWord(catalogue, records));
  }
  if (outcome.report.isEmpty()) {
    outcome.report << QStringLiteral("Ve složce „%1“ není žádný katalog.").arg(dataFolder);
    return outcome;
  }
  outcome.ok = true;
  return outcome;
}

Outcome ImportCatalogues(const QString& inFolder, const QString& dataFolder) {
  Outcome outcome;
  struct Prepared {
    const Catalogue* catalogue;
    ReadTable table;
  };
  std::vector<Prepared> prepared;
  for (const Catalogue& catalogue : Catalogues()) {
    const QString path = ExistingFile(inFolder, catalogue.csvFile());
    if (path.isEmpty()) continue;
    if (const QString existing = ExistingFile(dataFolder, catalogue.dataFile);
        !existing.isEmpty()) {
      outcome.report << QStringLiteral(
                            "Soubor „%1“ už existuje; import katalog nepřepíše. Zvolte prázdnou "
                            "složku.")
                            .arg(existing);
      return outcome;
    }
    QByteArray text;
    QString problem;
    if (!ReadWhole(path, text, problem)) {
      outcome.report << problem;
      return outcome;
    }
    prepared.push_back({&catalogue, RecordsOf(catalogue, text)});
    if (!prepared.back().table.problem.isEmpty()) {
      outcome.report << prepared.back().table.problem << QStringLiteral("Nic nebylo zapsáno.");
      return outcome;
    }
  }
  if (prepared.empty()) {
    outcome.report << QStringLiteral(
                          "Ve složce „%1“ není žádná tabulka katalogu (kniho1.csv, "
                          "Video.csv …).")
                          .arg(inFolder);
    return outcome;
  }
  QString problem;
  if (!MakeFolder(dataFolder, problem)) {
    outcome.report << problem;
    return outcome;
  }
  for (const Prepared& p : prepared) {
    if (!WriteWhole(QDir(dataFolder).filePath(p.catalogue->dataFile), p.table.bytes, problem)) {
      outcome.report << problem;
      return outcome;
    }
    outcome.report << QStringLiteral("%1 → %2: %3")
                          .arg(p.catalogue->csvFile(), p.catalogue->dataFile,
                               PagesWord(*p.catalogue, p.table.records));
  }
  outcome.ok = true;
  return outcome;
}

}  // namespace csv
