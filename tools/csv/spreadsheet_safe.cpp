// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/csv/spreadsheet_safe.h"

namespace csv {

namespace {

// Whether the text starts like a formula, after any number of apostrophes.
bool LooksLikeFormula(QStringView text) {
  qsizetype at = 0;
  while (at < text.size() && text[at] == u'\'') ++at;
  if (at == text.size()) return false;
  const QChar first = text[at];
  return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' ||
         first == u'\r';
}

}  // namespace

QString ExportedCell(const QString& text) {
  return LooksLikeFormula(text) ? u'\'' + text : text;
}

// A cell that starts with an apostrophe followed by what looks like a formula can only have
// been made by ExportedCell: a text that is itself such a cell looks like a formula too and was
// given one more apostrophe.
QString ImportedCell(const QString& cell) {
  return cell.startsWith(u'\'') && LooksLikeFormula(QStringView(cell).sliced(1)) ? cell.sliced(1)
                                                                                 : cell;
}

}  // namespace csv
