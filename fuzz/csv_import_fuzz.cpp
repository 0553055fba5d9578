// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a catalogue's CSV table (the first byte chooses the catalogue): the import either
// refuses it, naming the table and a line, and writes nothing; or it writes a data file whose
// export imports back to the same bytes.
#include <QDir>

#include "fuzz/fuzz_folder.h"
#include "tools/csv/catalogue_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::Require;
  if (size == 0) return 0;
  const char* const tables[][2] = {{"kniho1.csv", "kniho1.dat"},
                                   {"Audio.csv", "Audio.dat"},
                                   {"Disk.csv", "Disk.dat"},
                                   {"zapis.csv", "zapis.dat"}};
  const auto& [table, dataFile] = tables[data[0] % 4];
  const QString in = fuzzing::FreshFolder("in");
  const QString out = fuzzing::FreshFolder("out");
  QDir().mkpath(in);
  QFile file(QDir(in).filePath(QString::fromLatin1(table)));
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(reinterpret_cast<const char*>(data) + 1, qint64(size - 1)) != qint64(size - 1))
    std::abort();
  file.close();

  const csv::Outcome imported = csv::ImportCatalogues(in, out);
  if (!imported.ok) {
    Require(!imported.report.isEmpty() &&
                imported.report.first().startsWith(QString::fromLatin1(table) + ", řádek "),
            "a refusal names the table and its line");
    Require(!QFileInfo::exists(out), "a refused import writes nothing");
    return 0;
  }
  const QString again = fuzzing::FreshFolder("again");
  const QString back = fuzzing::FreshFolder("back");
  Require(csv::ExportCatalogues(out, again).ok, "an imported folder exports");
  Require(csv::ImportCatalogues(again, back).ok, "an export imports");
  Require(fuzzing::ReadAll(QDir(back).filePath(QString::fromLatin1(dataFile))) ==
              fuzzing::ReadAll(QDir(out).filePath(QString::fromLatin1(dataFile))),
          "the data file comes back byte for byte");
  return 0;
}
