// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/catalogue_desk.h"

#include "forms/form_registry.h"
#include "lending/lending_register.h"
#include "lending/notebook.h"
#include "screens/audio.h"
#include "screens/book_section.h"
#include "screens/cd.h"
#include "screens/disk.h"
#include "screens/video.h"
#include "shell/section_chooser.h"

namespace shell {

namespace {

using records::CatalogueKind;
using screens::PageScreen;
using screens::ShownField;

template <typename Screen>
PageScreen* Loaded() {
  Screen* screen = forms::Find<Screen>();
  return screen != nullptr && !screen->isUnloading() ? screen : nullptr;
}

// A screen shown beside the others, as its button in the main window shows it.
template <typename Screen>
screens::Desk::Opener Modeless(records::CatalogueFiles& files) {
  return {.loaded = [](int) { return Loaded<Screen>(); },
          .open =
              [&files](int, std::optional<ShownField> field) {
                Screen& screen = forms::ShowModeless<Screen>(files);
                if (field) screen.ShowMarkedField(field->page, field->field);
              }};
}

// A screen shown modally, at the field when one is given.
void ShowModal(PageScreen& screen, std::optional<ShownField> field) {
  if (field) screen.ShowMarkedField(field->page, field->field);
  screen.showModal();
}

}  // namespace

CatalogueDesk::CatalogueDesk(records::CatalogueFiles& files) : Desk(files) {
  add(CatalogueKind::BookSection,
      {.loaded = [](int section) { return screens::LoadedBookSection(section); },
       // A section opens over the chooser, as from the chooser's button.
       .open =
           [this](int section, std::optional<ShownField> field) {
             const SectionChooser* chooser = forms::Find<SectionChooser>();
             if (chooser == nullptr || !chooser->isVisible())
               forms::ShowModeless<SectionChooser>(*this);
             ShowModal(screens::LoadBookSection(*this, section), field);
           }});
  add(CatalogueKind::Video, Modeless<screens::Video>(files));
  add(CatalogueKind::Audio, Modeless<screens::Audio>(files));
  add(CatalogueKind::Cd, Modeless<screens::CD>(files));
  add(CatalogueKind::Disk, Modeless<screens::Disk>(files));
  add(CatalogueKind::Notes, Modeless<lending::Notebook>(files));
  add(CatalogueKind::Lending,
      {.loaded = [](int) { return Loaded<lending::LendingRegister>(); },
       .open = [this](int, std::optional<ShownField> field) { ShowModal(loadRegister(), field); }});
  // The chooser's boxes hold what the user typed, also a name that could not be stored yet.
  setSectionNames([this] {
    const SectionChooser* chooser = forms::Find<SectionChooser>();
    if (chooser == nullptr || chooser->isUnloading())
      return records::ReadSectionNames(this->files().folder());
    records::SectionNames names;
    for (int section = 1; section <= int(names.size()); ++section)
      names[size_t(section - 1)] = chooser->sectionName(section);
    return names;
  });
}

lending::LendingRegister& CatalogueDesk::loadRegister() const {
  return forms::LoadThen<lending::LendingRegister>(
      [this](lending::LendingRegister& ledger) {
        if (registerLoading) registerLoading(ledger);
      },
      files());
}

}  // namespace shell
