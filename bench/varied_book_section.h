// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The largest book section a file can hold (32 767 pages, 327 670 rows), filled with varied
// Czech rows: sequential order numbers, shelves, years, authors from forty surnames and ten
// first names, titles of two to four words and a number. The same rows at every run; written
// page by page, so that making it costs no memory.

#include <QFile>
#include <QString>

#include "records/record_file.h"
#include "records/record_types.h"
#include "tests/support/record_texts.h"

namespace bench {

class VariedRows {
 public:
  std::uint32_t next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  template <size_t N>
  QString pick(const char* const (&list)[N]) {
    return QString::fromUtf8(list[next() % N]);
  }

 private:
  std::uint32_t state_ = 19;
};

// Writes the section into `path`; false when the file cannot be written.
inline bool WriteVariedBookSection(const QString& path) {
  static const char* const kSurnames[] = {
      "Čapek",  "Hrabal",  "Němcová", "Škvorecký", "Kundera", "Seifert", "Havel",    "Neruda",
      "Erben",  "Jirásek", "Vančura", "Olbracht",  "Hašek",   "Poláček", "Klíma",    "Viewegh",
      "Fuks",   "Řezáč",   "Čech",    "Mácha",     "Nezval",  "Holan",   "Hrubín",   "Škvor",
      "Dvořák", "Šťastný", "Žák",     "Chalupa",   "Cibulka", "Ibsen",   "Tolkien",  "Rowling",
      "Verne",  "Dumas",   "Hugo",    "Zola",      "Mann",    "Kafka",   "Remarque", "Hemingway"};
  static const char* const kNames[] = {"Karel",    "Bohumil", "Božena", "Josef",     "Milan",
                                       "Jaroslav", "Václav",  "Jan",    "Vladislav", "Ivan"};
  static const char* const kWords[] = {
      "Válka",      "s",      "mloky",      "povídky",  "z",     "jedné",   "kapsy",  "Babička",
      "Obsluhoval", "jsem",   "anglického", "krále",    "Osudy", "dobrého", "vojáka", "Švejka",
      "Spalovač",   "mrtvol", "Saturnin",   "Krakatit", "Bílá",  "nemoc",   "Máj",    "Kytice",
      "Hovory",     "léto",   "zima",       "noc",      "řeka",  "hory"};
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  VariedRows rows;
  int number = 0;
  using Column = records::BookRow::Column;
  for (int page = 1; page <= records::RecordFile::kMaxRecords; ++page) {
    records::BookPage record;
    for (int r = 0; r < records::BookPage::kRows; ++r) {
      testing_support::SetCell(record, r, Column::OrderNumber, QString::number(++number % 10000));
      testing_support::SetCell(
          record, r, Column::Location,
          QStringLiteral("%1-%2").arg(QChar(u'A' + rows.next() % 8)).arg(rows.next() % 40));
      testing_support::SetCell(record, r, Column::Year, QString::number(1850 + rows.next() % 175));
      testing_support::SetCell(record, r, Column::Author,
                               rows.pick(kSurnames) + QStringLiteral(" ") + rows.pick(kNames));
      QString title;
      for (std::uint32_t w = 0, words = 2 + rows.next() % 3; w < words; ++w)
        title += (w > 0 ? QStringLiteral(" ") : QString()) + rows.pick(kWords);
      testing_support::SetCell(record, r, Column::Title,
                               title + QStringLiteral(" %1").arg(rows.next() % 100));
    }
    if (file.write(record.bytes()) != record.length()) return false;
  }
  return file.flush();
}

}  // namespace bench
