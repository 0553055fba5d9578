// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every catalogue of the program as a search over all of them sees it: its file, its name as the
// user knows it, and each field of its record as a box shows it, under the column's name.

#include <QString>
#include <array>
#include <vector>

#include "records/catalogue_schema.h"

namespace records {

struct CatalogueInfo {
  CatalogueKind kind = CatalogueKind::BookSection;
  int section = 0;  // 1..5 for a book section, 0 for the others
  QString fileName;
  QString name;    // e.g. the section's name, "Videokazety"
  QString window;  // the window that shows it, e.g. "Obor2", "Video"
  int recordLength = 0;
  std::vector<FieldInfo> fields;  // every field, in record order
};

using SectionNames = std::array<QString, 5>;

// The names of the five book sections as obor.dat keeps them; the file is only read, a missing
// or unreadable file gives empty names.
SectionNames ReadSectionNames();

// The catalogues in the order of the main window: the five book sections, video cassettes, audio
// cassettes, CDs, diskettes, the notebook and the lending register. A book section without a
// name is called by its window's name ("Obor3").
std::vector<CatalogueInfo> AllCatalogues(const SectionNames& sectionNames);

}  // namespace records
