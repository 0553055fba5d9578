// SPDX-License-Identifier: GPL-3.0-or-later
#include "everywhere/spoken_cells.h"

namespace everywhere {

// The proxy does not take ownership of the source, which must be kept alive elsewhere.
SpokenCells::SpokenCells(QAbstractItemModel* source, QObject* parent)
    : QIdentityProxyModel(parent) {
  setSourceModel(source);
}

QVariant SpokenCells::data(const QModelIndex& index, int role) const {
  if (role != Qt::AccessibleTextRole) return QIdentityProxyModel::data(index, role);
  const QString column = headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
  // Both texts are put in by one call, so a "%1" or "%2" inside the column's name or the cell is
  // not replaced again.
  return QStringLiteral("%1: %2").arg(column,
                                      QIdentityProxyModel::data(index, Qt::DisplayRole).toString());
}

}  // namespace everywhere
