// SPDX-License-Identifier: GPL-3.0-or-later
// The printed inventory of the largest book section a file can hold (32 767 pages, 327 670 rows
// of varied Czech text) written as a PDF, in the file's order and sorted by author, with the
// PDF's bytes per row. bench/inventory_pdf.sh measures the whole program and its memory.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "bench/varied_book_section.h"
#include "print/inventory_pdf.h"
#include "records/catalogues.h"

namespace {

using namespace std::chrono;

void BM_InventoryOfFullBookSection(benchmark::State& state) {
  QTemporaryDir dir;
  if (!bench::WriteVariedBookSection(dir.filePath(QStringLiteral("kniho1.dat"))))
    state.SkipWithError("the section cannot be written");
  records::CatalogueFiles files(records::DataFolder(dir.path()));
  const QString pdf = dir.filePath(QStringLiteral("inventory.pdf"));
  const print::Order order =
      state.range(0) == 0 ? print::Order::AsWritten : print::Order::ByAuthorAndTitle;
  int sheets = 0;
  qint64 rows = 0;
  for (auto _ : state) {
    print::InventoryRequest request;
    request.catalogues = records::AllCatalogues(files, {});
    request.chosen = {{0, order}};
    request.today = 2026y / December / 24d;
    const print::Inventory inventory(std::move(request));
    const records::FileStatus written = print::WriteInventoryPdf(inventory, pdf);
    if (!written.ok()) state.SkipWithError(written.message().toUtf8().constData());
    sheets = inventory.sheetCount();
    rows = inventory.itemCount();
  }
  state.counters["rows"] = double(rows);
  state.counters["sheets"] = sheets;
  state.counters["bytes_per_row"] =
      double(QFileInfo(pdf).size()) / double(std::max<qint64>(rows, 1));
}
BENCHMARK(BM_InventoryOfFullBookSection)
    ->ArgName("by_author")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
