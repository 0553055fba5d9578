// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo/page_screens.h"

#include "forms/form_registry.h"
#include "lending/lending_register.h"
#include "lending/notebook.h"
#include "records/catalogue_schema.h"
#include "screens/audio.h"
#include "screens/book_section.h"
#include "screens/cd.h"
#include "screens/disk.h"
#include "screens/video.h"

namespace undo {

namespace {

screens::PageScreen* BookScreen(int section) {
  switch (section) {
    case 1:
      return forms::Find<screens::Obor<1>>();
    case 2:
      return forms::Find<screens::Obor<2>>();
    case 3:
      return forms::Find<screens::Obor<3>>();
    case 4:
      return forms::Find<screens::Obor<4>>();
    case 5:
      return forms::Find<screens::Obor<5>>();
  }
  return nullptr;
}

}  // namespace

records::RecordFile* RecordFileOf(records::CatalogueFiles& files, const QString& fileName) {
  int section = 0;
  const records::CatalogueSchema* schema = records::SchemaOfFile(fileName, &section);
  if (schema == nullptr) return nullptr;
  switch (schema->kind) {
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
  return nullptr;
}

screens::PageScreen* OpenScreenOf(const QString& fileName) {
  int section = 0;
  const records::CatalogueSchema* schema = records::SchemaOfFile(fileName, &section);
  if (schema == nullptr) return nullptr;
  screens::PageScreen* screen = nullptr;
  switch (schema->kind) {
    case records::CatalogueKind::BookSection:
      screen = BookScreen(section);
      break;
    case records::CatalogueKind::Video:
      screen = forms::Find<screens::Video>();
      break;
    case records::CatalogueKind::Audio:
      screen = forms::Find<screens::Audio>();
      break;
    case records::CatalogueKind::Cd:
      screen = forms::Find<screens::CD>();
      break;
    case records::CatalogueKind::Disk:
      screen = forms::Find<screens::Disk>();
      break;
    case records::CatalogueKind::Notes:
      screen = forms::Find<lending::Notebook>();
      break;
    case records::CatalogueKind::Lending:
      screen = forms::Find<lending::LendingRegister>();
      break;
  }
  return screen;
}

bool AnyScreenOpen() {
  for (const records::CatalogueSchema* schema : records::kAllCatalogues)
    for (const char* file : schema->files)
      if (screens::PageScreen* screen = OpenScreenOf(QString::fromUtf8(file));
          screen != nullptr && screen->isVisible())
        return true;
  return false;
}

}  // namespace undo
