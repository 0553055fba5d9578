// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one description of every catalogue: its data files, its name as the user knows it, and each
// field of its record with its width, the name of its column and whether its box shows it without
// the blanks that fill it. The record types, the page screens, the search over every catalogue, the
// tables of tamvero-csv and the names a screen reader speaks are all made from it; no other place
// spells a column's name or a field's width.

#include <QString>
#include <span>
#include <vector>

namespace records {

enum class CatalogueKind { BookSection, Video, Audio, Cd, Disk, Notes, Lending };

// A column of a page of rows, or a run of `lines` fields of one kind in a record (the tracks of
// a cassette, the titles of a loan). The texts are UTF-8.
struct FieldRun {
  const char* column;    // e.g. "Autor", "Strana A"
  int width;             // in bytes
  bool trimEnd = false;  // its box shows it without the blanks at its end
  int lines = 1;         // numbered from 1; a run of one line is a field without a number
};

struct CatalogueSchema {
  CatalogueKind kind;
  // e.g. "Videokazety"; a book section is named by the user instead, and one without a name is
  // called by this name and its number ("Obor3")
  const char* name;
  std::span<const char* const> files;  // a book section's five, else one
  std::span<const FieldRun> runs;
  // 10: a page of ten rows, each row one field of every run; 1: one item, the runs in order.
  int rows;
  // How a numbered field is named after its column ("%1" is the number).
  const char* numbered;
};

// clang-format off
inline constexpr const char* kBookFiles[] = {"kniho1.dat", "Kniho2.dat", "Kniho3.dat", "Kniho4.dat", "Kniho5.dat"};
inline constexpr const char* kVideoFiles[] = {"Video.dat"};
inline constexpr const char* kAudioFiles[] = {"Audio.dat"};
inline constexpr const char* kCdFiles[] = {"CD.dat"};
inline constexpr const char* kDiskFiles[] = {"Disk.dat"};
inline constexpr const char* kNotesFiles[] = {"zapis.dat"};
inline constexpr const char* kLoanFiles[] = {"Pujc.dat"};

inline constexpr FieldRun kBookColumns[] = {
    {"Pořadové číslo", 4}, {"Umístění", 8}, {"Rok vydání", 6}, {"Autor", 24, true}, {"Název knihy", 30, true}};
inline constexpr FieldRun kVideoColumns[] = {
    {"Číslo kazety", 4}, {"Číslo záznamu", 4}, {"Rok", 6}, {"Název nahrávky", 28, true}, {"Žánr, poznámky", 30, true}};
inline constexpr FieldRun kDiskColumns[] = {{"Číslo", 4}, {"Název", 32, true}, {"Obsah", 70, true}};
// Tracks 1 to 10 are side A of the cassette, 11 to 20 side B.
inline constexpr FieldRun kAudioFields[] = {
    {"Autor", 22}, {"Název", 22}, {"Strana A", 34, true, 10}, {"Strana B", 34, true, 10}};
inline constexpr FieldRun kCdFields[] = {{"Název", 22}, {"Typ záznamu", 22}, {"Skladba", 36, true, 20}};
inline constexpr FieldRun kLoanFields[] = {
    {"Název půjčovny", 50}, {"Datum vypůjčky", 10}, {"Termín vrácení", 10}, {"Vypůjčený titul", 34, true, 20}};
// A line break is kept as CR LF; the box shows the note without the blanks that fill the record.
inline constexpr FieldRun kNotesFields[] = {{"Poznámky", 2200, true}};

inline constexpr CatalogueSchema kBookSections{CatalogueKind::BookSection, "Obor", kBookFiles, kBookColumns, 10, ", řádek %1"};
inline constexpr CatalogueSchema kVideoCassettes{CatalogueKind::Video, "Videokazety", kVideoFiles, kVideoColumns, 10, ", řádek %1"};
inline constexpr CatalogueSchema kAudioCassettes{CatalogueKind::Audio, "Audiokazety", kAudioFiles, kAudioFields, 1, ", skladba %1"};
inline constexpr CatalogueSchema kCds{CatalogueKind::Cd, "CD", kCdFiles, kCdFields, 1, " %1"};
inline constexpr CatalogueSchema kDiskettes{CatalogueKind::Disk, "Diskety", kDiskFiles, kDiskColumns, 10, ", řádek %1"};
inline constexpr CatalogueSchema kNotes{CatalogueKind::Notes, "Poznámky", kNotesFiles, kNotesFields, 1, " %1"};
inline constexpr CatalogueSchema kLoans{CatalogueKind::Lending, "Půjčovna", kLoanFiles, kLoanFields, 1, " %1"};

// In the order of the main window.
inline constexpr const CatalogueSchema* kAllCatalogues[] = {
    &kBookSections, &kVideoCassettes, &kAudioCassettes, &kCds, &kDiskettes, &kNotes, &kLoans};
// clang-format on

// The number of fields of a record of the catalogue.
constexpr int FieldCount(const CatalogueSchema& schema) {
  int fields = 0;
  for (const FieldRun& run : schema.runs) fields += run.lines;
  return fields * schema.rows;
}

// One field of a record, numbered from 0 in record order; on a page of rows, field k is column
// k mod c of row k div c.
struct FieldInfo {
  int offset = 0;  // in the record
  int width = 0;
  bool trimEnd = false;  // its box shows it without the blanks at its end
  int row = 0;           // the row of the page or the line of its run (from 1); 0: none
  QString column;        // e.g. "Autor", "Číslo kazety"
  // What the user knows the field by: its column with its row or line ("Autor, řádek 3",
  // "Skladba 4"), or its column alone. A screen reader calls the field's box so, and a table
  // of one item a record heads the field's column with it.
  QString name;
};

// Field k of a record of the catalogue (0 <= k < FieldCount); a field outside gives an empty
// description.
FieldInfo FieldOf(const CatalogueSchema& schema, int k);
// Every field of a record of the catalogue, in record order.
std::vector<FieldInfo> FieldsOf(const CatalogueSchema& schema);
// The widths of the fields, in record order.
std::vector<int> WidthsOf(const CatalogueSchema& schema);
// The names of a row's columns: the columns' names on a page of rows, every field's name in a
// record of one item.
std::vector<QString> ColumnsOf(const CatalogueSchema& schema);
// The catalogue kept in `fileName` and, for a book section, its number (1..5) in `section`;
// nullptr for a file of no catalogue.
const CatalogueSchema* SchemaOfFile(const QString& fileName, int* section = nullptr);

}  // namespace records
