// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every catalogue of the program as a search over all of them sees it: its file, its name as the
// user knows it, and each field of its record as a box shows it, under the column's name.

#include <QString>
#include <array>
#include <vector>

#include "records/catalogue_files.h"
#include "records/catalogue_schema.h"

namespace records {

struct CatalogueInfo {
  DataFolder folder;  // where its file is
  CatalogueKind kind = CatalogueKind::BookSection;
  int section = 0;  // 1..5 for a book section, 0 for the others
  QString fileName;
  QString name;  // e.g. the section's name, "Videokazety"
  int recordLength = 0;
  std::vector<FieldInfo> fields;  // every field, in record order
};

using SectionNames = std::array<QString, 5>;

// The names of the five book sections as obor.dat in `folder` keeps them; the file is only read,
// a missing or unreadable file gives empty names.
SectionNames ReadSectionNames(const DataFolder& folder);

// The catalogues in the order of the main window: the five book sections, video cassettes, audio
// cassettes, CDs, diskettes, the notebook and the lending register, each in its file of `files`.
// A book section without a name is called "Obor" and its number ("Obor3").
std::vector<CatalogueInfo> AllCatalogues(CatalogueFiles& files, const SectionNames& sectionNames);

// The name that AllCatalogues gives the catalogue in `fileName` when the book sections have no
// names; empty for a file of no catalogue.
QString CatalogueNameOf(const QString& fileName);

}  // namespace records
