// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of a search over every catalogue, for a view: one row per box that holds the text,
// with the catalogue, the page, the row, the column's name and the box's text.

#include <QAbstractTableModel>
#include <set>
#include <vector>

#include "records/catalogue_search.h"

namespace everywhere {

class ResultsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { Catalogue, Page, Row, Field, Text, ColumnCount };
  // The found part of the text as a QPoint (start, length).
  static constexpr int kMarkRole = Qt::UserRole + 1;

  using QAbstractTableModel::QAbstractTableModel;

  // Empties the list for a search over `catalogues`.
  void reset(std::vector<records::CatalogueInfo> catalogues);
  void append(std::vector<records::SearchHit>&& rows);

  const records::SearchHit& hit(int row) const { return rows_[size_t(row)]; }
  const records::CatalogueInfo& catalogueOf(int row) const {
    return catalogues_[size_t(hit(row).catalogue)];
  }
  int hitCount() const { return int(rows_.size()); }
  int catalogueCount() const { return int(withHits_.size()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<records::CatalogueInfo> catalogues_;
  std::vector<records::SearchHit> rows_;
  std::set<int> withHits_;
};

}  // namespace everywhere
