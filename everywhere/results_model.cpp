// SPDX-License-Identifier: GPL-3.0-or-later
#include "everywhere/results_model.h"

#include <QPoint>

namespace everywhere {

// The texts and the rows change together, since a hit's catalogue and field are indexes into the
// lists of its own search. The remembered row is cleared too, or row 0 of the new search would
// show the old text.
void ResultsModel::reset(records::HitTexts texts) {
  beginResetModel();
  texts_ = std::move(texts);
  rows_ = {};
  withHits_.clear();
  textRow_ = -1;
  endResetModel();
}

void ResultsModel::append(std::vector<records::SearchHit>&& rows) {
  // The range announced to the view is inclusive: 20 rows added to 100 are 100 to 119. An empty
  // batch would give a last row before the first, so it stops here.
  if (rows.empty()) return;
  beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size()) - 1);
  for (const records::SearchHit& hit : rows) {
    // A set, so that a catalogue with many hits is counted once.
    withHits_.insert(hit.catalogue);
    rows_.push_back(hit);
  }
  endInsertRows();
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
  // In a flat table the cells have no children, so a valid parent gets 0.
  return parent.isValid() ? 0 : int(rows_.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

// Reads the text only when the row differs from the last one asked for. The reference returned
// holds until another row is asked for.
const records::HitText& ResultsModel::textOf(int row) const {
  if (row != textRow_) {
    text_ = texts_.text(hit(row));
    textRow_ = row;
  }
  return text_;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const records::SearchHit& found = hit(index.row());
  // Answered for any column; the delegate asks for it in the text column.
  if (role == kMarkRole) {
    const records::HitText& text = textOf(index.row());
    return QPoint(text.markStart, text.markLength);
  }
  if (role == Qt::TextAlignmentRole && (index.column() == Page || index.column() == Row))
    return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const records::CatalogueInfo& catalogue = catalogueOf(index.row());
  const records::FieldInfo& field = catalogue.fields[size_t(found.field)];
  switch (index.column()) {
    case Catalogue:
      return catalogue.name;
    case Page:
      return found.page;
    case Row:
      // A field whose row is 0 belongs to no row of the page, and its cell stays empty.
      return field.row > 0 ? QVariant(field.row) : QVariant();
    case Field:
      return field.column;
    case Text:
      return textOf(index.row()).text;
  }
  return {};
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  const QStringList names = records::HitColumnNames();
  return section >= 0 && section < names.size() ? QVariant(names[section]) : QVariant();
}

}  // namespace everywhere
