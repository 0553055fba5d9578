// SPDX-License-Identifier: GPL-3.0-or-later
// The inventory as a PDF, read back with poppler-utils: its headings, rows, blocks and footers,
// the Czech order, the fonts and metadata, and what it does with an empty, a damaged or an
// unwritten catalogue.
#include "print/inventory_pdf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "print/czech_collation.h"
#include "print/sorted_items.h"
#include "records/codepage.h"
#include "tests/print/inventory_fixture.h"
#include "tests/support/file_limits.h"
#include "tests/support/record_texts.h"

namespace {

using namespace print_testing;
using print::Inventory;
using print::Order;

constexpr int kBooks = 0;
constexpr int kSection2 = 1;
constexpr int kDisk = 8;
constexpr int kLoans = 10;

class InventoryPdf : public ::testing::Test {
 protected:
  void SetUp() override { WriteFixture(dir_); }
  // Writes the inventory beside the catalogues, or at an absolute path, and gives its text.
  QString written(const Inventory& inventory, const QString& name = QStringLiteral("out.pdf")) {
    const QString path = QDir(dir_.path()).filePath(name);
    const records::FileStatus status = print::WriteInventoryPdf(inventory, path);
    EXPECT_TRUE(status.ok()) << status.message().toStdString();
    return PdfText(path);
  }
  testing_support::TempDataDir dir_;
  // A PDF that must not change the data folder's bytes is written here, apart from other tests'.
  QTemporaryDir out_;
};

// Where each of `marks` stands in `text`; fails for one that is missing.
std::vector<qsizetype> Places(const QString& text, const QStringList& marks) {
  std::vector<qsizetype> places;
  for (const QString& mark : marks) {
    places.push_back(text.indexOf(mark));
    EXPECT_GE(places.back(), 0) << mark.toStdString();
  }
  return places;
}

TEST(CzechCollation, OrdersAsCzechReadersDo) {
  const print::CzechCollation collation;
  const std::pair<const char*, const char*> before[] = {
      {"Cibulka", "Čapek"},        {"Čapek", "Dvořák"},  {"Hrabal", "Chalupa"},
      {"Chalupa", "Ibsen"},        {"Rybka", "Řezáč"},   {"2", "10"},
      {"Rusalka 2", "Rusalka 10"}, {"cibulka", "Čapek"}, {"   Čapek", "Dvořák"},
  };
  for (const auto& [a, b] : before) {
    SCOPED_TRACE(std::string(a) + " < " + b);
    EXPECT_LT(collation.compare(QString::fromUtf8(a), QString::fromUtf8(b)), 0);
    EXPECT_GT(collation.compare(QString::fromUtf8(b), QString::fromUtf8(a)), 0);
  }
  const std::pair<const char*, const char*> same[] = {{"novák", "NOVÁK"}, {"  Novák ", "Novák"}};
  for (const auto& [a, b] : same)
    EXPECT_EQ(collation.compare(QString::fromUtf8(a), QString::fromUtf8(b)), 0) << a;
}

TEST(SortByKeys, RunsMergedGiveTheOrderOfOneSort) {
  // Author and title of each item; equal pairs keep the items' order.
  const std::vector<std::pair<QString, QString>> keys = {
      {"Řezáč", "B"},          {"Čapek", "Krakatit"}, {"Hrabal", "A"},  {"Chalupa", "A"},
      {"čapek", "Bílá nemoc"}, {"", "Bez autora"},    {"Cibulka", "2"}, {"Cibulka", "10"},
      {"Čapek", "Krakatit"},   {"Ibsen", "Nora"},     {"Rybka", "A"},   {"Dvořák", "Rusalka"}};
  const std::vector<std::uint32_t> expected = {6, 7, 4, 1, 8, 11, 2, 3, 9, 10, 0, 5};
  const print::KeyOf keyOf = [&](std::uint32_t item, QByteArray& out) {
    out.clear();
    for (const QString& key : {keys[item].first, keys[item].second}) {
      const QByteArray bytes = records::EncodeText(key);
      out += char(bytes.size()) + bytes;
    }
  };
  const print::CzechCollation collation;
  for (const size_t run : {size_t(1), size_t(3), size_t(5), size_t(100)}) {
    std::vector<std::uint32_t> items(keys.size());
    for (std::uint32_t i = 0; i < items.size(); ++i) items[i] = i;
    print::SortByKeys(items, keyOf, 2, collation, run);
    EXPECT_EQ(items, expected) << "runs of " << run;
  }
}

TEST_F(InventoryPdf, HeadingsRowsBlocksAndFooters) {
  const Inventory inventory(Everything(dir_));
  const QString text = written(inventory);
  const QStringList sheets = text.split(u'\f', Qt::SkipEmptyParts);
  ASSERT_EQ(PdfPages(dir_.filePath("out.pdf")), inventory.sheetCount());
  ASSERT_EQ(sheets.size(), inventory.sheetCount());
  for (int s = 0; s < sheets.size(); ++s)
    EXPECT_TRUE(sheets[s].contains(QStringLiteral("Strana %1 z %2").arg(s + 1).arg(sheets.size())))
        << s;

  // Each catalogue headed by its name, the date and its count; the blank page and row left out.
  for (const char* heading :
       {"Beletrie", "11 položek", "Odborné", "0 položek", "Videokazety", "2 položky", "Audiokazety",
        "CD", "1 položka", "Diskety", "Poznámky", "Půjčovna", "24. 12. 2026"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
  // A row with its page and row, the columns as the description names them.
  EXPECT_TRUE(
      text.contains(QRegularExpression(QStringLiteral("Strana +Řádek +Pořadové +Umístění"))));
  EXPECT_TRUE(text.contains(
      QRegularExpression(QStringLiteral("\\n1 +2 +2 +P02 +1936 +Čapek Karel +Válka s mloky\\n"))));
  EXPECT_TRUE(
      text.contains(QRegularExpression(QStringLiteral("\\n3 +1 +11 +P11 +Zpěvník bez autora"))));
  // A cassette: its number, author and title, then its tracks side by side.
  EXPECT_TRUE(text.contains(QRegularExpression(
      QStringLiteral("Kazeta čís. 1 +Autor: Kryl Karel +Název: Bratříčku, zavírej\\n"))));
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Strana A +Strana B"))));
  EXPECT_TRUE(
      text.contains(QRegularExpression(QStringLiteral("1. Bratříčku +1. Píseň neznámého vojína"))));
  EXPECT_TRUE(text.contains(
      QRegularExpression(QStringLiteral("CD čís. 1 +Název: Má vlast +Typ záznamu: klasika"))));
  // The notebook's page as a paragraph, line by line.
  EXPECT_TRUE(text.contains(QRegularExpression(
      QStringLiteral("Strana čís. 1 +Nákup: mléko, chléb\\n +Zavolat Evě kvůli knihám."))));
  // The due loan marked, the other not.
  EXPECT_TRUE(text.contains(
      QRegularExpression(QStringLiteral("Termín vrácení: 15.3.2001\\npo termínu +1. Saturnin"))));
  EXPECT_EQ(text.count(QStringLiteral("po termínu")), 1);
  // Only read: no file made, none changed.
  EXPECT_FALSE(QFile::exists(dir_.filePath("Kniho2.dat")));
}

TEST_F(InventoryPdf, CzechOrderOfEveryChoice) {
  const struct {
    int catalogue;
    Order order;
    QStringList marks;  // in the order they are printed
  } cases[] = {
      {kBooks,
       Order::ByAuthorAndTitle,
       {"P06", "P02", "P09", "P10", "P07", "P05", "P03", "P01", "P08", "P04", "P11"}},
      {kBooks,
       Order::ByTitle,
       {"P03", "P08", "P04", "P01", "P05", "P09", "P10", "P07", "P02", "P06", "P11"}},
      {kBooks, Order::AsWritten, {"P01", "P02", "P03", "P10", "P11"}},
      {kDisk, Order::ByNumber, {"Zálohy", "Hry"}},
      {5, Order::ByTitle, {"Pelíšky", "Spalovač mrtvol"}},
      {6, Order::ByAuthor, {"Beatles", "Kryl Karel"}},
      {kLoans, Order::ByReturnDate, {"Městská knihovna", "Videopůjčovna"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(print::OrderCaption(c.order).toStdString() + " " + std::to_string(c.catalogue));
    print::InventoryRequest request = Everything(dir_, {{c.catalogue, c.order}});
    request.chosen = {request.chosen[size_t(c.catalogue)]};
    const QString text = written(Inventory(std::move(request)));
    const std::vector<qsizetype> places = Places(text, c.marks);
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
    EXPECT_TRUE(text.contains(print::OrderCaption(c.order)));
  }
}

TEST_F(InventoryPdf, RealTextInEmbeddedSubsetsWithMetadata) {
  const Inventory inventory(Everything(dir_));
  written(inventory);
  const QString pdf = dir_.filePath("out.pdf");
  const QStringList fonts = Tool("pdffonts", {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
  ASSERT_FALSE(fonts.isEmpty());
  for (const QString& font : fonts)  // name, type, encoding, emb, sub, uni …
    EXPECT_TRUE(font.contains(QRegularExpression(QStringLiteral(" yes +(yes|no) +yes "))))
        << font.toStdString();
  // Each embedded font is a subset, tagged so in its descriptor, far smaller than the font.
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_EQ(bytes.count("/FontName /"), fonts.size());
  EXPECT_EQ(QString::fromLatin1(bytes).count(
                QRegularExpression(QStringLiteral("/FontName /[A-Z]{6}\\+"))),
            fonts.size());
  EXPECT_LT(bytes.size(), 200000);

  const QString info = Tool("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QStringLiteral("Inventář sbírek 24. 12. 2026"))) << info.toStdString();
  EXPECT_TRUE(
      info.contains(QRegularExpression(QStringLiteral("Page size: +595 x 842 pts \\(A4\\)"))));
  const QString metadata = Tool("pdfinfo", {QStringLiteral("-meta"), pdf});
  EXPECT_TRUE(metadata.contains(QStringLiteral("<dc:creator><rdf:Seq><rdf:li>")));
  EXPECT_TRUE(metadata.contains(QStringLiteral("pdfaid:part=\"1\" pdfaid:conformance=\"B\"")));
}

TEST_F(InventoryPdf, DamagedMissingAndUnwrittenCatalogues) {
  // Diskettes: a folder in the file's place; section 2: no file; video: a record and a half.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("Disk.dat.tmp"));
  QFile::remove(dir_.filePath("Disk.dat"));
  ASSERT_TRUE(QDir(dir_.path()).rename("Disk.dat.tmp", "Disk.dat"));
  dir_.write("Video.dat", dir_.read("Video.dat") + QByteArray("9   ") + QByteArray(356, ' '));
  const auto before = dir_.snapshot();

  print::InventoryRequest request = Everything(dir_);
  // Page 1 of section 1 changed on its screen; a new page 4 behind its last one.
  records::BookPage changed;
  changed.setBytes(dir_.read("kniho1.dat").left(720));
  testing_support::SetCell(changed, 0, records::BookRow::Title, QStringLiteral("Divoká kachna"));
  records::BookPage added;
  testing_support::SetCell(added, 0, records::BookRow::Author, QStringLiteral("Nový autor"));
  request.shownPages = {{kBooks, 1, changed.bytes()}, {kBooks, 4, added.bytes()}};
  const Inventory inventory(std::move(request));
  const QString text = written(inventory, out_.filePath("damaged.pdf"));

  ASSERT_EQ(inventory.unreadable().size(), 1u);
  EXPECT_EQ(inventory.unreadable()[0].fileName(), "Disk.dat");
  EXPECT_TRUE(
      text.contains(QStringLiteral("Soubor „Disk.dat“ nelze přečíst: je to složka (kód 21).")))
      << inventory.unreadable()[0].message().toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Ibsen Henrik +Divoká kachna"))));
  EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("Ibsen Henrik +Nora"))));
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\n4 +1 +Nový autor"))));
  EXPECT_TRUE(
      text.contains(QRegularExpression(QStringLiteral("\\n2 +1 +9\\s"))));  // the half record
  EXPECT_TRUE(text.contains(QStringLiteral("Poznámky")));                   // the rest printed
  EXPECT_EQ(dir_.snapshot(), before);
}

TEST_F(InventoryPdf, AFailedWriteLeavesNoFileAndSaysWhy) {
  const Inventory inventory(Everything(dir_));
  const struct {
    QString path;
    const char* says;
  } cases[] = {
      {dir_.filePath("chybí/out.pdf"),
       "„out.pdf“ nastala chyba: soubor nebo složka neexistuje (kód 2)"},
      {dir_.filePath("Video.dat/out.pdf"),
       "„out.pdf“ nastala chyba: část cesty není složka (kód 20)"},
  };
  for (const auto& c : cases) {
    const records::FileStatus status = print::WriteInventoryPdf(inventory, c.path);
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(status.message().contains(QString::fromUtf8(c.says)))
        << status.message().toStdString();
    EXPECT_FALSE(QFile::exists(c.path));
  }

  // A disk that fills up in the middle of the file.
  const auto before = dir_.snapshot();
  records::FileStatus status;
  {
    testing_support::FileSizeLimit limit(20000);
    ASSERT_TRUE(limit.isSet());
    status = print::WriteInventoryPdf(inventory, dir_.filePath("full.pdf"));
  }
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.osError(), EFBIG);
  EXPECT_TRUE(status.message().contains(
      QStringLiteral("„full.pdf“ nastala chyba: soubor by byl příliš velký (kód 27)")))
      << status.message().toStdString();
  EXPECT_EQ(dir_.snapshot(), before);  // neither the PDF nor a part of it
}

TEST_F(InventoryPdf, ARowNeverSplitsAcrossSheets) {
  // 300 diskettes; every other row's contents wrapped onto a second line, so that the bottom of
  // a sheet falls inside such a row sooner or later.
  QByteArray pages;
  for (int p = 0; p < 30; ++p) {
    records::DiskPage page;
    for (int r = 0; r < 10; ++r) {
      const QString n = QString::number(p * 10 + r + 1);
      testing_support::SetCell(page, r, records::DiskRow::Number, n);
      testing_support::SetCell(
          page, r, records::DiskRow::Contents,
          r % 2 == 0 ? QStringLiteral("začátek%1 dopisy fotografie zálohy tabulky smlouvy "
                                      "faktury konec%1")
                           .arg(n)
                     : QStringLiteral("fotografie"));
    }
    pages += page.bytes();
  }
  dir_.write("Disk.dat", pages);
  print::InventoryRequest request = Everything(dir_);
  request.chosen = {{kDisk, Order::AsWritten}};
  const Inventory inventory(std::move(request));
  const QStringList sheets = written(inventory).split(u'\f', Qt::SkipEmptyParts);
  ASSERT_GT(sheets.size(), 2);
  for (int n = 1; n <= 300; n += 2) {
    const QRegularExpression first(QStringLiteral("začátek%1\\s").arg(n));
    const QRegularExpression last(QStringLiteral("konec%1\\s").arg(n));
    for (const QString& sheet : sheets) EXPECT_EQ(sheet.contains(first), sheet.contains(last)) << n;
  }
  for (const QString& sheet : sheets.mid(1))  // the headings on every sheet
    EXPECT_TRUE(
        sheet.contains(QRegularExpression(QStringLiteral("Strana +Řádek +Číslo +Název +Obsah"))));
}

}  // namespace
