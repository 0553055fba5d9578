// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/catalogue_schema.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace records {

namespace {

// Where field k lies in a record and which run it belongs to, without its texts; a field
// outside gives an empty description and no run.
FieldInfo Placed(const CatalogueSchema& schema, int k, const FieldRun** of) {
  *of = nullptr;
  if (k < 0 || k >= FieldCount(schema)) return {};
  FieldInfo field;
  if (schema.rows > 1) {
    const int columns = int(schema.runs.size());
    const int column = k % columns;
    int rowLength = 0;
    int before = 0;  // the widths of the columns left of it
    for (int c = 0; c < columns; ++c) {
      if (c < column) before += schema.runs[size_t(c)].width;
      rowLength += schema.runs[size_t(c)].width;
    }
    *of = &schema.runs[size_t(column)];
    field.row = k / columns + 1;
    field.offset = k / columns * rowLength + before;
  } else {
    int offset = 0;
    for (const FieldRun& run : schema.runs) {
      if (k < run.lines) {
        *of = &run;
        field.row = run.lines > 1 ? k + 1 : 0;
        field.offset = offset + k * run.width;
        break;
      }
      k -= run.lines;
      offset += run.lines * run.width;
    }
  }
  field.width = (*of)->width;
  field.trimEnd = (*of)->trimEnd;
  return field;
}

// How a catalogue names a numbered field after its column: the texts around "%1", where the
// number goes (without "%1" the number is left out).
struct Numbering {
  explicit Numbering(const CatalogueSchema& schema) : before(QString::fromUtf8(schema.numbered)) {
    const qsizetype at = before.indexOf(u"%1");
    hasNumber = at >= 0;
    if (hasNumber) {
      after = before.sliced(at + 2);
      before.truncate(at);
    }
  }
  // Built in one piece: a catalogue has hundreds of fields, and this is most of their set-up.
  QString name(const QString& column, int row) const {
    char digits[12];
    const int count =
        hasNumber ? int(std::to_chars(digits, std::end(digits), row).ptr - digits) : 0;
    QString name(column.size() + before.size() + count + after.size(), Qt::Uninitialized);
    QChar* out = std::copy(column.cbegin(), column.cend(), name.data());
    out = std::copy(before.cbegin(), before.cend(), out);
    for (int i = 0; i < count; ++i) *out++ = QLatin1Char(digits[i]);
    std::copy(after.cbegin(), after.cend(), out);
    return name;
  }

  QString before;
  QString after;
  bool hasNumber = false;
};

}  // namespace

FieldInfo FieldOf(const CatalogueSchema& schema, int k) {
  const FieldRun* run = nullptr;
  FieldInfo field = Placed(schema, k, &run);
  if (run == nullptr) return field;
  field.column = QString::fromUtf8(run->column);
  field.name = field.row > 0 ? Numbering(schema).name(field.column, field.row) : field.column;
  return field;
}

std::vector<FieldInfo> FieldsOf(const CatalogueSchema& schema) {
  // A catalogue's hundreds of fields share the few texts of its runs: each column's name and
  // the numbering are decoded once, and the fields of a run hold the same column text.
  const Numbering numbering(schema);
  std::vector<QString> columns;
  for (const FieldRun& run : schema.runs) columns.push_back(QString::fromUtf8(run.column));
  std::vector<FieldInfo> fields;
  const int count = FieldCount(schema);
  fields.reserve(size_t(count));
  for (int k = 0; k < count; ++k) {
    const FieldRun* run = nullptr;
    FieldInfo field = Placed(schema, k, &run);
    field.column = columns[size_t(run - schema.runs.data())];
    field.name = field.row > 0 ? numbering.name(field.column, field.row) : field.column;
    fields.push_back(std::move(field));
  }
  return fields;
}

std::vector<int> WidthsOf(const CatalogueSchema& schema) {
  std::vector<int> widths;
  widths.reserve(size_t(FieldCount(schema)));
  // The nesting must follow the numbering of FieldOf, row by row and run by run, so that width k
  // belongs to field k.
  for (int row = 0; row < schema.rows; ++row)
    for (const FieldRun& run : schema.runs)
      widths.insert(widths.end(), size_t(run.lines), run.width);
  return widths;
}

std::vector<QString> ColumnsOf(const CatalogueSchema& schema) {
  std::vector<QString> columns;
  if (schema.rows > 1) {
    for (const FieldRun& run : schema.runs) columns.push_back(QString::fromUtf8(run.column));
  } else {
    // Here each line of a run is a column of its own: a CD gives 1 + 1 + 20 = 22.
    for (const FieldInfo& field : FieldsOf(schema)) columns.push_back(field.name);
  }
  return columns;
}

const CatalogueSchema* SchemaOfFile(const QString& fileName, int* section) {
  for (const CatalogueSchema* schema : kAllCatalogues)
    for (size_t n = 0; n < schema->files.size(); ++n)
      if (QString::fromUtf8(schema->files[n]) == fileName) {
        if (section != nullptr)
          *section = schema->kind == CatalogueKind::BookSection ? int(n) + 1 : 0;
        return schema;
      }
  return nullptr;
}

}  // namespace records
