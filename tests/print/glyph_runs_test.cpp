// SPDX-License-Identifier: GPL-3.0-or-later
// The glyphs of Qt's PDF put in runs: every word stays where Qt put it, in fewer bytes, and
// anything that is not Qt's PDF is copied as it is.
#include "print/glyph_runs.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "tests/print/inventory_fixture.h"

namespace {

using print_testing::Tool;

struct Word {
  QString text;
  double xMin, yMin, xMax, yMax;
};

// The words of the PDF with their boxes, as `pdftotext -bbox` finds them.
std::vector<Word> Words(const QString& pdf) {
  const QString html =
      Tool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  static const QRegularExpression word(QString::fromLatin1(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"
      "([^<]*)</word>"));
  std::vector<Word> words;
  for (auto match = word.globalMatch(html); match.hasNext();) {
    const QRegularExpressionMatch m = match.next();
    words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                     m.captured(3).toDouble(), m.captured(4).toDouble()});
  }
  return words;
}

// Forty sheets of lines as the inventory draws them (720 dots an inch, DejaVu Sans and its bold, a
// number, columns, a text set to the right), with over a hundred different glyphs, so that the
// glyph numbers include those whose bytes a string must escape: ( ) \ and a carriage return.
void WriteQtPdf(const QString& path) {
  QPdfWriter writer(path);
  writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setResolution(720);
  QPainter painter(&writer);
  const QString letters = QString::fromUtf8(
      "aábcčdďeéěfghiíjklmnňoópqrřsštťuúůvwxyýzž AÁBCČDĎEÉĚFGHIÍJKLMNŇOÓPQRŘSŠTŤUÚŮVWXYÝZŽ "
      "0123456789 ()[]{}\\/.,;:!?-–„“ äöüßÄÖÜ @#$%&*+=<>");
  QFont plain(QStringLiteral("DejaVu Sans"));
  plain.setPointSizeF(7);
  QFont bold(QStringLiteral("DejaVu Sans"));
  bold.setPointSizeF(13);
  bold.setBold(true);
  for (int sheet = 0; sheet < 40; ++sheet) {
    if (sheet > 0) writer.newPage();
    painter.setFont(bold);
    painter.drawText(QRectF(420, 300, 5000, 200), Qt::AlignLeft,
                     QStringLiteral("Beletrie — Čapek"));
    painter.setFont(plain);
    for (int line = 0; line < 60; ++line) {
      const int y = 700 + line * 100;
      painter.drawText(QPointF(420, y), QString::number(sheet * 60 + line + 1));
      const QString text =
          letters.mid((line * 7) % letters.size()) + letters.left((line * 7) % letters.size());
      painter.drawText(QPointF(900, y), text.left(40 + line % 30));
      painter.drawText(QRectF(3000, y - 80, 2500, 100), Qt::AlignRight, text.right(12));
    }
  }
}

TEST(GlyphRuns, EveryWordStaysWhereQtPutItInFewerBytes) {
  QTemporaryDir dir;
  const QString qt = dir.filePath(QStringLiteral("qt.pdf"));
  const QString runs = dir.filePath(QStringLiteral("runs.pdf"));
  WriteQtPdf(qt);
  {
    QFile in(qt);
    QFile out(runs);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_TRUE(print::WriteWithGlyphRuns(in, out));
  }

  const std::vector<Word> before = Words(qt);
  const std::vector<Word> after = Words(runs);
  ASSERT_GT(before.size(), 500u);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].text, before[i].text) << i;
    // Within a fifth of a point: a glyph stays within a tenth of one, its box's edges too.
    EXPECT_NEAR(after[i].xMin, before[i].xMin, 0.2) << after[i].text.toStdString();
    EXPECT_NEAR(after[i].xMax, before[i].xMax, 0.2) << after[i].text.toStdString();
    EXPECT_NEAR(after[i].yMin, before[i].yMin, 0.01) << after[i].text.toStdString();
  }
  EXPECT_LT(QFileInfo(runs).size(), QFileInfo(qt).size() * 3 / 4);
  // The fonts and the metadata are Qt's.
  EXPECT_EQ(Tool(QStringLiteral("pdffonts"), {runs}), Tool(QStringLiteral("pdffonts"), {qt}));
  EXPECT_EQ(Tool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), runs})
                .remove(QRegularExpression(QStringLiteral("File size:.*\\n"))),
            Tool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), qt})
                .remove(QRegularExpression(QStringLiteral("File size:.*\\n"))));
}

TEST(GlyphRuns, WhatIsNotQtsPdfIsCopiedAsItIs) {
  QTemporaryDir dir;
  const QString qt = dir.filePath(QStringLiteral("qt.pdf"));
  WriteQtPdf(qt);
  QFile file(qt);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray pdf = file.readAll();
  const QByteArray cases[] = {
      "no PDF at all",
      pdf.left(pdf.lastIndexOf("startxref")),  // cut short
      QByteArray(pdf).replace("\nxref\n0 ", "\nxref\n1 "),
  };
  for (const QByteArray& bytes : cases) {
    QTemporaryFile in;
    ASSERT_TRUE(in.open());
    in.write(bytes);
    in.flush();
    QByteArray copied;
    QBuffer out(&copied);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(print::WriteWithGlyphRuns(in, out));
    EXPECT_EQ(copied, bytes);
  }
}

}  // namespace
