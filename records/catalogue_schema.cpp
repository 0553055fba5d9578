// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/catalogue_schema.h"

namespace records {

namespace {

FieldInfo Field(const CatalogueSchema& schema, const FieldRun& run, int row) {
  FieldInfo field;
  field.width = run.width;
  field.trimEnd = run.trimEnd;
  field.row = row;
  field.column = QString::fromUtf8(run.column);
  field.name = row > 0 ? field.column + QString::fromUtf8(schema.numbered).arg(row) : field.column;
  return field;
}

}  // namespace

FieldInfo FieldOf(const CatalogueSchema& schema, int k) {
  if (k < 0 || k >= FieldCount(schema)) return {};
  if (schema.rows > 1) {
    const int columns = int(schema.runs.size());
    const int column = k % columns;
    int rowLength = 0;
    int before = 0;  // the widths of the columns left of it
    for (int c = 0; c < columns; ++c) {
      if (c < column) before += schema.runs[size_t(c)].width;
      rowLength += schema.runs[size_t(c)].width;
    }
    FieldInfo field = Field(schema, schema.runs[size_t(column)], k / columns + 1);
    field.offset = k / columns * rowLength + before;
    return field;
  }
  int offset = 0;
  for (const FieldRun& run : schema.runs) {
    if (k < run.lines) {
      FieldInfo field = Field(schema, run, run.lines > 1 ? k + 1 : 0);
      field.offset = offset + k * run.width;
      return field;
    }
    k -= run.lines;
    offset += run.lines * run.width;
  }
  return {};
}

std::vector<FieldInfo> FieldsOf(const CatalogueSchema& schema) {
  std::vector<FieldInfo> fields;
  const int count = FieldCount(schema);
  fields.reserve(size_t(count));
  for (int k = 0; k < count; ++k) fields.push_back(FieldOf(schema, k));
  return fields;
}

std::vector<int> WidthsOf(const CatalogueSchema& schema) {
  std::vector<int> widths;
  widths.reserve(size_t(FieldCount(schema)));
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
