// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the sheet of a workbook (the first byte chooses the catalogue, the sheet's XML
// follows, after a zero byte its shared strings): the import either refuses it, naming the
// workbook, and writes nothing; or it writes a data file whose workbook imports back to the same
// bytes.
#include <zip.h>

#include <QDir>

#include "fuzz/fuzz_folder.h"
#include "tools/csv/catalogue_csv.h"

namespace {

// A workbook of one sheet with the given XML, its files stored as they are.
void WriteWorkbook(const QString& path, const char* sheet, const QByteArray& xml,
                   const QByteArray& strings) {
  const QByteArray workbook =
      QByteArray(
          "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
          "relationships\"><sheets><sheet name=\"") +
      sheet + "\" r:id=\"r1\"/></sheets></workbook>";
  const QByteArray rels(
      "<Relationships><Relationship Id=\"r1\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
  zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  if (zip == nullptr) std::abort();
  const std::pair<const char*, const QByteArray*> files[] = {{"xl/workbook.xml", &workbook},
                                                             {"xl/_rels/workbook.xml.rels", &rels},
                                                             {"xl/worksheets/sheet1.xml", &xml},
                                                             {"xl/sharedStrings.xml", &strings}};
  for (const auto& [name, bytes] : files) {
    zip_source_t* source =
        zip_source_buffer(zip, bytes->constData(), zip_uint64_t(bytes->size()), 0);
    const zip_int64_t index = zip_file_add(zip, name, source, ZIP_FL_OVERWRITE);
    if (index < 0) std::abort();
    zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
  }
  if (zip_close(zip) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::Require;
  if (size == 0) return 0;
  const char* const sheets[][2] = {{"kniho1", "kniho1.dat"},
                                   {"Audio", "Audio.dat"},
                                   {"Disk", "Disk.dat"},
                                   {"zapis", "zapis.dat"}};
  const auto& [sheet, dataFile] = sheets[data[0] % 4];
  const QByteArray rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
  const qsizetype zero = rest.indexOf('\0');
  const QString workbook = fuzzing::Folder().filePath(QStringLiteral("vstup.xlsx"));
  WriteWorkbook(workbook, sheet, zero < 0 ? rest : rest.left(zero),
                zero < 0 ? QByteArray() : rest.mid(zero + 1));
  const QString out = fuzzing::FreshFolder("out");

  const csv::Outcome imported = csv::ImportCatalogues(workbook, out);
  if (!imported.ok) {
    Require(!imported.report.isEmpty() &&
                (imported.report.first().startsWith(QStringLiteral("vstup.xlsx, list ")) ||
                 imported.report.first().startsWith(QStringLiteral("Sešit „"))),
            "a refusal names the workbook");
    Require(!QFileInfo::exists(out), "a refused import writes nothing");
    return 0;
  }
  const QString again = fuzzing::Folder().filePath(QStringLiteral("znovu.xlsx"));
  const QString back = fuzzing::FreshFolder("back");
  Require(csv::ExportCatalogues(out, again, csv::Format::Workbook).ok,
          "an imported folder exports");
  Require(csv::ImportCatalogues(again, back).ok, "an export imports");
  Require(fuzzing::ReadAll(QDir(back).filePath(QString::fromLatin1(dataFile))) ==
              fuzzing::ReadAll(QDir(out).filePath(QString::fromLatin1(dataFile))),
          "the data file comes back byte for byte");
  return 0;
}
