// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a column of another program's table means, found by its name, and the field of a
// catalogue that takes it. A name is compared folded: in lower case, without diacritics, with
// every run of other characters than letters and digits as one blank ("Author l-f" is
// "author l f", "Název knihy" is "nazev knihy").

#include <QString>
#include <QStringList>
#include <vector>

#include "records/catalogue_schema.h"

namespace intake {

// What a column holds, as far as a catalogue cares.
enum class Meaning {
  Unknown,    // nothing known by its name: the user says where it goes
  LeftOut,    // known, and taken into no catalogue (a rating, an ISBN, a page's number)
  Number,     // an order number, a cassette's number, a catalogue number
  Recording,  // a recording's number on a video cassette
  Location,   // where the item stands
  Year,
  Author,  // several are joined
  Title,
  Genre,    // a genre or a note
  Content,  // what a diskette holds
  Tracks,   // one per line
  Medium,   // says whether music is a CD or a cassette; taken into no field
  Place,    // where a loan comes from (or who borrowed it)
  BorrowedOn,
  ReturnBy,
};

// The name folded for comparison.
QString FoldName(QStringView name);

// What a column of that name holds; Unknown when the name is none of those known.
Meaning MeaningOfName(QStringView name);

// The name the user gives a field in a mapping ("autor", "Název knihy", "rok", "nosič"), read as
// a meaning; Unknown when it names nothing a catalogue takes, LeftOut for an empty name or "-".
Meaning MeaningOfField(QStringView field);

// The column of the catalogue (as its description names it, e.g. "Název knihy") that takes the
// meaning; nullptr when the catalogue has no field for it.
const records::FieldRun* FieldFor(const records::CatalogueSchema& schema, Meaning meaning);

// A meaning in Czech, as the preview shows it ("autor").
QString MeaningName(Meaning meaning);

}  // namespace intake
