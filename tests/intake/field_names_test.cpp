// SPDX-License-Identifier: GPL-3.0-or-later
// The names of other programs' columns, and the catalogue's field each goes to.
#include "tools/intake/field_names.h"

#include <gtest/gtest.h>

#include "records/catalogue_schema.h"

namespace {

using intake::Meaning;

// Checks the two steps that bring a foreign column into a catalogue: MeaningOfName turns a heading
// into a Meaning, and FieldFor finds the column of a given catalogue that takes this meaning, or
// nullptr where it has none. The first test runs a table of headings through both steps for books,
// the second gives the same meanings to other catalogues, and the third reads field names as a
// user types them.
struct NameCase {
  const char* name;
  Meaning meaning;
  const char* bookField;  // the book section's column that takes it; nullptr: none
};

// clang-format off
const NameCase kCases[] = {
    {"Autor", Meaning::Author, "Autor"},
    {"AUTOR", Meaning::Author, "Autor"},
    {"Author", Meaning::Author, "Autor"},
    {"Author l-f", Meaning::Author, "Autor"},
    {"Additional Authors", Meaning::Author, "Autor"},
    {"Primary Author", Meaning::Author, "Autor"},
    {"Autoři", Meaning::Author, "Autor"},
    {"Autori", Meaning::Author, "Autor"},
    {"Název", Meaning::Title, "Název knihy"},
    {"Nazev", Meaning::Title, "Název knihy"},
    {"Název knihy", Meaning::Title, "Název knihy"},
    {"Title", Meaning::Title, "Název knihy"},
    {"Titel", Meaning::Title, "Název knihy"},
    {"Rok", Meaning::Year, "Rok vydání"},
    {"Rok vydání", Meaning::Year, "Rok vydání"},
    {"Year Published", Meaning::Year, "Rok vydání"},
    {"Original Publication Year", Meaning::Year, "Rok vydání"},
    {"Umístění", Meaning::Location, "Umístění"},
    {"umisteni", Meaning::Location, "Umístění"},
    {"Location", Meaning::Location, "Umístění"},
    {"Shelf", Meaning::Location, "Umístění"},
    {"Číslo", Meaning::Number, "Pořadové číslo"},
    {"Pořadové číslo", Meaning::Number, "Pořadové číslo"},
    {"Catalog#", Meaning::Number, "Pořadové číslo"},
    {"  Název  knihy ", Meaning::Title, "Název knihy"},
    {"Žánr", Meaning::Genre, nullptr},
    {"Skladby", Meaning::Tracks, nullptr},
    {"Termín vrácení", Meaning::ReturnBy, nullptr},
    {"ISBN13", Meaning::LeftOut, nullptr},
    {"Strana", Meaning::LeftOut, nullptr},
    {"Barva obálky", Meaning::Unknown, nullptr},
    {"Autorka", Meaning::Unknown, nullptr},
};
// clang-format on

TEST(FieldNames, EachNameMeansItsFieldWithAndWithoutDiacriticsInCzechAndEnglish) {
  // A heading has to match as a whole: "Autorka" stays Unknown although it begins with "Autor".
  // Case, missing diacritics and stray blanks do not matter, so "  Název  knihy " is still a
  // title.
  for (const NameCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const Meaning meaning = intake::MeaningOfName(QString::fromUtf8(c.name));
    EXPECT_EQ(meaning, c.meaning);
    // There is no field both for a heading nobody knows and for one that is understood but has no
    // place among books, such as "Žánr", which is a Genre.
    const records::FieldRun* run = intake::FieldFor(records::kBookSections, meaning);
    // Compared as QString, where nullptr becomes a null string: no field found equals no field
    // expected, and a failure prints the column names instead of addresses.
    EXPECT_EQ(run == nullptr ? nullptr : QString::fromUtf8(run->column),
              c.bookField == nullptr ? nullptr : QString::fromUtf8(c.bookField));
  }
}

TEST(FieldNames, EachCatalogueTakesItsMeaningsIntoItsOwnColumns) {
  struct Case {
    // A reference, so the schemas have to outlive the table of cases.
    const records::CatalogueSchema& schema;
    Meaning meaning;
    const char* column;
  };
  // The same meaning lands under different headings: Title is "Název nahrávky" for video cassettes
  // and "Vypůjčený titul" for loans, and the Author of a CD goes to "Typ záznamu".
  const Case cases[] = {
      {records::kVideoCassettes, Meaning::Title, "Název nahrávky"},
      {records::kVideoCassettes, Meaning::Genre, "Žánr, poznámky"},
      {records::kVideoCassettes, Meaning::Number, "Číslo kazety"},
      {records::kAudioCassettes, Meaning::Author, "Autor"},
      {records::kAudioCassettes, Meaning::Tracks, "Strana A"},
      {records::kCds, Meaning::Author, "Typ záznamu"},
      {records::kCds, Meaning::Tracks, "Skladba"},
      {records::kLoans, Meaning::Place, "Název půjčovny"},
      {records::kLoans, Meaning::Title, "Vypůjčený titul"},
      {records::kDiskettes, Meaning::Content, "Obsah"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    const records::FieldRun* run = intake::FieldFor(c.schema, c.meaning);
    // Has to stop the test here, as the next line reads through the pointer.
    ASSERT_NE(run, nullptr);
    EXPECT_STREQ(run->column, c.column);
  }
  // CDs have no column for a year, so a meaning that books do take finds nothing here.
  EXPECT_EQ(intake::FieldFor(records::kCds, Meaning::Year), nullptr);
}

TEST(FieldNames, AFieldTheUserNamesIsReadAsItsMeaning) {
  EXPECT_EQ(intake::MeaningOfField(u"autor"), Meaning::Author);
  EXPECT_EQ(intake::MeaningOfField(u"Název knihy"), Meaning::Title);
  // An empty name and "-" are both a choice to leave the column out, which must stay distinct from
  // Unknown, the answer for a word that names no field, such as "barva" below.
  EXPECT_EQ(intake::MeaningOfField(u""), Meaning::LeftOut);
  EXPECT_EQ(intake::MeaningOfField(u"-"), Meaning::LeftOut);
  EXPECT_EQ(intake::MeaningOfField(u"barva"), Meaning::Unknown);
  EXPECT_EQ(intake::MeaningOfField(u"nosič"), Meaning::Medium);
  EXPECT_EQ(intake::MeaningOfField(u"(neznámé)"), Meaning::Unknown);
}

}  // namespace
