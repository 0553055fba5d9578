// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list of hits as a screen reader reads it: every cell with its column's name before its
// text ("Katalog: Beletrie", "Strana: 2"), so that a row read cell by cell keeps its meaning.
// Everything else comes from the list's own model unchanged.

#include <QIdentityProxyModel>

namespace everywhere {

class SpokenCells : public QIdentityProxyModel {
  Q_OBJECT

 public:
  SpokenCells(QAbstractItemModel* source, QObject* parent);
  QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace everywhere
