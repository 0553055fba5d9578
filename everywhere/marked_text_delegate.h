// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paints a result's text with the found part on the colour that marks a search hit.

#include <QStyledItemDelegate>

namespace everywhere {

class MarkedTextDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace everywhere
