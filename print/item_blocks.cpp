// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/item_blocks.h"

#include <algorithm>

#include "records/codepage.h"
#include "records/fixed_record.h"
#include "records/record_types.h"

namespace print {

namespace {

using records::CatalogueKind;
using L = SheetLayout;

// Text of recordBlock and notesBlock starts this far right of kLeft, at 42 + 68 = 110 points. The
// strip before it holds the record's label and the mark of a due loan.
constexpr double kLabelWidth = 68;   // "Kazeta čís. 32767" beside a record
constexpr double kNumberWidth = 16;  // "20." before a numbered line
const QString kPageHeading = QStringLiteral("Strana");
const QString kRowHeading = QStringLiteral("Řádek");
const QString kDue = QStringLiteral("po termínu");

// Lines of wrapped texts side by side: line i of the block holds line i of every cell.
struct Cell {
  double x;
  double width;
  QString text;
  const SheetFont* font;
};

// The block grows by as many lines as the longest cell needs: cells of 1, 3 and 2 lines give three
// lines, the last with a run from the second cell alone. Empty texts wrap to no line, so a set of
// empty cells adds nothing. The wrapped pieces are views into the cells' texts and are copied into
// the runs, but the font pointers are kept, so the layout has to outlive the block.
void AppendSideBySide(const std::vector<Cell>& cells, double lineHeight, PrintBlock& block) {
  std::vector<std::vector<QStringView>> wrapped;
  size_t lines = 0;
  for (const Cell& cell : cells) {
    wrapped.push_back(cell.font->wrap(cell.text, cell.width));
    lines = std::max(lines, wrapped.back().size());
  }
  for (size_t i = 0; i < lines; ++i) {
    PrintLine line{{}, lineHeight};
    for (size_t c = 0; c < cells.size(); ++c)
      if (i < wrapped[c].size())
        line.runs.push_back({cells[c].x, wrapped[c][i].toString(), cells[c].font});
    block.lines.push_back(std::move(line));
  }
}

}  // namespace

// Counts the gap below the block, but nothing for the rule.
double PrintBlock::height() const {
  double h = gapAfter;
  for (const PrintLine& line : lines) h += line.height;
  return h;
}

// Decides by the row numbers of the fields, not by the catalogue's kind. If every field has a row
// above 0, the record is a page of rows; a field with row 0 makes it a record of its own.
CatalogueShape ShapeOf(const records::CatalogueInfo& info) {
  CatalogueShape shape;
  const bool rows = std::all_of(info.fields.begin(), info.fields.end(),
                                [](const records::FieldInfo& f) { return f.row > 0; });
  // all_of is true for an empty list, so a description without fields is kept out here and yields
  // an empty shape.
  if (rows && !info.fields.empty()) {
    for (const records::FieldInfo& field : info.fields) {
      // Columns are counted on row 1 and rows by the highest row number: 20 fields, four of them
      // on row 1 and the last on row 5, give 4 columns and 5 rows. fieldOf relies on the rows
      // being equally long and stored one after another.
      if (field.row == 1) ++shape.columns;
      shape.rows = std::max(shape.rows, field.row);
    }
    return shape;
  }
  for (int k = 0; k < int(info.fields.size()); ++k)
    (info.fields[size_t(k)].row == 0 ? shape.leading : shape.numbered).push_back(k);
  return shape;
}

// Works out the column places once, so that headings and rows line up on every sheet. The
// description and the layout are held by reference and must outlive this object.
ItemBlocks::ItemBlocks(const records::CatalogueInfo& info, const SheetLayout& layout,
                       records::Date today)
    : info_(info), layout_(layout), today_(today), shape_(ShapeOf(info)) {
  if (shape_.columns == 0) return;
  // The page and the row, as wide as their headings; the fields share the rest by their widths.
  double x = L::kLeft;
  for (const QString& heading : {kPageHeading, kRowHeading}) {
    const double width = std::max(layout_.bold.width(heading), layout_.body.width(u"32767"));
    columns_.push_back({x, width});
    x += width + L::kGap;
  }
  // A column is never narrower than the longest word of its heading: such columns get that
  // width, the others share what is left by their fields' widths.
  const double room = L::kRight - x - L::kGap * (shape_.columns - 1);
  // A width of 0 marks a column that is not fixed yet.
  std::vector<double> widths(size_t(shape_.columns), 0);
  std::vector<double> least(size_t(shape_.columns), 0);
  for (int c = 0; c < shape_.columns; ++c)
    for (const QString& word : info_.fields[size_t(c)].column.split(u' '))
      least[size_t(c)] = std::max(least[size_t(c)], layout_.bold.width(word) + 1);
  // Fixing a narrow column takes room from the others, so the shares are worked out again until
  // none falls below its least. With room 100, field widths 10, 40, 50 and least widths 30, 20,
  // 40, the first round fixes column 1 at 30, the second finds 38.9 for column 3 and fixes it at
  // 40, and the third leaves 30 for column 2. Every repeated round fixes at least one more column,
  // so the loop ends.
  for (bool settled = false; !settled;) {
    settled = true;
    double left = room;
    int chars = 0;
    for (int c = 0; c < shape_.columns; ++c) {
      if (widths[size_t(c)] > 0)
        left -= widths[size_t(c)];
      else
        chars += info_.fields[size_t(c)].width;
    }
    // chars is 0 once every column is fixed, and the test keeps the share from being divided by
    // it.
    for (int c = 0; c < shape_.columns && chars > 0; ++c) {
      const double share = left * info_.fields[size_t(c)].width / chars;
      if (widths[size_t(c)] == 0 && share < least[size_t(c)]) {
        widths[size_t(c)] = least[size_t(c)];
        settled = false;
      }
    }
    if (!settled) continue;
    for (int c = 0; c < shape_.columns; ++c)
      if (widths[size_t(c)] == 0) widths[size_t(c)] = left * info_.fields[size_t(c)].width / chars;
  }
  // Field columns start at index 2, after page and row; columnHeadings and rowBlock add that 2.
  for (int c = 0; c < shape_.columns; ++c) {
    columns_.push_back({x, widths[size_t(c)]});
    x += widths[size_t(c)] + L::kGap;
  }
}

// With 4 columns, field 1 of row 2 is field 2 * 4 + 1 = 9 of the record.
int ItemBlocks::fieldOf(int row, int field) const {
  return shape_.columns > 0 ? row * shape_.columns + field : field;
}

// The view points into the record and lasts only as long as its bytes do. The record must reach at
// least to offset + width of the field.
QByteArrayView ItemBlocks::shown(const QByteArray& record, int field) const {
  const records::FieldInfo& info = info_.fields[size_t(field)];
  return records::ShownBytes(QByteArrayView(record).sliced(info.offset, info.width), info.trimEnd);
}

QString ItemBlocks::text(const QByteArray& record, int field) const {
  // Blanks at the end are dropped whatever the field's trimEnd says, so a blank field comes out
  // empty, which is what recordBlock tests before it prints a caption or a number.
  QString text = records::DecodeText(shown(record, field));
  while (!text.isEmpty() && text.back() == u' ') text.chop(1);
  return text;
}

// On a page of rows it looks at the fields of that row alone, for row 3 of 4 columns fields 12 to
// 15; for a record of its own it looks at all fields and ignores the row.
bool ItemBlocks::hasText(const QByteArray& record, int row) const {
  const int first = shape_.columns > 0 ? row * shape_.columns : 0;
  const int count = shape_.columns > 0 ? shape_.columns : int(info_.fields.size());
  for (int k = first; k < first + count; ++k) {
    const QByteArrayView bytes = shown(record, k);
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return c != ' '; })) return true;
  }
  return false;
}

bool ItemBlocks::isDue(const QByteArray& record) const {
  // The LoanRecord field numbers fit the lending register alone, so other kinds leave before they
  // are used.
  if (info_.kind != CatalogueKind::Lending) return false;
  return records::IsDue(text(record, records::LoanRecord::ReturnBy),
                        text(record, records::LoanRecord::BorrowedOn), today_);
}

QString ItemBlocks::recordLabel(int recordNumber) const {
  switch (info_.kind) {
    case CatalogueKind::Audio:
      return QStringLiteral("Kazeta čís. %1").arg(recordNumber);
    case CatalogueKind::Cd:
      return QStringLiteral("CD čís. %1").arg(recordNumber);
    case CatalogueKind::Notes:
      return QStringLiteral("Strana čís. %1").arg(recordNumber);
    default:
      return QStringLiteral("Stránka %1").arg(recordNumber);
  }
}

PrintBlock ItemBlocks::columnHeadings() const {
  PrintBlock block;
  if (shape_.columns == 0) return block;
  std::vector<Cell> cells{{columns_[0].x, columns_[0].width, kPageHeading, &layout_.bold},
                          {columns_[1].x, columns_[1].width, kRowHeading, &layout_.bold}};
  for (int c = 0; c < shape_.columns; ++c)
    cells.push_back({columns_[size_t(c) + 2].x, columns_[size_t(c) + 2].width,
                     info_.fields[size_t(c)].column, &layout_.bold});
  AppendSideBySide(cells, layout_.bold.lineHeight(), block);
  block.ruleBelow = true;
  block.gapAfter = 3;
  return block;
}

// A record without numbered fields is taken as one text. The row matters only for pages of rows.
PrintBlock ItemBlocks::block(const QByteArray& record, int recordNumber, int row) const {
  if (shape_.columns > 0) return rowBlock(record, recordNumber, row);
  if (shape_.numbered.empty()) return notesBlock(record, recordNumber);
  return recordBlock(record, recordNumber);
}

// Page and row number are always there, so even a row without text takes a line. Rows count from 0
// in the code and from 1 on paper.
PrintBlock ItemBlocks::rowBlock(const QByteArray& record, int recordNumber, int row) const {
  std::vector<Cell> cells{
      {columns_[0].x, columns_[0].width, QString::number(recordNumber), &layout_.body},
      {columns_[1].x, columns_[1].width, QString::number(row + 1), &layout_.body}};
  for (int c = 0; c < shape_.columns; ++c)
    cells.push_back({columns_[size_t(c) + 2].x, columns_[size_t(c) + 2].width,
                     text(record, fieldOf(row, c)), &layout_.body});
  PrintBlock block;
  AppendSideBySide(cells, layout_.body.lineHeight(), block);
  block.gapAfter = 1;
  return block;
}

PrintBlock ItemBlocks::recordBlock(const QByteArray& record, int recordNumber) const {
  PrintBlock block;
  const double lineHeight = layout_.body.lineHeight();
  const double left = L::kLeft + kLabelWidth;

  // The leading fields flow along the first lines, each as "Name: text".
  PrintLine line{{{L::kLeft, recordLabel(recordNumber), &layout_.bold}}, lineHeight};
  double x = left;
  // Puts one caption and value at x and moves x past them. A pair that does not fit goes to a
  // fresh line: at x = 400, with 60 for the caption and 120 for the value, it would end at 580,
  // beyond kRight at 553.276, so it starts again at 110. A pair already at the line's start stays
  // and is wrapped.
  auto put = [&](const QString& caption, const QString& value, const SheetFont& valueFont) {
    const double captionWidth = caption.isEmpty() ? 0 : layout_.bold.width(caption) + 3;
    const double valueWidth = valueFont.width(value);
    if (x > left && x + captionWidth + valueWidth > L::kRight) {
      block.lines.push_back(std::move(line));
      line = {{}, lineHeight};
      x = left;
    }
    if (!caption.isEmpty()) line.runs.push_back({x, caption, &layout_.bold});
    // The floor of 20 points leaves a usable width even when the caption fills nearly the whole
    // line. Further parts stand under the start of the value, as x does not move until the end.
    const std::vector<QStringView> parts =
        valueFont.wrap(value, std::max(20.0, L::kRight - x - captionWidth));
    for (size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) {
        block.lines.push_back(std::move(line));
        line = {{}, lineHeight};
      }
      line.runs.push_back({x + captionWidth, parts[i].toString(), &valueFont});
    }
    x += captionWidth + (parts.empty() ? 0 : valueFont.width(parts.back())) + 2 * L::kGap;
  };
  for (const int k : shape_.leading) {
    const QString value = text(record, k);
    if (!value.isEmpty()) put(info_.fields[size_t(k)].column + u':', value, layout_.body);
  }
  // Adds the line still open. It holds the label at least, so the block has a line even when the
  // leading fields are all empty.
  block.lines.push_back(std::move(line));

  // The numbered lines: the first half in the left column, the second in the right one.
  const size_t half = (shape_.numbered.size() + 1) / 2;
  // (553.276 - 110 - 7) / 2 = 218.138 points, which puts the right column at 335.138.
  const double columnWidth = (L::kRight - left - L::kGap) / 2;
  std::vector<PrintLine> sides[2];
  for (size_t i = 0; i < shape_.numbered.size(); ++i) {
    const int k = shape_.numbered[i];
    const QString value = text(record, k);
    // Empty lines are skipped, but the side follows from the place among all numbered fields. Of
    // 20 fields with just the fifteenth filled, that one stands at the top of the right column
    // with its own row number.
    if (value.isEmpty()) continue;
    const int side = i < half ? 0 : 1;
    const double at = left + side * (columnWidth + L::kGap);
    const std::vector<QStringView> parts = layout_.body.wrap(value, columnWidth - kNumberWidth);
    for (size_t p = 0; p < parts.size(); ++p) {
      PrintLine part{{}, lineHeight};
      if (p == 0)
        part.runs.push_back(
            {at, QStringLiteral("%1.").arg(info_.fields[size_t(k)].row), &layout_.body});
      part.runs.push_back({at + kNumberWidth, parts[p].toString(), &layout_.body});
      sides[side].push_back(std::move(part));
    }
  }
  // Sides named apart ("Strana A", "Strana B") get their names above them.
  const QString& firstName = info_.fields[size_t(shape_.numbered.front())].column;
  const QString& lastName = info_.fields[size_t(shape_.numbered.back())].column;
  // Comparing the first name with the last is enough to tell whether the halves are named apart; a
  // half without text gets no name.
  if (firstName != lastName) {
    for (int side = 0; side < 2; ++side) {
      if (sides[side].empty()) continue;
      const double at = left + side * (columnWidth + L::kGap);
      sides[side].insert(
          sides[side].begin(),
          PrintLine{{{at, side == 0 ? firstName : lastName, &layout_.bold}}, lineHeight});
    }
  }
  // Runs carry their x on the sheet, so joining two lines is just appending their runs. The
  // shorter side adds nothing further down.
  for (size_t i = 0; i < std::max(sides[0].size(), sides[1].size()); ++i) {
    PrintLine both{{}, lineHeight};
    for (auto& side : sides)
      if (i < side.size())
        both.runs.insert(both.runs.end(), side[i].runs.begin(), side[i].runs.end());
    block.lines.push_back(std::move(both));
  }
  // A due loan says so under its number, where the eye runs down the sheet.
  if (isDue(record)) {
    // The mark needs a second line, so a block with just the label line gets an empty one. It fits
    // in the strip left of 110 points, where that line has nothing else.
    if (block.lines.size() < 2) block.lines.push_back({{}, lineHeight});
    block.lines[1].runs.insert(block.lines[1].runs.begin(), {L::kLeft, kDue, &layout_.bold});
  }
  block.gapAfter = 5;
  return block;
}

PrintBlock ItemBlocks::notesBlock(const QByteArray& record, int recordNumber) const {
  PrintBlock block;
  block.keepTogether = false;
  block.gapAfter = 5;
  const double lineHeight = layout_.body.lineHeight();
  const double left = L::kLeft + kLabelWidth;
  QString all = text(record, shape_.leading.front());
  // Pairs are replaced before single returns; the other way round, "\r\n" would become two line
  // breaks.
  all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  all.replace(u'\r', u'\n');
  const QStringList paragraphs = all.split(u'\n');
  int last = int(paragraphs.size()) - 1;
  while (last >= 0 && paragraphs[last].trimmed().isEmpty()) --last;
  for (int p = 0; p <= last; ++p) {
    const std::vector<QStringView> parts = layout_.body.wrap(paragraphs[p], L::kRight - left);
    // wrap gives no line for an empty paragraph, so one is added to keep the blank line between
    // paragraphs. Blank paragraphs at the end are already cut off: "a\n\nb\n\n" prints three
    // lines.
    if (parts.empty()) block.lines.push_back({{}, lineHeight});
    for (const QStringView part : parts)
      block.lines.push_back({{{left, part.toString(), &layout_.body}}, lineHeight});
  }
  // A blank page still needs a line to carry its label, which shares the first line with the text.
  if (block.lines.empty()) block.lines.push_back({{}, lineHeight});
  block.lines.front().runs.insert(block.lines.front().runs.begin(),
                                  {L::kLeft, recordLabel(recordNumber), &layout_.bold});
  return block;
}

}  // namespace print
