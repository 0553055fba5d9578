// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/glyph_runs.h"

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace print {

namespace {

// How far a glyph may lie from Qt's place before the run moves it back, in units of the page's
// text space (a tenth of a point at the 720 dots an inch that the inventory draws at).
constexpr double kPlaceTolerance = 1.0;
// The compression of the rewritten contents: zlib's usual one, as Qt's.
constexpr int kCompression = 6;

// Widths of the glyphs of an embedded subset in thousandths of the font's size, by glyph; -1
// for a glyph the font does not give.
using Widths = std::vector<int>;

bool ReadAt(QIODevice& in, qint64 offset, qint64 length, QByteArray& out) {
  out.resize(length);
  if (!in.seek(offset)) return false;
  qint64 done = 0;
  while (done < length) {
    const qint64 got = in.read(out.data() + done, length - done);
    if (got <= 0) return false;
    done += got;
  }
  return true;
}

bool Write(QIODevice& out, QByteArrayView bytes) {
  return out.write(bytes.data(), bytes.size()) == bytes.size();
}

// A number of the content at `at`, moving `at` behind it.
template <class Number>
bool ParseNumber(QByteArrayView text, qsizetype& at, Number& value) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r')) ++at;
  const char* begin = text.data() + at;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (error != std::errc()) return false;
  at += end - begin;
  return true;
}

bool Expect(QByteArrayView text, qsizetype& at, QByteArrayView word) {
  if (!text.sliced(at).startsWith(word)) return false;
  at += word.size();
  return true;
}

// A number as short as it can be written, to a thousandth.
QByteArray Number(double value) {
  char buffer[32];
  const double rounded = std::round(value * 1000) / 1000;
  const auto [end, error] = std::to_chars(
      buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded, std::chars_format::fixed, 3);
  if (error != std::errc()) return QByteArray::number(value, 'f', 3);
  QByteArray text(buffer, end - buffer);
  while (text.endsWith('0')) text.chop(1);
  if (text.endsWith('.')) text.chop(1);
  return text;
}

// The widths array of a descendant font: "c [w1 w2 …]" gives the widths from glyph c on,
// "c1 c2 w" one width for the glyphs c1 to c2.
std::optional<Widths> ParseWidths(QByteArrayView font) {
  qsizetype at = font.indexOf("/W [");
  if (at < 0) return std::nullopt;
  at += 4;
  Widths widths;
  const auto set = [&widths](int glyph, int width) {
    if (glyph < 0 || glyph > 0xFFFF) return false;
    if (size_t(glyph) >= widths.size()) widths.resize(size_t(glyph) + 1, -1);
    widths[size_t(glyph)] = width;
    return true;
  };
  for (;;) {
    while (at < font.size() && (font[at] == ' ' || font[at] == '\n')) ++at;
    if (at >= font.size()) return std::nullopt;
    if (font[at] == ']') return widths;
    int first = 0;
    if (!ParseNumber(font, at, first)) return std::nullopt;
    while (at < font.size() && (font[at] == ' ' || font[at] == '\n')) ++at;
    if (at < font.size() && font[at] == '[') {
      ++at;
      for (int glyph = first;; ++glyph) {
        while (at < font.size() && (font[at] == ' ' || font[at] == '\n')) ++at;
        if (at < font.size() && font[at] == ']') {
          ++at;
          break;
        }
        int width = 0;
        if (!ParseNumber(font, at, width) || !set(glyph, width)) return std::nullopt;
      }
    } else {
      int last = 0, width = 0;
      if (!ParseNumber(font, at, last) || !ParseNumber(font, at, width) || last - first > 0xFFFF)
        return std::nullopt;
      for (int glyph = first; glyph <= last; ++glyph)
        if (!set(glyph, width)) return std::nullopt;
    }
  }
}

// One glyph as Qt places it: "dx dy Td <glyph> Tj".
struct Glyph {
  double dx = 0;
  double dy = 0;
  QByteArrayView hex;
  int index = 0;
};

bool ParseGlyph(QByteArrayView line, Glyph& glyph) {
  if (!line.endsWith("> Tj")) return false;
  qsizetype at = 0;
  if (!ParseNumber(line, at, glyph.dx) || !ParseNumber(line, at, glyph.dy) ||
      !Expect(line, at, " Td <"))
    return false;
  const qsizetype end = line.size() - 4;
  glyph.hex = line.sliced(at, end - at);
  const auto [stop, error] =
      std::from_chars(glyph.hex.data(), glyph.hex.data() + glyph.hex.size(), glyph.index, 16);
  return error == std::errc() && stop == glyph.hex.data() + glyph.hex.size() &&
         !glyph.hex.isEmpty() && glyph.index <= 0xFFFF;
}

using WidthsOf = std::function<const Widths*(QByteArrayView fontName)>;

// The text of a content stream in runs; nothing when it holds an operator inside a text that
// the runs do not know (one that would change how far a glyph advances).
std::optional<QByteArray> InRuns(QByteArrayView content, const WidthsOf& widthsOf) {
  QByteArray out;
  out.reserve(content.size() / 3);
  bool inText = false;
  const Widths* widths = nullptr;
  double size = 0;
  // Where the last glyph stands from the start of the current line (Tlm), which Td moves.
  double pendingX = 0, pendingY = 0;
  bool open = false;      // a run is being written
  bool inString = false;  // and its glyphs' string
  double advance = -1;    // of the run's last glyph, -1 when unknown
  double drift = 0;       // how far Qt's place of the last glyph lies ahead of the run's
  const auto endString = [&] {
    if (inString) out += ')';
    inString = false;
  };
  const auto close = [&] {
    endString();
    if (open) out += "]TJ\n";
    open = false;
    advance = -1;
  };
  // A glyph's two bytes in the run's string, the string's own delimiters and a carriage return
  // (which a reader would take for a line feed) escaped.
  const auto addGlyph = [&](int index) {
    if (!inString) out += '(';
    inString = true;
    for (const char byte : {char(index >> 8), char(index & 0xFF)}) {
      if (byte == '(' || byte == ')' || byte == '\\') out += '\\';
      out += byte == '\r' ? QByteArrayView("\\r") : QByteArrayView(&byte, 1);
    }
  };

  for (qsizetype from = 0; from < content.size();) {
    qsizetype end = content.indexOf('\n', from);
    const bool last = end < 0;
    if (last) end = content.size();
    const QByteArrayView line = content.sliced(from, end - from);
    from = end + 1;
    const auto copy = [&] {
      out += line;
      if (!last) out += '\n';
    };
    if (!inText) {
      copy();
      if (line == "BT") {
        inText = true;
        pendingX = pendingY = 0;
      }
      continue;
    }
    Glyph glyph;
    if (ParseGlyph(line, glyph)) {
      if (widths == nullptr || size <= 0) return std::nullopt;
      const int width = size_t(glyph.index) < widths->size() ? (*widths)[size_t(glyph.index)] : -1;
      if (open && glyph.dy == 0 && advance >= 0 && std::abs(glyph.dx - advance) < size) {
        const double ahead = drift + glyph.dx - advance;
        drift = ahead;
        if (std::abs(ahead) >= kPlaceTolerance) {
          const long move = std::lround(-ahead * 1000 / size);
          if (move != 0) {
            endString();
            out += QByteArray::number(qlonglong(move));
          }
          drift = ahead + double(move) * size / 1000;
        }
        pendingX += glyph.dx;
      } else {
        close();
        out += Number(pendingX + glyph.dx) + ' ' + Number(pendingY + glyph.dy) + " Td\n[";
        open = true;
        pendingX = pendingY = 0;
        drift = 0;
      }
      addGlyph(glyph.index);
      advance = width >= 0 ? width * size / 1000 : -1;
      continue;
    }
    close();
    copy();
    if (line == "ET") {
      inText = false;
      continue;
    }
    // "/F11 70 Tf", "1 0 0 -1 0 0 Tm" or both on one line: the font and a new line start.
    qsizetype at = 0;
    bool known = false;
    if (line.startsWith('/')) {
      const qsizetype space = line.indexOf(' ');
      if (space < 0) return std::nullopt;
      at = space;
      if (!ParseNumber(line, at, size) || !Expect(line, at, " Tf")) return std::nullopt;
      widths = widthsOf(line.sliced(1, space - 1));
      if (widths == nullptr) return std::nullopt;
      known = true;
      if (at < line.size() && !Expect(line, at, " ")) return std::nullopt;
    }
    if (at < line.size()) {
      double matrix[6];
      for (double& value : matrix)
        if (!ParseNumber(line, at, value)) return std::nullopt;
      // Advances along the page's x axis at the font's size, as the runs count them.
      if (!Expect(line, at, " Tm") || at != line.size() || matrix[0] != 1 || matrix[1] != 0)
        return std::nullopt;
      pendingX = pendingY = 0;
      known = true;
    }
    if (!known) return std::nullopt;
  }
  if (inText) return std::nullopt;
  return out;
}

// The PDF as Qt wrote it: its objects by number, each up to the next one in the file.
class QtPdf {
 public:
  explicit QtPdf(QIODevice& in) : in_(in) {}

  // Reads the cross-reference table; false for a PDF not laid out as Qt writes it.
  bool readTable(bool& failed) {
    failed = false;
    const qint64 size = in_.size();
    QByteArray tail;
    const qint64 tailFrom = std::max<qint64>(0, size - 64);
    if (!ReadAt(in_, tailFrom, size - tailFrom, tail)) {
      failed = true;
      return false;
    }
    qsizetype at = tail.lastIndexOf("startxref\n");
    if (at < 0) return false;
    at += 10;
    if (!ParseNumber(tail, at, xref_) || xref_ <= 0 || xref_ >= size) return false;
    QByteArray table;
    if (!ReadAt(in_, xref_, size - xref_, table)) {
      failed = true;
      return false;
    }
    at = 0;
    int count = 0, zero = -1;
    if (!Expect(table, at, "xref\n") || !ParseNumber(table, at, zero) || zero != 0 ||
        !ParseNumber(table, at, count) || count <= 0 || !Expect(table, at, "\n"))
      return false;
    if (table.size() < at + qsizetype(count) * 20) return false;
    offsets_.assign(size_t(count), -1);
    for (int n = 0; n < count; ++n) {
      const QByteArrayView entry = QByteArrayView(table).sliced(at + qsizetype(n) * 20, 20);
      qint64 offset = 0;
      qsizetype in = 0;
      if (!ParseNumber(entry, in, offset)) return false;
      if (entry[17] == 'n') {
        if (offset <= 0 || offset >= xref_) return false;
        offsets_[size_t(n)] = offset;
        order_.push_back(n);
      } else if (entry[17] != 'f') {
        return false;
      }
    }
    const qsizetype trailer = table.indexOf("trailer\n", at + qsizetype(count) * 20);
    const qsizetype start = table.lastIndexOf("startxref\n");
    if (trailer < 0 || start < trailer || order_.empty()) return false;
    trailer_ = table.mid(trailer, start - trailer);
    ends_.assign(offsets_.size(), -1);
    std::sort(order_.begin(), order_.end(),
              [this](int a, int b) { return offsets_[size_t(a)] < offsets_[size_t(b)]; });
    for (size_t i = 0; i < order_.size(); ++i)
      ends_[size_t(order_[i])] = i + 1 < order_.size() ? offsets_[size_t(order_[i + 1])] : xref_;
    return true;
  }

  const std::vector<int>& inFileOrder() const { return order_; }
  int count() const { return int(offsets_.size()); }
  qint64 firstOffset() const { return offsets_[size_t(order_.front())]; }
  const QByteArray& trailer() const { return trailer_; }

  bool object(int n, QByteArray& out) const {
    if (n <= 0 || n >= count() || offsets_[size_t(n)] < 0) return false;
    return ReadAt(in_, offsets_[size_t(n)], ends_[size_t(n)] - offsets_[size_t(n)], out);
  }

  // The widths of the font resource /F<n>, which Qt names by the number of its font object.
  const Widths* widthsOf(QByteArrayView name) {
    int n = 0;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (!name.startsWith('F') || error != std::errc() || end != name.data() + name.size())
      return nullptr;
    auto known = widths_.find(n);
    if (known == widths_.end()) known = widths_.emplace(n, readWidths(n)).first;
    return known->second ? &*known->second : nullptr;
  }

 private:
  std::optional<Widths> readWidths(int fontObject) const {
    QByteArray font;
    if (!object(fontObject, font) || !font.contains("/Subtype /Type0")) return std::nullopt;
    qsizetype at = font.indexOf("/DescendantFonts [");
    int descendant = 0;
    if (at < 0 || !ParseNumber(font, at += 18, descendant)) return std::nullopt;
    QByteArray widths;
    if (!object(descendant, widths) || !widths.contains("/Subtype /CIDFontType2"))
      return std::nullopt;
    return ParseWidths(widths);
  }

  QIODevice& in_;
  qint64 xref_ = 0;
  std::vector<qint64> offsets_;  // by object number, -1 for a free one
  std::vector<int> order_;       // the objects in use, as they follow in the file
  std::vector<qint64> ends_;     // by object number: where the next object in the file begins
  QByteArray trailer_;
  std::map<int, std::optional<Widths>> widths_;
};

// A page's contents as Qt writes them, in runs; nothing for any other object.
std::optional<QByteArray> ContentInRuns(int n, const QByteArray& object, QtPdf& pdf) {
  const QByteArray head = QByteArray::number(n) + " 0 obj\n<<\n/Length ";
  static constexpr QByteArrayView kDictionaryEnd = " 0 R\n/Filter /FlateDecode\n>>\nstream\n";
  static constexpr QByteArrayView kEnd = "\nendstream\nendobj\n";
  if (!object.startsWith(head) || !object.endsWith(kEnd)) return std::nullopt;
  qsizetype at = head.size();
  int lengthObject = 0;
  if (!ParseNumber(object, at, lengthObject) || !Expect(object, at, kDictionaryEnd))
    return std::nullopt;
  const QByteArrayView compressed =
      QByteArrayView(object).sliced(at, object.size() - kEnd.size() - at);
  // qUncompress wants the size first; a guess that is too small only makes it try again larger.
  QByteArray sized(4, '\0');
  const quint32 guess = quint32(std::min<qsizetype>(compressed.size() * 16, 1 << 30));
  for (int i = 0; i < 4; ++i) sized[i] = char(guess >> (24 - 8 * i));
  sized += compressed;
  const QByteArray content = qUncompress(sized);
  if (content.isEmpty() || !content.contains("BT\n")) return std::nullopt;
  const std::optional<QByteArray> runs =
      InRuns(content, [&pdf](QByteArrayView name) { return pdf.widthsOf(name); });
  if (!runs) return std::nullopt;
  const QByteArray packed = qCompress(*runs, kCompression).mid(4);
  return head + QByteArray::number(packed.size()) + "\n/Filter /FlateDecode\n>>\nstream\n" +
         packed + kEnd.toByteArray();
}

bool CopyUnchanged(QIODevice& in, QIODevice& out) {
  if (!in.seek(0)) return false;
  QByteArray piece(1 << 20, '\0');
  for (;;) {
    const qint64 got = in.read(piece.data(), piece.size());
    if (got < 0) return false;
    if (got == 0) return true;
    if (!Write(out, QByteArrayView(piece.constData(), got))) return false;
  }
}

}  // namespace

bool WriteWithGlyphRuns(QIODevice& qtPdf, QIODevice& out) {
  QtPdf pdf(qtPdf);
  bool failed = false;
  if (!pdf.readTable(failed)) return !failed && CopyUnchanged(qtPdf, out);

  QByteArray bytes;
  if (!ReadAt(qtPdf, 0, pdf.firstOffset(), bytes) || !Write(out, bytes)) return false;
  qint64 written = pdf.firstOffset();
  std::vector<qint64> offsets(size_t(pdf.count()), -1);
  for (const int n : pdf.inFileOrder()) {
    if (!pdf.object(n, bytes)) return false;
    const std::optional<QByteArray> runs = ContentInRuns(n, bytes, pdf);
    const QByteArray& object = runs ? *runs : bytes;
    offsets[size_t(n)] = written;
    if (!Write(out, object)) return false;
    written += object.size();
  }

  // The cross-reference table, written a few thousand entries at a time.
  QByteArray table = "xref\n0 " + QByteArray::number(pdf.count()) + '\n';
  for (int n = 0; n < pdf.count(); ++n) {
    if (offsets[size_t(n)] < 0) {
      table += "0000000000 65535 f \n";
    } else {
      table += QByteArray::number(offsets[size_t(n)]).rightJustified(10, '0');
      table += " 00000 n \n";
    }
    if (table.size() >= (1 << 16)) {
      if (!Write(out, table)) return false;
      table.clear();
    }
  }
  table += pdf.trailer();
  table += "startxref\n" + QByteArray::number(written) + "\n%%EOF\n";
  return Write(out, table);
}

}  // namespace print
