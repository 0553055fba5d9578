// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of a search over every catalogue, for a view: one row per box that holds the text,
// with the catalogue, the page, the row, the column's name and the box's text. A row keeps only
// where its box is; the box's text is read when the view shows the row.

#include <QAbstractTableModel>
#include <set>
#include <vector>

#include "records/hit_text.h"

namespace everywhere {

class ResultsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { Catalogue, Page, Row, Field, Text, ColumnCount };
  // The found part of the text as a QPoint (start, length).
  static constexpr int kMarkRole = Qt::UserRole + 1;

  using QAbstractTableModel::QAbstractTableModel;

  // Empties the list for a search whose boxes `texts` reads.
  void reset(records::HitTexts texts = {});
  void append(std::vector<records::SearchHit>&& rows);

  const records::SearchHit& hit(int row) const { return rows_[size_t(row)]; }
  const records::CatalogueInfo& catalogueOf(int row) const {
    return texts_.catalogues()[hit(row).catalogue];
  }
  int hitCount() const { return int(rows_.size()); }
  int catalogueCount() const { return int(withHits_.size()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const records::HitText& textOf(int row) const;

  records::HitTexts texts_;
  std::vector<records::SearchHit> rows_;
  // The row whose text was read last: the view asks for its text and its mark in turn.
  mutable int textRow_ = -1;
  mutable records::HitText text_;
  std::set<int> withHits_;
};

}  // namespace everywhere
