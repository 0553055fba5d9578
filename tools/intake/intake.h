// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bringing the items of another program's file into the catalogues of a data folder: the preview
// of what would be added (the mapping of the columns, the pages, the texts too long for their
// fields, the characters that code page 1250 cannot hold, the duplicates), and the adding itself,
// behind the last page of each catalogue, all of it or nothing.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "records/catalogue_files.h"
#include "records/catalogue_schema.h"
#include "records/file_status.h"
#include "tools/intake/source.h"

namespace intake {

// A catalogue of the folder: its description and, for a book section, its number (1..5).
struct Target {
  const records::CatalogueSchema* schema = &records::kBookSections;
  int section = 1;
  QString fileName() const;
  bool operator==(const Target&) const = default;
};

// The catalogue that `tamvero --tisk` names so ("kniho2", "video", "cd", "pujc"); false for none.
bool TargetNamed(const QString& name, Target& target);

struct Choices {
  // Where the books go (a book section), and the rows of a plain table.
  Target target;
  // Where music goes whose medium says neither CD nor cassette: CDs or audio cassettes.
  const records::CatalogueSchema* music = &records::kCds;
  // The user's mapping: a source column and the field it goes to (an empty field: left out).
  std::vector<std::pair<QString, QString>> map;
  enum class TooLong { Refuse, Cut, LeaveOut };
  TooLong tooLong = TooLong::Refuse;
  bool replace = false;  // characters the code page cannot hold replaced
  bool keepDuplicates = false;
};

// A text that does not fit as it is: too long for its field, or with characters that the code
// page cannot hold.
struct TextNote {
  int line = 0;   // of the source
  QString field;  // as the user knows it ("Název knihy", "Skladba 21")
  QString text;   // whole
  QString written;
  QString fileName;  // the catalogue's data file
  int page = 0;      // where it went (0: the row is left out)
  int row = 0;
};

struct Duplicate {
  int line = 0;
  QString author;
  QString title;
  int firstLine = 0;  // the row of the source it repeats; 0: it is in the catalogue already
  QString fileName;
};

// What an intake adds to one catalogue.
struct Addition {
  Target target;
  int records = 0;      // pages (of ten rows) or items
  int rows = 0;         // rows of pages, or items
  int firstRecord = 0;  // the first new page's number
};

struct Preview {
  QString problem;  // why the source cannot be taken at all (an unreadable file, a column unknown)
  QString format;
  std::vector<Column> columns;  // with the user's mapping
  int items = 0;
  std::vector<Addition> additions;
  std::vector<TextNote> tooLong;
  std::vector<TextNote> unencodable;
  std::vector<Duplicate> duplicates;
  int leftOut = 0;        // rows not added (duplicates, rows with texts too long left out)
  bool cut = false;       // the user has chosen to cut the texts too long
  bool replaced = false;  // and to replace the characters the code page cannot hold
  // Why the add is refused as chosen (texts too long, characters not held), or nothing.
  QString refusal() const;
};

// One row as it will be written, for a dry run.
struct PlacedRow {
  QString fileName;
  int page = 0;
  int row = 0;  // 0 for a catalogue of one item a page
  QStringList fields;
};

// The preview of adding `source` to `files` as `choices` say; reads the source and the target
// catalogues, writes nothing.
Preview PreviewIntake(Source& source, records::CatalogueFiles& files, const Choices& choices);

struct Outcome {
  bool ok = false;
  QString problem;
  QString report;  // the report of the cut texts, when there was one
};

// Adds what the preview shows, behind the last page of each catalogue: all or nothing. The texts
// cut go into a CSV report beside the source ("<name>-zkracene.csv"). `dryRun` gets every row
// instead and nothing is written.
Outcome AddIntake(Source& source, records::CatalogueFiles& files, const Choices& choices,
                  const QString& sourcePath,
                  const std::function<void(const PlacedRow&)>& dryRun = nullptr);

// Where a text went ("kniho1.dat, strana 3, řádek 2", "CD.dat, záznam 4"), or that its row is
// left out.
QString PlaceText(const TextNote& note);
// What a duplicate repeats: "Čapek K. – Válka s mloky už je v kniho1.dat", "… už je na řádku 2
// zdroje".
QString DuplicateText(const Duplicate& duplicate);

// The report's name beside the source.
QString ReportPathFor(const QString& sourcePath);

}  // namespace intake
