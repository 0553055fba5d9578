// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One small data folder with every catalogue for the inventory's tests, and the tools of
// poppler-utils that read a PDF back: its text in reading order, its fonts, its information.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include "print/inventory.h"
#include "records/catalogues.h"
#include "records/record_types.h"
#include "records/return_date.h"
#include "tests/support/record_texts.h"
#include "tests/support/section_name_record.h"
#include "tests/support/temp_data_dir.h"

namespace print_testing {

using testing_support::GridPage;
using testing_support::ListRecord;
using testing_support::SectionNameRecord;

// Every date the fixture's loans are judged on.
inline const records::Date kToday{std::chrono::year(2026), std::chrono::month(12),
                                  std::chrono::day(24)};

// Book section 1 holds the collation cases in a mixed order: the location column ("P01" …)
// names each row; page 2 is blank and page 3 holds a row without an author. Section 2 has no
// file. The other catalogues hold a few items each; loan 1 is due, loan 2 is not.
inline void WriteFixture(const testing_support::TempDataDir& dir) {
  using records::BookPage;
  dir.write("obor.dat", SectionNameRecord("Beletrie") + SectionNameRecord("Odborn\xe9"));
  dir.write(
      "kniho1.dat",
      GridPage<BookPage>({{1, {"1", "P01", "1879", "Ibsen Henrik", "Nora"}},
                          {2, {"2", "P02", "1936", "Čapek Karel", "Válka s mloky"}},
                          {3, {"3", "P03", "1986", "  Chalupa Petr", "Hory"}},
                          {4, {"4", "P04", "2001", "Řezáč Václav", "Nástup"}},
                          {5, {"5", "P05", "1965", "Hrabal Bohumil", "Ostře sledované vlaky"}},
                          {6, {"6", "P06", "1921", "Cibulka Jan", "Zahrada"}},
                          {7, {"7", "P07", "1901", "Dvořák Antonín", "Rusalka 10"}},
                          {8, {"8", "P08", "1999", "Rybka Jiří", "Kapr"}},
                          {9, {"9", "P09", "1901", "dvořák antonín", "Rusalka 2"}},
                          {10, {"10", "P10", "1901", "Dvořák Antonín", "Rusalka 2"}}}) +
          BookPage().bytes() +
          GridPage<BookPage>({{1, {"11", "P11", "", "", "Zpěvník bez autora"}}}));
  dir.write("Video.dat",
            GridPage<records::VideoPage>({{1, {"1", "1", "1968", "Spalovač mrtvol", "drama"}},
                                          {2, {"1", "2", "1999", "Pelíšky", "komedie"}}}));
  dir.write("Audio.dat", ListRecord<records::AudioRecord>({{0, "Kryl Karel"},
                                                           {1, "Bratříčku, zavírej"},
                                                           {2, "Bratříčku"},
                                                           {12, "Píseň neznámého vojína"}}) +
                             ListRecord<records::AudioRecord>(
                                 {{0, "Beatles"}, {1, "Abbey Road"}, {2, "Come Together"}}));
  dir.write("CD.dat", ListRecord<records::CdRecord>(
                          {{0, "Má vlast"}, {1, "klasika"}, {2, "Vyšehrad"}, {3, "Vltava"}}));
  dir.write("Disk.dat", GridPage<records::DiskPage>(
                            {{1, {"10", "Hry", "Tetris"}}, {2, {"2", "Zálohy", "Dopisy 1998"}}}));
  dir.write("Pujc.dat",
            ListRecord<records::LoanRecord>(
                {{0, "Městská knihovna"}, {1, "1.3.2001"}, {2, "15.3.2001"}, {3, "Saturnin"}}) +
                ListRecord<records::LoanRecord>(
                    {{0, "Videopůjčovna"}, {1, "1.1.2099"}, {2, "1.2.2099"}, {3, "Pelíšky"}}));
  records::NotesPage note;
  note.setField(0, QStringLiteral("Nákup: mléko, chléb\r\nZavolat Evě kvůli knihám."));
  dir.write("zapis.dat", note.bytes() + records::NotesPage().bytes());
}

// Every catalogue of the folder, in the main window's order, each in the given order (by the
// catalogue's index) or as its file holds it.
inline print::InventoryRequest Everything(testing_support::TempDataDir& dir,
                                          std::vector<std::pair<int, print::Order>> orders = {}) {
  print::InventoryRequest request;
  request.catalogues = records::AllCatalogues(dir.files(), records::ReadSectionNames(dir.folder()));
  for (int c = 0; c < int(request.catalogues.size()); ++c) {
    print::Order order = print::Order::AsWritten;
    for (const auto& [which, chosen] : orders)
      if (which == c) order = chosen;
    request.chosen.push_back({c, order});
  }
  request.today = kToday;
  return request;
}

// What a tool of poppler-utils prints about the file.
inline QString Tool(const QString& program, QStringList arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's text as `pdftotext -layout` gives it, sheets parted by form feeds.
inline QString PdfText(const QString& pdf) {
  return Tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

inline int PdfPages(const QString& pdf) {
  const QString info = Tool(QStringLiteral("pdfinfo"), {pdf});
  for (const QString& line : info.split(u'\n'))
    if (line.startsWith(QStringLiteral("Pages:"))) return line.section(u':', 1).trimmed().toInt();
  return -1;
}

}  // namespace print_testing
