// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo/page_screens.h"

#include "records/catalogue_schema.h"
#include "screens/desk.h"
#include "screens/page_screen.h"

namespace undo {

// Looks up the schema by file name, then picks the matching accessor by its kind. The result
// points at an object that `files` hands out by reference, so callers must not delete it.
records::RecordFile* RecordFileOf(records::CatalogueFiles& files, const QString& fileName) {
  int section = 0;
  const records::CatalogueSchema* schema = records::SchemaOfFile(fileName, &section);
  if (schema == nullptr) return nullptr;
  switch (schema->kind) {
    // Only this kind uses `section`, which SchemaOfFile takes by pointer along with the name.
    case records::CatalogueKind::BookSection:
      return &files.bookSection(section);
    case records::CatalogueKind::Video:
      return &files.video();
    case records::CatalogueKind::Audio:
      return &files.audio();
    case records::CatalogueKind::Cd:
      return &files.cds();
    case records::CatalogueKind::Disk:
      return &files.disks();
    case records::CatalogueKind::Notes:
      return &files.notes();
    case records::CatalogueKind::Lending:
      return &files.loans();
  }
  // Reached when the schema's kind has no case above; callers get the same nullptr as for an
  // unknown file.
  return nullptr;
}

screens::PageScreen* OpenScreenOf(const screens::Desk& desk, const QString& fileName) {
  int section = 0;
  const records::CatalogueSchema* schema = records::SchemaOfFile(fileName, &section);
  return schema != nullptr ? desk.loadedScreen(schema->kind, section) : nullptr;
}

// Asks OpenScreenOf about each schema's files in turn and stops at the first visible screen. A
// non-null screen alone doesn't count, since a loaded one may be hidden.
bool AnyScreenOpen(const screens::Desk& desk) {
  for (const records::CatalogueSchema* schema : records::kAllCatalogues)
    for (const char* file : schema->files)
      if (screens::PageScreen* screen = OpenScreenOf(desk, QString::fromUtf8(file));
          screen != nullptr && screen->isVisible())
        return true;
  return false;
}

}  // namespace undo
