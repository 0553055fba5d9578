// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A font the sheets are printed in, and the text of one sheet gathered into one run of glyphs
// per font: a sheet is painted in a few calls, however many rows it holds, and a PDF viewer still
// finds every character, since the embedded font subset maps each glyph back to its letter.

#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <array>
#include <unordered_map>
#include <vector>

class QPainter;

namespace print {

class SheetFont {
 public:
  SheetFont(const QString& family, bool bold, double points);

  double lineHeight() const { return lineHeight_; }
  double ascent() const { return ascent_; }
  double width(QStringView text) const;
  // The text broken into lines no wider than `width`: at blanks where it can, inside a word
  // that is wider than a line by itself. An empty text gives no line.
  std::vector<QStringView> wrap(QStringView text, double width) const;

  const QRawFont& raw() const { return raw_; }
  quint32 glyph(QChar c) const { return entry(c).glyph; }
  double advance(QChar c) const { return entry(c).advance; }

 private:
  struct Entry {
    quint32 glyph = 0;
    double advance = -1;  // -1: not looked up yet
  };
  const Entry& entry(QChar c) const;

  QRawFont raw_;
  double lineHeight_;
  double ascent_;
  // Latin letters at hand by their code, the few other characters of the code page by search.
  mutable std::array<Entry, 0x180> latin_;
  mutable std::unordered_map<char16_t, Entry> others_;
};

// The glyphs of one sheet, per font, painted at once.
class SheetText {
 public:
  // The glyphs are painted in the device's own dots, `unitsPerPoint` to a point, each on a whole
  // dot: a PDF then writes the step from glyph to glyph as a whole number of a few digits, which
  // makes it far smaller, and no eye sees a shift of a dot.
  explicit SheetText(double unitsPerPoint = 1) : unitsPerPoint_(unitsPerPoint) {}
  // `text` with its left end at x and its baseline at y, in points.
  void add(const SheetFont& font, double x, double y, QStringView text);
  void paint(QPainter& painter);

 private:
  struct Run {
    const SheetFont* font;
    QRawFont dots;  // the font at its size in dots
    QList<quint32> glyphs;
    QList<QPointF> positions;
  };
  double unitsPerPoint_;
  std::vector<Run> runs_;
};

}  // namespace print
