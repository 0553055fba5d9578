// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/csv/csv_rows.h"

#include <csv.h>

namespace csv {

namespace {

constexpr qsizetype kPiece = 64 * 1024;  // the most bytes given to the parser at once

int NoBlanks(unsigned char) {
  return 0;
}

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

}  // namespace

CsvReader::CsvReader(char separator, Limits limits, std::function<bool(const CsvRow&)> onRow)
    : limits_(limits), onRow_(std::move(onRow)), parser_(new csv_parser) {
  csv_init(parser_, CSV_STRICT | CSV_STRICT_FINI);
  csv_set_space_func(parser_, NoBlanks);
  csv_set_delim(parser_, static_cast<unsigned char>(separator));
}

CsvReader::~CsvReader() {
  csv_free(parser_);
  delete parser_;
}

void CsvReader::fail(const QString& why, int line) {
  if (stopped_) return;
  stopped_ = true;
  error_ = why;
  errorLine_ = line > 0 ? line : rowStart_;
}

void CsvReader::OnField(void* bytes, std::size_t size, void* self) {
  auto* r = static_cast<CsvReader*>(self);
  if (r->stopped_) return;
  if (!r->rowStarted_) {
    r->rowStarted_ = true;
    r->current_.line = r->rowStart_;
  }
  if (r->current_.fields.size() >= r->limits_.cells)
    return r->fail(QStringLiteral("řádek má víc než %1")
                       .arg(CountOf(r->limits_.cells, "pole", "pole", "polí")));
  if (qsizetype(size) > r->limits_.cellBytes)
    return r->fail(CellTooLong(r->limits_.cellCharacters));
  r->current_.fields << QByteArray(static_cast<const char*>(bytes), qsizetype(size));
}

void CsvReader::OnRowEnd(int, void* self) {
  auto* r = static_cast<CsvReader*>(self);
  if (r->stopped_) return;
  if (r->rowStarted_ && !r->onRow_(r->current_)) r->stopped_ = true;
  r->current_ = CsvRow{};
  r->rowStarted_ = false;
  r->rowStart_ = r->line_ + 1;
}

void CsvReader::feedPiece(QByteArrayView piece) {
  if (csv_parse(parser_, piece.data(), size_t(piece.size()), OnField, OnRowEnd, this) !=
      size_t(piece.size()))
    fail(QStringLiteral("uvozovky nejsou na svém místě"), line_);
  // A cell that grows past any field's length is refused before it is whole.
  if (parser_->entry_pos > size_t(limits_.cellBytes)) fail(CellTooLong(limits_.cellCharacters));
}

bool CsvReader::feed(QByteArrayView bytes) {
  qsizetype at = 0;
  while (at < bytes.size() && !stopped_) {
    if (afterCR_ && bytes[at] == '\n') {  // the LF of a CR LF split between two feeds
      afterCR_ = false;
      feedPiece(bytes.sliced(at, 1));
      ++at;
      continue;
    }
    // Up to the end of the line (CR LF taken together) or a piece's length, whichever is first.
    qsizetype end = at;
    while (end < bytes.size() && end - at < kPiece && !IsLineEnd(bytes[end])) ++end;
    const bool lineEnds = end < bytes.size() && IsLineEnd(bytes[end]);
    if (lineEnds) {
      if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
      afterCR_ = bytes[end] == '\r';
      ++end;
    }
    const QByteArrayView piece = bytes.sliced(at, end - at);
    feedPiece(piece);
    if (lineEnds) {
      // A line of nothing but its end holds no row; any other line that ends inside a quoted
      // cell belongs to the row it started.
      if (!rowStarted_ && (piece == "\n" || piece == "\r\n" || piece == "\r"))
        rowStart_ = line_ + 1;
      ++line_;
    }
    at = end;
  }
  return !stopped_;
}

bool CsvReader::finish() {
  if (stopped_) return false;
  if (csv_fini(parser_, OnField, OnRowEnd, this) != 0 && !stopped_)
    fail(QStringLiteral("uvozovky pole nejsou uzavřeny"));
  return !stopped_;
}

QByteArray CsvLine(const QStringList& fields, char separator) {
  QByteArray line;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    const QByteArray field = fields[i].toUtf8();
    QByteArray quoted(
        qsizetype(csv_write2(nullptr, 0, field.constData(), size_t(field.size()), CSV_QUOTE)),
        Qt::Uninitialized);
    csv_write2(quoted.data(), size_t(quoted.size()), field.constData(), size_t(field.size()),
               CSV_QUOTE);
    if (i > 0) line += separator;
    line += quoted;
  }
  return line + "\r\n";
}

QString CellTooLong(int characters) {
  return QStringLiteral("buňka je delší, než pojme kterékoli pole katalogu (%1)")
      .arg(CountOf(characters, "znak", "znaky", "znaků"));
}

QString CountOf(qsizetype count, const char* one, const char* twoToFour, const char* many) {
  const char* word = count == 1 ? one : count >= 2 && count <= 4 ? twoToFour : many;
  return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(word));
}

}  // namespace csv
