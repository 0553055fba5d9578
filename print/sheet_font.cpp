// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/sheet_font.h"

#include <QFont>
#include <QPainter>
#include <cmath>

namespace print {

namespace {

// A control character of a damaged field takes the place of a blank.
QChar Printable(QChar c) {
  // Codes 0 to 0x1F and 0x7F to 0x9F become blanks; from 0xA0 on a character stays as it is.
  return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0) ? QChar(u' ') : c;
}

}  // namespace

SheetFont::SheetFont(const QString& family, bool bold, double points) {
  QFont font(family);
  font.setBold(bold);
  font.setPixelSize(100);
  raw_ = QRawFont::fromFont(font);
  // After this one pixel of raw_ stands for one point, so the metrics read below and the advances
  // looked up later are in points. They must be read after it, not at the 100 pixels the font was
  // made with.
  raw_.setPixelSize(points);
  ascent_ = raw_.ascent();
  lineHeight_ = (raw_.ascent() + raw_.descent() + raw_.leading()) * 1.05;
}

const SheetFont::Entry& SheetFont::entry(QChar c) const {
  const QChar printable = Printable(c);
  // Codes below 0x180 index the array; another code gets a new map entry on its first use. The map
  // does not move its entries when it grows, so a returned reference stays valid.
  Entry& e = printable.unicode() < latin_.size() ? latin_[printable.unicode()]
                                                 : others_[printable.unicode()];
  // The font is asked only once for a character; a negative advance marks an entry not filled yet.
  if (e.advance < 0) {
    quint32 glyph = 0;
    int count = 1;
    raw_.glyphIndexesForChars(&printable, 1, &glyph, &count);
    QPointF advance;
    raw_.advancesForGlyphIndexes(&glyph, &advance, 1);
    e = {glyph, advance.x()};
  }
  return e;
}

double SheetFont::width(QStringView text) const {
  double width = 0;
  for (const QChar c : text) width += advance(c);
  return width;
}

std::vector<QStringView> SheetFont::wrap(QStringView text, double width) const {
  std::vector<QStringView> lines;
  qsizetype pos = 0;
  const qsizetype n = text.size();
  while (pos < n) {
    const qsizetype start = pos;
    qsizetype breakAt = -1;  // just behind the last blank that fits
    double used = 0;
    qsizetype i = start;
    for (; i < n; ++i) {
      const double w = advance(text[i]);
      // The test of i > start lets at least one character onto a line, so the loop moves on even
      // if `width` is narrower than a letter.
      if (used + w > width && i > start) break;
      used += w;
      if (text[i] == u' ') breakAt = i + 1;
    }
    qsizetype end = i;
    // With room for four equal letters "ab cd" stops at i = 4 with breakAt = 3, giving "ab" and
    // then "cd". A break with only blanks before it is passed over, as it would give an empty
    // line.
    if (i < n && breakAt > start && text.sliced(start, breakAt - start).trimmed().size() > 0)
      end = breakAt;
    QStringView line = text.sliced(start, end - start);
    while (!line.isEmpty() && line.back() == u' ') line.chop(1);
    // The lines are views into `text`, whose characters must outlive them.
    lines.push_back(line);
    pos = end;
    while (pos < n && text[pos] == u' ') ++pos;
  }
  return lines;
}

void SheetText::add(const SheetFont& font, double x, double y, QStringView text) {
  Run* run = nullptr;
  // A run is found by the address of its font, so a font must stay where it is while texts are
  // added.
  for (Run& r : runs_)
    if (r.font == &font) run = &r;
  if (run == nullptr) {
    run = &runs_.emplace_back(Run{&font, font.raw(), {}, {}});
    run->dots.setPixelSize(font.raw().pixelSize() * unitsPerPoint_);
  }
  const double dotY = std::round(y * unitsPerPoint_);
  for (const QChar c : text) {
    if (c != u' ') {
      run->glyphs.append(font.glyph(c));
      // Only the painted position is rounded, never x itself, so the errors do not add up: at 10
      // dots to a point, advances of 4.44 put glyphs at 0, 44, 89 and 133.
      run->positions.append(QPointF(std::round(x * unitsPerPoint_), dotY));
    }
    x += font.advance(c);
  }
}

void SheetText::paint(QPainter& painter) {
  painter.save();
  // The positions are in device dots already; a scale left on the painter would apply a second
  // time.
  painter.resetTransform();
  painter.setPen(Qt::black);
  for (Run& run : runs_) {
    if (run.glyphs.isEmpty()) continue;
    QGlyphRun glyphs;
    glyphs.setRawFont(run.dots);
    glyphs.setGlyphIndexes(run.glyphs);
    glyphs.setPositions(run.positions);
    painter.drawGlyphRun(QPointF(0, 0), glyphs);
    // The run stays with its scaled font for the next sheet; only its glyphs go.
    run.glyphs.clear();
    run.positions.clear();
  }
  painter.restore();
}

}  // namespace print
