// SPDX-License-Identifier: GPL-3.0-or-later
#include "everywhere/marked_text_delegate.h"

#include <QApplication>
#include <QPainter>

#include "everywhere/results_model.h"
#include "forms/control.h"

namespace everywhere {

// Lets the style draw the cell without its text, then writes the text itself in three pieces:
// before the mark, the mark on its colour, and after it.
void MarkedTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString text = item.text;
  // Emptied before the style draws; otherwise the text would be painted twice.
  item.text.clear();
  const QWidget* widget = item.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

  // For "Karel Čapek" with the mark (6, 5) the pieces are "Karel ", "Čapek" and an empty one. A
  // mark of (0, 0) leaves the whole text in the last piece.
  const QPoint mark = index.data(ResultsModel::kMarkRole).toPoint();
  const QString before = text.left(mark.x());
  const QString found = text.mid(mark.x(), mark.y());
  const QString after = text.mid(mark.x() + mark.y());
  const QFontMetrics metrics(item.font);
  QRect area =
      style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(2, 0, -2, 0);

  // The view paints its other cells with the same painter, so the clip, font and pen are put back
  // at the end.
  painter->save();
  painter->setClipRect(area);
  painter->setFont(item.font);
  const bool selected = item.state & QStyle::State_Selected;
  painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  painter->drawText(area, flags, before);
  area.setLeft(area.left() + metrics.horizontalAdvance(before));
  QRect marked = area;
  marked.setWidth(metrics.horizontalAdvance(found));
  painter->fillRect(marked, forms::Control::markColor());
  // Black even in a selected row, because the mark's colour lies beneath it and not the
  // selection's.
  painter->setPen(Qt::black);
  painter->drawText(marked, flags, found);
  // QRect::right() is the last pixel inside: a mark from 40 with a width of 30 ends at 69, and the
  // rest starts at 70.
  area.setLeft(marked.right() + 1);
  painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawText(area, flags, after);
  painter->restore();
}

}  // namespace everywhere
