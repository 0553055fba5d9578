// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/intake/field_names.h"

#include <QHash>
#include <string_view>

namespace intake {

namespace {

// Turns a column's heading into a meaning, and a meaning into the catalogue field that takes it,
// by way of two constant tables. Headings pass through FoldName() before they are looked up, so
// the first table's entries must be spelled in folded form already; one with a capital or an
// accent would not be found. The second table pairs a kind of catalogue and a meaning with a
// position in that catalogue's runs, worked out at compile time and searched by FieldFor(). The
// intake uses the two steps in turn: meanings are settled for the columns first, then each cell is
// placed by its column's meaning.
struct Name {
  const char* folded;
  Meaning meaning;
};

// Every name in its folded form. The catalogues' own column names are among them, so that a
// table that tamvero-csv exported is understood too.
constexpr Name kNames[] = {
    {"autor", Meaning::Author},
    {"autori", Meaning::Author},
    {"author", Meaning::Author},
    {"authors", Meaning::Author},
    {"author l f", Meaning::Author},
    {"author last first", Meaning::Author},
    {"primary author", Meaning::Author},
    {"secondary author", Meaning::Author},
    {"additional authors", Meaning::Author},
    {"spisovatel", Meaning::Author},
    {"artist", Meaning::Author},
    {"artists", Meaning::Author},
    {"interpret", Meaning::Author},
    {"umelec", Meaning::Author},
    {"nazev", Meaning::Title},
    {"nazev knihy", Meaning::Title},
    {"nazev nahravky", Meaning::Title},
    {"nazev alba", Meaning::Title},
    {"title", Meaning::Title},
    {"titul", Meaning::Title},
    {"titel", Meaning::Title},
    {"kniha", Meaning::Title},
    {"album", Meaning::Title},
    {"film", Meaning::Title},
    {"rok", Meaning::Year},
    {"rok vydani", Meaning::Year},
    {"vydano", Meaning::Year},
    {"year", Meaning::Year},
    {"year published", Meaning::Year},
    {"original publication year", Meaning::Year},
    {"publication year", Meaning::Year},
    {"pub year", Meaning::Year},
    {"released", Meaning::Year},
    {"date", Meaning::Year},
    {"datum vydani", Meaning::Year},
    {"umisteni", Meaning::Location},
    {"location", Meaning::Location},
    {"shelf", Meaning::Location},
    {"police", Meaning::Location},
    {"regal", Meaning::Location},
    {"misto", Meaning::Location},
    {"cislo", Meaning::Number},
    {"poradove cislo", Meaning::Number},
    {"poradi", Meaning::Number},
    {"cislo kazety", Meaning::Number},
    {"inventarni cislo", Meaning::Number},
    {"evidencni cislo", Meaning::Number},
    {"catalog", Meaning::Number},
    {"catalog number", Meaning::Number},
    {"number", Meaning::Number},
    {"cislo zaznamu", Meaning::Recording},
    {"zanr", Meaning::Genre},
    {"zanry", Meaning::Genre},
    {"zanr poznamky", Meaning::Genre},
    {"genre", Meaning::Genre},
    {"genres", Meaning::Genre},
    {"poznamka", Meaning::Genre},
    {"poznamky", Meaning::Genre},
    {"notes", Meaning::Genre},
    {"typ zaznamu", Meaning::Genre},
    {"obsah", Meaning::Content},
    {"contents", Meaning::Content},
    {"popis", Meaning::Content},
    {"skladby", Meaning::Tracks},
    {"skladba", Meaning::Tracks},
    {"tracks", Meaning::Tracks},
    {"track", Meaning::Tracks},
    {"tracklist", Meaning::Tracks},
    {"strana a", Meaning::Tracks},
    {"strana b", Meaning::Tracks},
    {"medium", Meaning::Medium},
    {"nosic", Meaning::Medium},
    {"format", Meaning::Medium},
    {"nazev pujcovny", Meaning::Place},
    {"pujcovna", Meaning::Place},
    {"pujceno komu", Meaning::Place},
    {"vypujcitel", Meaning::Place},
    {"borrower", Meaning::Place},
    {"datum vypujcky", Meaning::BorrowedOn},
    {"datum pujceni", Meaning::BorrowedOn},
    {"loan date", Meaning::BorrowedOn},
    {"lend date", Meaning::BorrowedOn},
    {"termin vraceni", Meaning::ReturnBy},
    {"vratit do", Meaning::ReturnBy},
    {"due date", Meaning::ReturnBy},
    {"vypujceny titul", Meaning::Title},
    // Known, and kept nowhere: a page's place in tamvero-csv's own tables, what reading sites
    // and record shops add.
    {"strana", Meaning::LeftOut},
    {"radek", Meaning::LeftOut},
    {"zaznam", Meaning::LeftOut},
    {"isbn", Meaning::LeftOut},
    {"isbn13", Meaning::LeftOut},
    {"isbns", Meaning::LeftOut},
    {"ean", Meaning::LeftOut},
    {"vydavatel", Meaning::LeftOut},
    {"nakladatel", Meaning::LeftOut},
    {"publisher", Meaning::LeftOut},
    {"label", Meaning::LeftOut},
    {"rating", Meaning::LeftOut},
    {"hodnoceni", Meaning::LeftOut},
    {"my rating", Meaning::LeftOut},
    {"pocet stran", Meaning::LeftOut},
    {"number of pages", Meaning::LeftOut},
    {"jazyk", Meaning::LeftOut},
    {"language", Meaning::LeftOut},
};

// The catalogue's field for each meaning, named by its column in the catalogues' description: a
// name that is not a column of its catalogue does not compile.
struct FieldOfMeaning {
  // Together with the meaning this is the key of the search. FieldFor() takes the first match, so
  // a second entry for the same pair would have no effect.
  records::CatalogueKind kind;
  Meaning meaning;
  size_t run;  // in the catalogue's runs
};

// Runs wholly in the compiler and turns a column's name into its index, so reordering a
// catalogue's runs needs no change in the table below.
consteval FieldOfMeaning Field(const records::CatalogueSchema& schema, Meaning meaning,
                               std::string_view column) {
  for (size_t k = 0; k < schema.runs.size(); ++k)
    if (std::string_view(schema.runs[k].column) == column) return {schema.kind, meaning, k};
  // A throw cannot be part of a constant evaluation, so reaching it stops the build at the entry
  // with the wrong name.
  throw "no column of this name in the catalogue";
}

// A pair that is absent here means that the catalogue drops such a column: book sections have no
// entry for Genre, so a genre is not stored with a book. Tracks of a cassette name just "Strana
// A"; rowOf() in the intake runs on from there into the lines behind it.
constexpr FieldOfMeaning kFields[] = {
    Field(records::kBookSections, Meaning::Number, "Pořadové číslo"),
    Field(records::kBookSections, Meaning::Location, "Umístění"),
    Field(records::kBookSections, Meaning::Year, "Rok vydání"),
    Field(records::kBookSections, Meaning::Author, "Autor"),
    Field(records::kBookSections, Meaning::Title, "Název knihy"),
    Field(records::kVideoCassettes, Meaning::Number, "Číslo kazety"),
    Field(records::kVideoCassettes, Meaning::Recording, "Číslo záznamu"),
    Field(records::kVideoCassettes, Meaning::Year, "Rok"),
    Field(records::kVideoCassettes, Meaning::Title, "Název nahrávky"),
    Field(records::kVideoCassettes, Meaning::Genre, "Žánr, poznámky"),
    Field(records::kAudioCassettes, Meaning::Author, "Autor"),
    Field(records::kAudioCassettes, Meaning::Title, "Název"),
    Field(records::kAudioCassettes, Meaning::Tracks, "Strana A"),
    // A CD has no author of its own: the artist goes where the type of the recording stands.
    Field(records::kCds, Meaning::Title, "Název"),
    Field(records::kCds, Meaning::Author, "Typ záznamu"),
    Field(records::kCds, Meaning::Tracks, "Skladba"),
    Field(records::kDiskettes, Meaning::Number, "Číslo"),
    Field(records::kDiskettes, Meaning::Title, "Název"),
    Field(records::kDiskettes, Meaning::Content, "Obsah"),
    Field(records::kLoans, Meaning::Place, "Název půjčovny"),
    Field(records::kLoans, Meaning::BorrowedOn, "Datum vypůjčky"),
    Field(records::kLoans, Meaning::ReturnBy, "Termín vrácení"),
    Field(records::kLoans, Meaning::Title, "Vypůjčený titul"),
};

const QHash<QString, Meaning>& NameTable() {
  // Built on the first lookup and then shared; the language makes this initialization safe between
  // threads.
  static const QHash<QString, Meaning> table = [] {
    QHash<QString, Meaning> names;
    // Latin-1 is enough because folded names carry no diacritics. If a name stood in the table
    // twice, the later entry would replace the earlier one.
    for (const Name& name : kNames) names.insert(QString::fromLatin1(name.folded), name.meaning);
    return names;
  }();
  return table;
}

}  // namespace

QString FoldName(QStringView name) {
  // Form D splits an accented letter into its base letter and combining marks, so that the loop
  // can drop the marks: "á" becomes "a" and an acute accent. A letter without such a
  // decomposition, "ł" for instance, stays as it is.
  const QString decomposed = name.toString().normalized(QString::NormalizationForm_D).toLower();
  QString folded;
  // A blank is only remembered here and written when another letter or digit follows. Leading and
  // trailing punctuation therefore leaves nothing: " Žánr, poznámky:" gives "zanr poznamky".
  bool gap = false;
  for (const QChar c : decomposed) {
    // Must come before the test below: a mark is neither a letter nor a digit, so "název" would
    // otherwise be split into "na zev".
    if (c.isMark()) continue;
    if (c.isLetterOrNumber()) {
      if (gap && !folded.isEmpty()) folded += u' ';
      gap = false;
      folded += c;
    } else {
      // A run of several such characters still gives one blank. A character outside the basic
      // plane arrives as two surrogates, which also count as a gap.
      gap = true;
    }
  }
  return folded;
}

// A heading with no letter or digit folds to an empty text, which is not in the table, and so is
// Unknown; MeaningOfField() treats the same text as LeftOut.
Meaning MeaningOfName(QStringView name) {
  return NameTable().value(FoldName(name), Meaning::Unknown);
}

Meaning MeaningOfField(QStringView field) {
  const QString folded = FoldName(field);
  // Covers the "-" and the empty field of a mapping, as both fold to nothing. Without this case
  // they would come out as Unknown, which the intake refuses as a field that no catalogue has.
  if (folded.isEmpty()) return Meaning::LeftOut;
  // The headings' table serves here too, so a synonym such as "interpret" works as a field's name,
  // and "isbn" leaves the column out just as "-" does.
  return NameTable().value(folded, Meaning::Unknown);
}

// The result points into the schema's own runs and is no copy. The intake relies on this: rowOf()
// and KeyFieldsOf() compare it by address with the runs they step through to find the field's
// position, so they must pass the same schema whose runs they walk.
const records::FieldRun* FieldFor(const records::CatalogueSchema& schema, Meaning meaning) {
  for (const FieldOfMeaning& field : kFields)
    if (field.kind == schema.kind && field.meaning == meaning && field.run < schema.runs.size())
      return &schema.runs[field.run];
  // An ordinary answer and not an error: rowOf() skips the cell, and the add command lists the
  // column as not taken when no catalogue in use has a field for it.
  return nullptr;
}

QString MeaningName(Meaning meaning) {
  // There is no default case, so a compiler that checks switches over enumerations can point out a
  // meaning added without a name.
  switch (meaning) {
    case Meaning::Unknown:
      return QStringLiteral("neznámý sloupec");
    case Meaning::LeftOut:
      return QStringLiteral("nepřevádí se");
    case Meaning::Number:
      return QStringLiteral("číslo");
    case Meaning::Recording:
      return QStringLiteral("číslo záznamu");
    case Meaning::Location:
      return QStringLiteral("umístění");
    case Meaning::Year:
      return QStringLiteral("rok");
    case Meaning::Author:
      return QStringLiteral("autor");
    case Meaning::Title:
      return QStringLiteral("název");
    case Meaning::Genre:
      return QStringLiteral("žánr, poznámky");
    case Meaning::Content:
      return QStringLiteral("obsah");
    case Meaning::Tracks:
      return QStringLiteral("skladby");
    case Meaning::Medium:
      return QStringLiteral("nosič");
    case Meaning::Place:
      return QStringLiteral("půjčovna");
    case Meaning::BorrowedOn:
      return QStringLiteral("datum výpůjčky");
    case Meaning::ReturnBy:
      return QStringLiteral("termín vrácení");
  }
  // Reached only with a value that is none of the enumerators; the caller then gets a null string.
  return {};
}

}  // namespace intake
