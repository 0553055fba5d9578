// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/intake/ods_rows.h"

#include <QFileInfo>
#include <algorithm>

#include "tools/csv/csv_rows.h"
#include "tools/csv/workbook_reader.h"
#include "tools/intake/xml_pieces.h"

namespace intake {

namespace {

// Finds the first table in an .ods workbook's content.xml and hands its rows with text to a
// callback, taking the XML a token at a time. The constructor stops at the first table's start tag
// and keeps its name, or a problem; readRows opens the file again, so no reader lives between
// calls. For a row it takes the repeat count first, then lets ReadCell read the cells to their end
// tags, and it counts blank rows without handing them on. The nesting depths in readRows and
// ReadCell hold only if whatever reads or skips an element also takes its end tag.
constexpr QStringView kTable = u"urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr QStringView kText = u"urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr QStringView kOffice = u"urn:oasis:names:tc:opendocument:xmlns:office:1.0";
// The rows a spreadsheet has.
constexpr qint64 kMostRows = 1 << 20;
// More repeats than any sheet can hold are as many as that.
constexpr qint64 kMostRepeats = qint64(1) << 40;

bool Is(const QXmlStreamReader& xml, QStringView space, QStringView name) {
  return xml.namespaceUri() == space && xml.name() == name;
}

// The value of the attribute of the element just begun, by its namespace and name.
QStringView Attribute(const QXmlStreamReader& xml, QStringView space, QStringView name) {
  for (const QXmlStreamAttribute& attribute : xml.attributes())
    if (attribute.namespaceUri() == space && attribute.name() == name) return attribute.value();
  // An absent attribute gives an empty view, which is no number to Repeats and no known type to
  // ReadCell.
  return {};
}

// How many times the element just begun stands, by its attribute `name` (at least once).
qint64 Repeats(const QXmlStreamReader& xml, QStringView name) {
  bool ok = false;
  const qint64 count = Attribute(xml, kTable, name).toLongLong(&ok);
  // An absent, unreadable, zero or negative count is 1. The cap of 2^40 keeps the sums that
  // readRows makes with it far inside 64 bits.
  return ok && count > 1 ? std::min(count, kMostRepeats) : 1;
}

// Reads a cell from its start tag to its end: its paragraphs' texts, one per line, and no more
// than `longest` characters (false beyond, or when the XML is damaged). Notes attached to the
// cell and pictures in it are no part of its text.
bool ReadCell(XmlPieces& in, qsizetype longest, QString& text) {
  QXmlStreamReader& xml = in.reader();
  const QString type = Attribute(xml, kOffice, u"value-type").toString();
  QString value;
  // Taken now, while the reader still stands on the cell's start tag, and used at the end only if
  // the cell had no paragraph. Other types leave it empty.
  if (type == u"float" || type == u"percentage" || type == u"currency")
    value = csv::ShownNumber(Attribute(xml, kOffice, u"value").toString());
  else if (type == u"date")
    value = Attribute(xml, kOffice, u"date-value").toString();
  else if (type == u"boolean")
    value = Attribute(xml, kOffice, u"boolean-value") == u"true" ? QStringLiteral("PRAVDA")
                                                                 : QStringLiteral("NEPRAVDA");
  text.clear();
  bool paragraphs = false;
  int inParagraph = 0;  // the depth of the paragraph the reader is in, 0 outside
  // Starts at 1 for the cell's own tag, already read. In a cell with one paragraph, depth goes to
  // 2 (and inParagraph with it), the paragraph's end clears inParagraph and brings depth back to
  // 1, and the cell's end makes it 0.
  for (int depth = 1; depth > 0;) {
    switch (in.next()) {
      case QXmlStreamReader::StartElement:
        ++depth;
        if (inParagraph == 0) {
          if (Is(xml, kText, u"p") || Is(xml, kText, u"h")) {
            if (paragraphs) text += u'\n';
            paragraphs = true;
            inParagraph = depth;
          } else {
            // skip() goes past the end tag too, so the EndElement case will not count it and depth
            // is lowered here.
            if (!in.skip()) return false;
            --depth;
          }
        } else if (Is(xml, kText, u"s")) {
          bool ok = false;
          const qint64 count = Attribute(xml, kText, u"c").toLongLong(&ok);
          // One space over the limit is enough for the length check below to refuse the cell, so a
          // huge count costs no more memory than that.
          text += QString(qsizetype(std::clamp<qint64>(ok ? count : 1, 1, longest + 1)), u' ');
        } else if (Is(xml, kText, u"tab")) {
          text += u'\t';
        } else if (Is(xml, kText, u"line-break")) {
          text += u'\n';
        } else if (Is(xml, kOffice, u"annotation") || Is(xml, kText, u"note")) {
          if (!in.skip()) return false;
          --depth;
        }
        // Other elements inside a paragraph, such as spans, only deepen it: their characters are
        // still taken.
        break;
      case QXmlStreamReader::EndElement:
        if (depth == inParagraph) inParagraph = 0;
        --depth;
        break;
      case QXmlStreamReader::Characters:
        if (inParagraph > 0) text += xml.text();
        break;
      case QXmlStreamReader::Invalid:
      case QXmlStreamReader::EndDocument:
        return false;
      default:
        break;
    }
    // false stands for too long as well as for damaged; readRows tells them apart by the reader's
    // error state.
    if (text.size() > longest) return false;
  }
  if (!paragraphs) text = value;
  return text.size() <= longest;
}

}  // namespace

OdsRows::OdsRows(const QString& path) : path_(path) {
  XmlPieces in(path, "content.xml");
  if (!in.problem().isEmpty()) {
    problem_ = in.hasEntry()
                   ? in.problem()
                   : QStringLiteral("Sešit „%1“ je poškozený (chybí v něm content.xml).").arg(path);
    return;
  }
  for (;;) {
    const QXmlStreamReader::TokenType token = in.next();
    if (token == QXmlStreamReader::Invalid) {
      problem_ = in.damage(path);
      return;
    }
    if (token == QXmlStreamReader::EndDocument) break;
    if (token == QXmlStreamReader::StartElement && Is(in.reader(), kTable, u"table")) {
      sheet_ = Attribute(in.reader(), kTable, u"name").toString();
      return;
    }
  }
  problem_ = QStringLiteral("Sešit „%1“ nemá žádný list.").arg(path);
}

QString OdsRows::readRows(int columns, qsizetype longest,
                          const std::function<bool(int, const QStringList&)>& onRow) const {
  const QString where = QStringLiteral("%1, list %2").arg(QFileInfo(path_).fileName(), sheet_);
  // Rows passed so far, so a refusal names line + 1, the row being read.
  qint64 line = 0;
  auto refused = [&](const QString& why) {
    return QStringLiteral("%1, řádek %2: %3.").arg(where).arg(line + 1).arg(why);
  };
  XmlPieces in(path_, "content.xml");
  if (!in.problem().isEmpty()) return in.problem();
  QXmlStreamReader& xml = in.reader();
  auto damaged = [&] {
    return in.problem().isEmpty()
               ? refused(in.tooLong()
                             ? QStringLiteral("buňka je příliš dlouhá")
                             : QStringLiteral("list je poškozený (%1)").arg(xml.errorString()))
               : in.problem();
  };
  int depth = 0;  // within the first table
  for (;;) {
    const QXmlStreamReader::TokenType token = in.next();
    if (token == QXmlStreamReader::Invalid) return damaged();
    if (token == QXmlStreamReader::EndDocument) return {};
    // A row's end tag is taken by the cell loop below, so the ends seen here close a group or the
    // table itself.
    if (token == QXmlStreamReader::EndElement && depth > 0 && --depth == 0) return {};
    if (token != QXmlStreamReader::StartElement) continue;
    if (depth == 0) {
      if (Is(xml, kTable, u"table")) depth = 1;
      continue;
    }
    if (!Is(xml, kTable, u"table-row")) {
      // The table's columns, and the groups that hold rows (header rows, row groups).
      if (Is(xml, kTable, u"table-header-rows") || Is(xml, kTable, u"table-row-group") ||
          Is(xml, kTable, u"table-rows"))
        ++depth;
      else if (!in.skip())
        return damaged();
      continue;
    }
    const qint64 rows = Repeats(xml, u"number-rows-repeated");
    QStringList cells(columns, QString());
    bool anyText = false;
    qint64 column = 0;
    for (;;) {
      const QXmlStreamReader::TokenType part = in.next();
      if (part == QXmlStreamReader::Invalid) return damaged();
      if (part == QXmlStreamReader::EndElement) break;
      if (part != QXmlStreamReader::StartElement) continue;
      if (!Is(xml, kTable, u"table-cell") && !Is(xml, kTable, u"covered-table-cell")) {
        if (!in.skip()) return damaged();
        continue;
      }
      const qint64 repeats = Repeats(xml, u"number-columns-repeated");
      QString text;
      if (!ReadCell(in, longest, text))
        return in.problem().isEmpty() && xml.error() == QXmlStreamReader::NoError
                   ? refused(csv::CellTooLong(int(longest)))
                   : damaged();
      if (!text.isEmpty()) {
        // Only a cell with text can lie too far right: with 3 columns, a blank cell repeated 1000
        // times leaves column at 4, and a text after it is refused because 4 + 1 > 3.
        if (column + repeats > columns)
          return refused(QStringLiteral("řádek má víc než %1")
                             .arg(csv::CountOf(columns, "buňka", "buňky", "buněk")));
        for (qint64 k = 0; k < repeats; ++k) cells[qsizetype(column + k)] = text;
        anyText = true;
      }
      column = std::min<qint64>(column + repeats, qint64(columns) + 1);
    }
    // The count stops at 1048577, which is enough for the check below to refuse any row with text
    // that follows.
    if (!anyText) {
      // Rows a spreadsheet keeps only for their look, however many.
      line = std::min(line + rows, kMostRows + 1);
      continue;
    }
    if (line + rows > kMostRows)
      return refused(QStringLiteral("list má víc než %1 řádků").arg(kMostRows));
    // A stop asked for by onRow gives nothing, as a sheet read to its end does.
    for (qint64 k = 0; k < rows; ++k)
      if (!onRow(int(++line), cells)) return {};
  }
}

}  // namespace intake
