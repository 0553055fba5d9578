// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file that another program or a spreadsheet wrote, read as items with named columns: a CSV
// table (comma, semicolon or tab; UTF-8 with or without a byte order mark, else Windows-1250), a
// workbook's first sheet (.xlsx or .ods), Tellico's collection (.tc, zipped or bare XML), GCstar's
// (.gcs), and the exports of Goodreads, LibraryThing and Discogs, known by their header rows. A
// source is read from its start each time it is asked, a piece at a time, never whole.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "tools/intake/field_names.h"

namespace intake {

// What the items of a source are.
enum class ItemKind { Book, Film, Music, Disk, Loan };

struct Column {
  QString name;  // as the source names it
  Meaning meaning = Meaning::Unknown;
};

// One item: its cells in the order of the source's columns. A cell of several values (authors,
// tracks, the titles of a loan) holds one per line.
struct Item {
  int line = 0;  // the row of the table, or the number of the item in the file, from 1
  ItemKind kind = ItemKind::Book;
  QStringList cells;
};

class Source {
 public:
  virtual ~Source() = default;
  // The format as the preview names it ("tabulka CSV (středník, UTF-8)", "Tellico, knihy").
  const QString& format() const { return format_; }
  // What its items are; a table's are what the user's target takes, loans come besides.
  ItemKind kind() const { return kind_; }
  void setKind(ItemKind kind) { kind_ = kind; }
  // A format that names its own fields leaves a column it does not know out; a plain table
  // needs the user's word for it.
  bool namesItsFields() const { return namesItsFields_; }
  void setNamesItsFields() { namesItsFields_ = true; }
  std::vector<Column>& columns() { return columns_; }
  const std::vector<Column>& columns() const { return columns_; }
  // Whether music is on cassettes or CDs, when a column says so.
  int mediumColumn() const;

  // Reads every item from the start; `onItem` returns false to stop. Why the source could not be
  // read, or nothing.
  virtual QString read(const std::function<bool(const Item&)>& onItem) = 0;

 protected:
  QString format_;
  ItemKind kind_ = ItemKind::Book;
  bool namesItsFields_ = false;
  std::vector<Column> columns_;
};

// Opens the file at `path`, recognising its format by its content; nothing, with `problem` set
// in Czech, when it is none of them or cannot be read.
std::unique_ptr<Source> OpenSource(const QString& path, QString& problem);

}  // namespace intake
