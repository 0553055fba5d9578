// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/csv/csv_rows.h"

#include <csv.h>

namespace csv {

namespace {

// What the parser's callbacks collect while the text is fed to it one line at a time.
struct Collector {
  ParsedCsv result;
  CsvRow current;
  int line = 1;      // the line being fed
  int rowStart = 1;  // the line the current row started on
  bool rowStarted = false;
};

void OnField(void* bytes, std::size_t size, void* data) {
  auto* c = static_cast<Collector*>(data);
  if (!c->rowStarted) {
    c->rowStarted = true;
    c->current.line = c->rowStart;
  }
  c->current.fields << QByteArray(static_cast<const char*>(bytes), qsizetype(size));
}

void OnRowEnd(int, void* data) {
  auto* c = static_cast<Collector*>(data);
  if (c->rowStarted) c->result.rows << c->current;
  c->current = CsvRow{};
  c->rowStarted = false;
  c->rowStart = c->line + 1;
}

int NoBlanks(unsigned char) {
  return 0;
}

}  // namespace

ParsedCsv ParseCsv(const QByteArray& text) {
  csv_parser parser;
  csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
  csv_set_space_func(&parser, NoBlanks);
  Collector collector;
  qsizetype at = 0;
  while (at < text.size() && collector.result.error.isEmpty()) {
    qsizetype end = text.indexOf('\n', at);
    end = end < 0 ? text.size() : end + 1;
    const std::size_t fed = end - at;
    if (csv_parse(&parser, text.constData() + at, fed, OnField, OnRowEnd, &collector) != fed) {
      collector.result.error = QStringLiteral("uvozovky nejsou na svém místě");
      collector.result.errorLine = collector.line;
    }
    // A line of nothing but its break holds no row; any other line that ends inside a quoted
    // field belongs to the row it started.
    const QByteArrayView fedLine(text.constData() + at, qsizetype(fed));
    if (!collector.rowStarted && (fedLine == "\n" || fedLine == "\r\n"))
      collector.rowStart = collector.line + 1;
    ++collector.line;
    at = end;
  }
  if (collector.result.error.isEmpty()) {
    --collector.line;
    if (csv_fini(&parser, OnField, OnRowEnd, &collector) != 0) {
      collector.result.error = QStringLiteral("uvozovky pole nejsou uzavřeny");
      collector.result.errorLine = collector.rowStart;
    }
  }
  csv_free(&parser);
  return collector.result;
}

QByteArray CsvLine(const QStringList& fields) {
  QByteArray line;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    const QByteArray field = fields[i].toUtf8();
    QByteArray quoted(csv_write2(nullptr, 0, field.constData(), field.size(), CSV_QUOTE),
                      Qt::Uninitialized);
    csv_write2(quoted.data(), quoted.size(), field.constData(), field.size(), CSV_QUOTE);
    if (i > 0) line += ',';
    line += quoted;
  }
  return line + "\r\n";
}

}  // namespace csv
