// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/csv/find_command.h"

#include <QDir>
#include <cerrno>

#include "records/catalogue_search.h"
#include "records/hit_text.h"
#include "records/problem_report.h"
#include "tools/csv/csv_rows.h"

namespace csv {

// Turns the arguments of a text search into a request and runs it over the catalogues of one
// folder, writing each hit as a CSV row. ParseFindArguments only fills a FindRequest; a non-empty
// error in it means the caller reports that and does not go on to FindInCatalogues. There the
// search hands over its hits in batches, written as they come, and its summary decides the exit
// code once the search has ended.
FindRequest ParseFindArguments(const QStringList& arguments) {
  FindRequest request;
  QStringList rest;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("--threads")) {
      bool number = false;
      // Without a following argument `number` stays false, so a trailing --threads is refused just
      // like "abc" or "0".
      request.threads = i + 1 < arguments.size() ? arguments[i + 1].toInt(&number) : 0;
      if (!number || request.threads < 1) {
        request.error = QStringLiteral("Za --threads patří počet vláken (1 a více).");
        return request;
      }
      ++i;
    } else {
      rest << arguments[i];
    }
  }
  if (rest.isEmpty() || rest.size() > 2) {
    request.error = QStringLiteral("Použití: tamvero-csv find [--threads N] TEXT [SLOŽKA]");
    return request;
  }
  request.text = rest[0];
  if (request.text.isEmpty()) request.error = QStringLiteral("Hledaný text je prázdný.");
  if (rest.size() == 2) request.folder = rest[1];
  return request;
}

int FindInCatalogues(const FindRequest& request, FILE* out) {
  if (!QDir(request.folder).exists()) {
    records::ReportWithoutWindow(QStringLiteral("Složka „%1“ neexistuje.").arg(request.folder));
    return 2;
  }
  records::CatalogueFiles files(records::DataFolder(request.folder));
  records::CatalogueSearch search(
      records::AllCatalogues(files, records::ReadSectionNames(files.folder())), request.text, {},
      request.threads);
  const records::HitTexts texts(search.catalogues(), {}, search.foundLength());
  std::fputs(CsvLine(records::HitColumnNames()).constData(), out);
  records::SearchSummary summary;
  search.start(
      [&](std::vector<records::SearchHit>&& rows) {
        QByteArray lines;
        for (const records::SearchHit& hit : rows) {
          const records::CatalogueInfo& catalogue = search.catalogues()[hit.catalogue];
          const records::FieldInfo& field = catalogue.fields[hit.field];
          lines += CsvLine({catalogue.name, QString::number(hit.page),
                            field.row > 0 ? QString::number(field.row) : QString(), field.column,
                            texts.boxText(hit)});
        }
        std::fwrite(lines.constData(), 1, size_t(lines.size()), out);
      },
      [&summary](const records::SearchSummary& result) { summary = result; });
  // The callbacks refer to locals of this function, and `summary` is filled by one of them, so
  // nothing below may move ahead of this wait.
  search.wait();
  for (const records::FileStatus& file : summary.unreadable)
    records::ReportWithoutWindow(file.message());
  if (std::fflush(out) != 0) {
    records::ReportWithoutWindow(
        QStringLiteral("Výsledek nelze zapsat (%1).").arg(records::FileStatus::Reason(errno)));
    return 2;
  }
  // An unreadable file outweighs hits: three hits and one such file give 2, not 0.
  if (!summary.unreadable.empty()) return 2;
  return summary.hits > 0 ? 0 : 1;
}

}  // namespace csv
