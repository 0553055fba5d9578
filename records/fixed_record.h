// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed-length records made only of fixed-width text fields, numbered from 0 in record order,
// laid out as their catalogue's description says. A new record has every field blank, as a
// record never filled in is written.

#include <QByteArray>
#include <QString>
#include <array>
#include <span>
#include <vector>

#include "records/catalogue_schema.h"

namespace records {

// A field's bytes as its box shows them: up to the first zero byte (a never-written field shows
// empty) and, for a box that shows its field without the blanks that fill it, without the
// blanks at the end. Loading a page and searching the file both see a field through this.
QByteArrayView ShownBytes(QByteArrayView field, bool trimEnd);

class FixedRecord {
 public:
  // A blank record of the catalogue.
  explicit FixedRecord(const CatalogueSchema& schema);
  virtual ~FixedRecord() = default;
  const CatalogueSchema& schema() const { return *schema_; }
  int length() const { return int(bytes_.size()); }
  int fieldCount() const { return int(widths_.size()); }
  int fieldWidth(int k) const { return widths_[k]; }
  // Where field k starts in the record, in bytes.
  int fieldOffset(int k) const { return offsets_[k]; }
  // All `fieldWidth(k)` bytes of field k as stored, zero bytes included.
  QByteArrayView fieldBytes(int k) const;

  // What the user knows field k by, in Czech: its column and row ("Autor, řádek 3") or its
  // caption ("Termín vrácení") (FieldInfo::name).
  QString fieldName(int k) const;

  // Field k as its box shows it (ShownBytes): without `trimEnd`, all `fieldWidth(k)` characters,
  // trailing blanks included (up to a zero byte).
  QString shownField(int k, bool trimEnd) const;
  // Cuts the text to the field's width or fills it with blanks up to it.
  void setField(int k, QStringView text);

  const QByteArray& bytes() const { return bytes_; }
  // Takes a record as read from a file; missing bytes at the end count as zero.
  void setBytes(QByteArrayView bytes);
  // Every field blank, as a blanked page is written.
  void clear();

 private:
  const CatalogueSchema* schema_;
  std::vector<int> widths_;
  std::vector<int> offsets_;
  QByteArray bytes_;
};

// A page of equal rows, each row one field of every column of the catalogue; field k is column
// k mod c of row k div c. `Row` names the columns and gives the catalogue (kSchema).
template <typename Row>
class RowPage : public FixedRecord {
 public:
  static constexpr int kRows = Row::kSchema.rows;
  static constexpr int kColumns = int(Row::kSchema.runs.size());
  RowPage() : FixedRecord(Row::kSchema) {}
};

}  // namespace records
