// SPDX-License-Identifier: GPL-3.0-or-later
// The printed inventory of the largest book section a file can hold (32 767 pages, 327 670 rows
// of varied Czech text) written as a PDF, in the file's order and sorted by author, with the
// PDF's bytes per row and the peak memory beside the memory before.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "print/inventory_pdf.h"
#include "records/catalogues.h"
#include "records/data_directory.h"
#include "records/record_file.h"
#include "records/record_types.h"

namespace {

using namespace std::chrono;

const char* const kSurnames[] = {
    "Čapek",  "Hrabal",  "Němcová", "Škvorecký", "Kundera", "Seifert", "Havel",    "Neruda",
    "Erben",  "Jirásek", "Vančura", "Olbracht",  "Hašek",   "Poláček", "Klíma",    "Viewegh",
    "Fuks",   "Řezáč",   "Čech",    "Mácha",     "Nezval",  "Holan",   "Hrubín",   "Škvor",
    "Dvořák", "Šťastný", "Žák",     "Chalupa",   "Cibulka", "Ibsen",   "Tolkien",  "Rowling",
    "Verne",  "Dumas",   "Hugo",    "Zola",      "Mann",    "Kafka",   "Remarque", "Hemingway"};
const char* const kNames[] = {"Karel",    "Bohumil", "Božena", "Josef",     "Milan",
                              "Jaroslav", "Václav",  "Jan",    "Vladislav", "Ivan"};
const char* const kWords[] = {
    "Válka",      "s",      "mloky",      "povídky",  "z",     "jedné",   "kapsy",  "Babička",
    "Obsluhoval", "jsem",   "anglického", "krále",    "Osudy", "dobrého", "vojáka", "Švejka",
    "Spalovač",   "mrtvol", "Saturnin",   "Krakatit", "Bílá",  "nemoc",   "Máj",    "Kytice",
    "Hovory",     "léto",   "zima",       "noc",      "řeka",  "hory"};

// A generator of the same rows at every run.
class Rows {
 public:
  std::uint32_t next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  template <size_t N>
  const char* pick(const char* const (&list)[N]) {
    return list[next() % N];
  }

 private:
  std::uint32_t state_ = 19;
};

// The largest book section, in a folder that lives as long as the object.
class FullSection {
 public:
  FullSection() {
    records::SetDataDirectory(dir_.path());
    QFile file(dir_.filePath(QStringLiteral("kniho1.dat")));
    file.open(QIODevice::WriteOnly);
    Rows rows;
    int number = 0;
    for (int page = 1; page <= records::RecordFile::kMaxRecords; ++page) {
      records::BookPage record;
      for (int r = 0; r < records::BookPage::kRows; ++r) {
        using Column = records::BookRow::Column;
        record.setCell(r, Column::OrderNumber, QString::number(++number % 10000));
        record.setCell(
            r, Column::Location,
            QStringLiteral("%1-%2").arg(QChar(u'A' + rows.next() % 8)).arg(rows.next() % 40));
        record.setCell(r, Column::Year, QString::number(1850 + rows.next() % 175));
        record.setCell(r, Column::Author,
                       QStringLiteral("%1 %2").arg(QString::fromUtf8(rows.pick(kSurnames)),
                                                   QString::fromUtf8(rows.pick(kNames))));
        QString title;
        for (std::uint32_t w = 0, words = 2 + rows.next() % 3; w < words; ++w)
          title += (w > 0 ? QStringLiteral(" ") : QString()) + QString::fromUtf8(rows.pick(kWords));
        record.setCell(r, Column::Title, title + QStringLiteral(" %1").arg(rows.next() % 100));
      }
      file.write(record.bytes());
    }
  }
  ~FullSection() { records::SetDataDirectory(QStringLiteral(".")); }
  QString pdf() const { return dir_.filePath(QStringLiteral("inventory.pdf")); }

 private:
  QTemporaryDir dir_;
};

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;
}

double NowMegabytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  status.open(QIODevice::ReadOnly);
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

void BM_InventoryOfFullBookSection(benchmark::State& state) {
  const FullSection section;
  const double before = NowMegabytes();
  const print::Order order =
      state.range(0) == 0 ? print::Order::AsWritten : print::Order::ByAuthorAndTitle;
  int sheets = 0;
  qint64 rows = 0;
  for (auto _ : state) {
    print::InventoryRequest request;
    request.catalogues = records::AllCatalogues({});
    request.chosen = {{0, order}};
    request.today = 2026y / December / 24d;
    const print::Inventory inventory(std::move(request));
    const records::FileStatus written = print::WriteInventoryPdf(inventory, section.pdf());
    if (!written.ok()) state.SkipWithError(written.message().toUtf8().constData());
    sheets = inventory.sheetCount();
    rows = inventory.itemCount();
  }
  state.counters["rows"] = double(rows);
  state.counters["sheets"] = sheets;
  state.counters["bytes_per_row"] = double(QFileInfo(section.pdf()).size()) / double(rows);
  state.counters["rss_before_MB"] = before;
  state.counters["peak_rss_MB"] = PeakMegabytes();
}
BENCHMARK(BM_InventoryOfFullBookSection)
    ->ArgName("by_author")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
