// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// XML read a piece at a time with Qt's stream reader, never whole: a file, or one file of a zip
// archive (Tellico's .tc, an OpenDocument sheet) decompressed through libzip as the reader asks.
// Either is opened through the link rule (records/link_rule.h).

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <memory>

typedef struct zip zip_t;
typedef struct zip_file zip_file_t;

namespace csv {
class FilePieces;
}

namespace intake {

class XmlPieces {
 public:
  // The XML of the file at `path`, or with `entry` of that file of the archive at `path`.
  explicit XmlPieces(const QString& path, const char* entry = nullptr);
  ~XmlPieces();
  XmlPieces(const XmlPieces&) = delete;
  XmlPieces& operator=(const XmlPieces&) = delete;

  // Why the bytes could not be had (the file not read, the archive damaged), or nothing.
  const QString& problem() const { return problem_; }
  // Whether the archive holds the entry asked for (always true of a plain file).
  bool hasEntry() const { return hasEntry_; }
  QXmlStreamReader& reader() { return xml_; }
  // The next token; Invalid when the XML is damaged, the bytes ran out or a single token (a text
  // or an attribute without end) grew past 4 MiB, which the reader would keep whole.
  QXmlStreamReader::TokenType next();
  // Whether the last Invalid was a token that grew too long.
  bool tooLong() const { return tooLong_; }
  // Reads past the end of the element just begun (the reader's own skip would stop where the
  // bytes fed so far end); false when the XML is damaged or ran out.
  bool skip();
  // The text of the element just begun, of its children too, up to its end; trimmed.
  QString text();
  // Why the reading stopped, in Czech: the file's problem, else the XML's damage and its line.
  QString damage(const QString& path);

 private:
  QByteArray nextPiece();
  // Reads up to the end of the element just begun, its texts into `text` unless it is null.
  bool readToEnd(QString* text);

  QString path_;
  QString problem_;
  bool hasEntry_ = true;
  bool tooLong_ = false;
  zip_t* zip_ = nullptr;
  zip_file_t* entry_ = nullptr;
  std::unique_ptr<csv::FilePieces> file_;
  QXmlStreamReader xml_;
};

}  // namespace intake
