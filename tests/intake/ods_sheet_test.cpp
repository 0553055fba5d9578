// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet that says its cells or rows are repeated beyond what any sheet holds is refused as it is
// read, without making the repeats; empty repeats, as spreadsheets write them behind the last
// cell and row, cost nothing.
#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>
#include <QTemporaryDir>

#include "tools/intake/source.h"

namespace {

// An .ods of `rows` (the table's rows in its content.xml) behind a header row "Autor", "Název".
QString WriteSheet(const QTemporaryDir& dir, const QByteArray& rows) {
  // Writes small .ods files by hand, a zip of a type entry and a content.xml, and reads them back
  // through OpenSource and read. Cell and Row build the table's XML with repeat counts of a
  // billion, WriteSheet wraps it into a file, and the test counts the items that arrive before the
  // reader stops and checks the reason it gives. A reader that really made the repeats would run
  // out of time or memory here.
  static const QByteArray mimetype = "application/vnd.oasis.opendocument.spreadsheet";
  // The header is row 1 and the rows of a case follow it, which is why the refusals below speak of
  // row 2 or 3.
  const QByteArray content =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
      "<office:spreadsheet><table:table table:name=\"List1\"><table:table-row>"
      "<table:table-cell><text:p>Autor</text:p></table:table-cell>"
      "<table:table-cell><text:p>Název</text:p></table:table-cell></table:table-row>" +
      rows + "</table:table></office:spreadsheet></office:body></office:document-content>";
  const QString path = dir.filePath(QStringLiteral("list.ods"));
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(zip, nullptr);
  for (const auto& [name, bytes] : {std::pair{"mimetype", &mimetype}, {"content.xml", &content}}) {
    // The final 0 leaves the bytes in our hands: libzip does not copy them and reads them when the
    // archive is closed, so both arrays have to live until zip_close.
    zip_source_t* source =
        zip_source_buffer(zip, bytes->constData(), zip_uint64_t(bytes->size()), 0);
    const zip_int64_t index = zip_file_add(zip, name, source, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(index, 0);
    // The type stands first and uncompressed, where a reader looks for it.
    EXPECT_EQ(zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0), 0);
  }
  // The archive is written to disk here, not by the calls before.
  EXPECT_EQ(zip_close(zip), 0);
  return path;
}

// Kept as text because it goes straight into an XML attribute. It is far above both limits, 1024
// cells and 1048576 rows.
constexpr const char* kBillion = "1000000000";

// A null text gives an empty, self-closed cell. The text is not escaped, so a case can put markup
// such as text:s inside it.
QByteArray Cell(const char* text, const char* repeated = nullptr) {
  QByteArray cell = "<table:table-cell";
  if (repeated != nullptr) cell += QByteArray(" table:number-columns-repeated=\"") + repeated + '"';
  if (text == nullptr) return cell + "/>";
  return cell + "><text:p>" + text + "</text:p></table:table-cell>";
}

QByteArray Row(const QByteArray& cells, const char* repeated = nullptr) {
  QByteArray row = "<table:table-row";
  if (repeated != nullptr) row += QByteArray(" table:number-rows-repeated=\"") + repeated + '"';
  return row + ">" + cells + "</table:table-row>";
}

TEST(OdsSheet, RepeatsBeyondASheetAreRefusedAndEmptyOnesCostNothing) {
  struct Case {
    const char* name;
    QByteArray rows;
    int items;         // read before it stopped
    const char* said;  // the refusal, or nothing
  };
  // The count shows how far reading got. A text row repeated a billion times is refused at row 3,
  // after row 2 has been handed over, hence 1. In the last case the repeats are empty, so both
  // filled rows arrive and nothing is refused.
  const Case cases[] = {
      {"a text cell a billion times", Row(Cell("Čapek K.") + Cell("R.U.R.", kBillion)), 0,
       "řádek 2: řádek má víc než 1024 buněk"},
      {"a text behind a billion empty cells", Row(Cell(nullptr, kBillion) + Cell("R.U.R.")), 0,
       "řádek 2: řádek má víc než 1024 buněk"},
      {"a text row a billion times",
       Row(Cell("Čapek K.") + Cell("Krakatit")) + Row(Cell("Čapek K.") + Cell("R.U.R."), kBillion),
       1, "řádek 3: list má víc než 1048576 řádků"},
      {"a billion spaces", Row(Cell("Čapek<text:s text:c=\"1000000000\"/>K.") + Cell("R.U.R.")), 0,
       "řádek 2: buňka je delší, než pojme kterékoli pole"},
      {"empty cells and rows behind the last a billion times",
       Row(Cell("Čapek K.") + Cell("R.U.R.") + Cell(nullptr, kBillion)) +
           Row(Cell("Čapek J.") + Cell("Krakonoš")) + Row(Cell(nullptr, kBillion), kBillion),
       2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the source, so the folder with the file is removed after the source is gone.
    QTemporaryDir dir;
    QString problem;
    const std::unique_ptr<intake::Source> source =
        intake::OpenSource(WriteSheet(dir, c.rows), problem);
    // Opening succeeds even for the sheets that are refused; the refusal comes from read, as the
    // text it returns, which is empty when all went well.
    ASSERT_TRUE(source) << problem.toStdString();
    int items = 0;
    const QString read = source->read([&](const intake::Item& item) {
      ++items;
      // A billion empty cells behind the second one must not be counted among the item's cells.
      EXPECT_EQ(item.cells.size(), 2);
      return true;
    });
    EXPECT_EQ(items, c.items);
    if (c.said == nullptr)
      EXPECT_TRUE(read.isEmpty()) << read.toStdString();
    else
      EXPECT_TRUE(read.contains(QString::fromUtf8(c.said))) << read.toStdString();
  }
}

}  // namespace
