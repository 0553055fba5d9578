// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CSV text (RFC 4180) both ways, through libcsv. Reading is fed piece by piece and gives each row
// as soon as it is whole, with the line of the file it starts on; the cells of a row are counted
// as they are read, so a row with too many cells or a cell too long for any field stops the
// reading at once, before it takes more memory. Writing quotes every cell and ends lines with
// CR LF.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct csv_parser;

namespace csv {

struct CsvRow {
  int line = 0;  // the line of the file the row starts on, from 1
  QList<QByteArray> fields;
};

class CsvReader {
 public:
  struct Limits {
    int cells = 0;            // the most cells a row may have
    qsizetype cellBytes = 0;  // the longest cell, in bytes
    int cellCharacters = 0;   // the same, in characters, as the message names it
  };
  // `onRow` gets every whole row; it returns false to stop the reading (its own reason then
  // stands instead of error()).
  CsvReader(char separator, Limits limits, std::function<bool(const CsvRow&)> onRow);
  ~CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // Reads the next bytes of the text; false once the reading has stopped. A line ends with CR
  // LF, LF or CR alone.
  bool feed(QByteArrayView bytes);
  // The end of the text: a quoted cell left open is an error. False when the reading stopped.
  bool finish();

  bool stopped() const { return stopped_; }
  const QString& error() const { return error_; }  // empty when a row's owner stopped it
  int errorLine() const { return errorLine_; }
  // The cells read of the row being read (or the one that stopped the reading).
  qsizetype cellsOfRow() const { return current_.fields.size(); }

 private:
  static void OnField(void* bytes, std::size_t size, void* self);
  static void OnRowEnd(int, void* self);
  // Stops the reading; the line is the row's first unless another is given.
  void fail(const QString& why, int line = 0);
  void feedPiece(QByteArrayView piece);

  Limits limits_;
  std::function<bool(const CsvRow&)> onRow_;
  csv_parser* parser_;
  CsvRow current_;
  int line_ = 1;      // the line being fed
  int rowStart_ = 1;  // the line the current row starts on
  bool rowStarted_ = false;
  bool afterCR_ = false;  // the last byte fed ended a line with CR: an LF next is part of it
  bool stopped_ = false;
  QString error_;
  int errorLine_ = 0;
};

// One row of UTF-8 cells, each quoted, separated by `separator`, ended by CR LF.
QByteArray CsvLine(const QStringList& fields, char separator = ',');

// Why a cell longer than any field of the catalogue (`characters`) is refused.
QString CellTooLong(int characters);

// "1 pole", "3 pole", "7 polí": a count with the Czech word for it in the right form.
QString CountOf(qsizetype count, const char* one, const char* twoToFour, const char* many);

}  // namespace csv
