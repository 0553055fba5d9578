// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first table of an OpenDocument spreadsheet (.ods) read row by row from its content.xml,
// through libzip and Qt's XML stream reader, never whole. A cell's text is its paragraphs, one
// per line, with their spaces (<text:s>), tabs and line breaks; a cell without paragraphs gives
// its value. Cells and rows that the file says are repeated are counted, not made: empty ones
// cost nothing however many they are, and a row that would hold more cells than asked for, or a
// sheet that would hold more rows than a spreadsheet has, is refused as it is read.

#include <QString>
#include <QStringList>
#include <functional>

namespace intake {

class OdsRows {
 public:
  // Reads the first table's name.
  explicit OdsRows(const QString& path);

  // Why the sheet cannot be read at all; empty when it can.
  const QString& problem() const { return problem_; }
  const QString& firstSheet() const { return sheet_; }
  // Reads every row of the first table that holds a text, `columns` cells each, into `onRow`
  // (its row in the sheet from 1, and its cells; false stops the reading). A cell behind the
  // last column or longer than `longest` stops it with a problem. Why it stopped, or nothing.
  QString readRows(int columns, qsizetype longest,
                   const std::function<bool(int, const QStringList&)>& onRow) const;

 private:
  QString path_;
  QString sheet_;
  QString problem_;
};

}  // namespace intake
