// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's PDF writer places every glyph of a text on its own ("dx dy Td <glyph> Tj", a dozen bytes
// a letter). WriteWithGlyphRuns copies such a PDF and shows the glyphs of each stretch of text in
// one run instead ("[(g1g2)-318(g3)]TJ", two bytes a glyph): each glyph advances by its width in
// the embedded font, a gap or a difference from where Qt put the glyph is a number in the run, and
// a stretch ends where the text goes to another line or jumps further than the font's size. Each
// glyph stays within a tenth of a point of Qt's place. Everything else (the fonts, their subsets
// and their text mapping, the metadata, every other object) is copied byte for byte.

#include <QIODevice>

namespace print {

// Reads the PDF that QPdfWriter wrote to `qtPdf` (open for reading, seekable) and writes it to
// `out` with its page contents shown in runs. A PDF that is not laid out as Qt writes it is
// copied unchanged, and so is a content stream that holds anything else than Qt's text and
// drawing. False when a read or a write failed.
bool WriteWithGlyphRuns(QIODevice& qtPdf, QIODevice& out);

}  // namespace print
