// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/inventory_command.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "forms/problem_report.h"
#include "print/inventory_pdf.h"
#include "records/catalogues.h"

namespace print {

QString CatalogueWord(const records::CatalogueInfo& catalogue) {
  // Small letters first, so that ".DAT" is cut off too: "Kniho1.DAT" gives "kniho1".
  QString word = catalogue.fileName.toLower();
  if (word.endsWith(QStringLiteral(".dat"))) word.chop(4);
  return word;
}

// Stops at the first wrong word, with the choices before it still in `chosen`, so look at `error`
// first. A catalogue named twice is chosen twice, in the order of the words.
WordsChosen ChooseByWords(const std::vector<records::CatalogueInfo>& all,
                          const QStringList& words) {
  WordsChosen result;
  if (words.isEmpty()) {
    for (int c = 0; c < int(all.size()); ++c) result.chosen.push_back({c, Order::AsWritten});
    return result;
  }
  for (const QString& word : words) {
    const QString name = word.section(u':', 0, 0).toLower();
    // Everything after the first colon: "kniho1:autor" gives "kniho1" and "autor". "video" and
    // "video:" both give an empty order, which keeps the file's own.
    const QString order = word.section(u':', 1).toLower();
    int found = -1;
    for (int c = 0; c < int(all.size()); ++c)
      if (CatalogueWord(all[size_t(c)]) == name) found = c;
    if (found < 0) {
      result.error = QStringLiteral("neznámý katalog „%1“").arg(name);
      return result;
    }
    InventoryChoice choice{found, Order::AsWritten};
    if (!order.isEmpty()) {
      QStringList known;
      bool matched = false;
      // Goes through all the orders even after a match, since `known` has to be complete for the
      // message below.
      for (const OrderChoice& each : OrdersOf(all[size_t(found)].kind)) {
        known << OrderKeyword(each.order);
        if (OrderKeyword(each.order) == order) {
          choice.order = each.order;
          matched = true;
        }
      }
      if (!matched) {
        result.error = QStringLiteral("katalog „%1“ nelze řadit „%2“ (lze: %3)")
                           .arg(name, order, known.join(QStringLiteral(", ")));
        return result;
      }
    }
    result.chosen.push_back(choice);
  }
  return result;
}

int RunInventoryCommand(const QString& folder, const QString& pdfFile, const QStringList& words,
                        records::Date today) {
  const QFileInfo folderInfo(folder);
  // Checked before the catalogues are looked for, so that a mistyped folder gets its own message.
  if (!folderInfo.isDir()) {
    forms::ReportProblem(nullptr, QStringLiteral("složka „%1“ neexistuje nebo to není složka")
                                      .arg(QDir::toNativeSeparators(folder)));
    return 1;
  }
  // The PDF's name is taken from where the command was given, the catalogues from the folder.
  const QString pdfPath = QFileInfo(pdfFile).absoluteFilePath();
  records::CatalogueFiles files(records::DataFolder(folderInfo.absoluteFilePath()));

  InventoryRequest request;
  request.catalogues = records::AllCatalogues(files, records::ReadSectionNames(files.folder()));
  const WordsChosen chosen = ChooseByWords(request.catalogues, words);
  // The words are checked before any item is read or the PDF begun, so exit code 2 leaves no new
  // file.
  if (!chosen.error.isEmpty()) {
    forms::ReportProblem(nullptr, chosen.error + QStringLiteral("\nNápověda: tamvero --help"));
    return 2;
  }
  request.chosen = chosen.chosen;
  request.today = today;
  // Reads, sorts and counts everything; `request` is moved from and must not be used below.
  const Inventory inventory(std::move(request));
  // An unreadable catalogue does not end the command. It is told here and changes only the last
  // exit code, so a PDF that cannot be written gives 1 even when a catalogue was unreadable too.
  for (const records::FileStatus& file : inventory.unreadable())
    forms::ReportProblem(nullptr, file.message());

  const records::FileStatus written = WriteInventoryPdf(inventory, pdfPath);
  if (!written.ok()) {
    forms::ReportProblem(nullptr, written.message());
    return 1;
  }
  // The one message for standard output. The converted bytes are a temporary that lives until
  // printf returns, so constData() must stay inside this call.
  std::printf("%s\n",
              QStringLiteral("Inventář zapsán do „%1“: %2, položek: %3.")
                  .arg(QDir::toNativeSeparators(pdfPath), SheetsText(inventory.sheetCount()))
                  .arg(inventory.itemCount())
                  .toLocal8Bit()
                  .constData());
  return inventory.unreadable().empty() ? 0 : 3;
}

}  // namespace print
