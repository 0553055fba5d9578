// SPDX-License-Identifier: GPL-3.0-or-later
#include "everywhere/catalogue_screens.h"

#include "forms/form_registry.h"
#include "lending/notebook.h"
#include "screens/audio.h"
#include "screens/cd.h"
#include "screens/disk.h"
#include "screens/section_names.h"
#include "screens/video.h"

namespace everywhere {

namespace {

using records::CatalogueKind;

// Shows the screen without blocking and the hit on it.
template <typename Screen>
void ShowHit(records::CatalogueFiles& files, int page, int field) {
  forms::ShowModeless<Screen>(files).ShowMarkedField(page, field);
}

}  // namespace

// The list is put together afresh at each call, with the section names as they stand at that
// moment.
std::vector<records::CatalogueInfo> CataloguesNow(records::CatalogueFiles& files) {
  return records::AllCatalogues(files, screens::SectionNamesNow(files.folder()));
}

// The lookup goes by the window name of the catalogue. The cast gives nullptr both when no form is
// found under that name and when the form found is no PageScreen, so callers need one test only.
screens::PageScreen* LoadedScreen(const records::CatalogueInfo& catalogue) {
  return qobject_cast<screens::PageScreen*>(forms::FormRegistry::findNamed(catalogue.window));
}

std::vector<records::ShownPage> UnsavedPages(const std::vector<records::CatalogueInfo>& all) {
  std::vector<records::ShownPage> pages;
  // The index goes into each ShownPage and names the catalogue by its place in `all`; whoever
  // reads the pages must use the same list in the same order.
  for (size_t c = 0; c < all.size(); ++c) {
    const screens::PageScreen* screen = LoadedScreen(all[c]);
    if (screen == nullptr) continue;
    // An empty record means that the screen has nothing unsaved, so its page is left out.
    QByteArray record = screen->unsavedPage();
    if (!record.isEmpty()) pages.push_back({int(c), screen->currentPage(), std::move(record)});
  }
  return pages;
}

bool OpenAtHit(records::CatalogueFiles& files, const records::CatalogueInfo& catalogue, int page,
               int field) {
  switch (catalogue.kind) {
    case CatalogueKind::Video:
      ShowHit<screens::Video>(files, page, field);
      return true;
    case CatalogueKind::Audio:
      ShowHit<screens::Audio>(files, page, field);
      return true;
    case CatalogueKind::Cd:
      ShowHit<screens::CD>(files, page, field);
      return true;
    case CatalogueKind::Disk:
      ShowHit<screens::Disk>(files, page, field);
      return true;
    case CatalogueKind::Notes:
      ShowHit<lending::Notebook>(files, page, field);
      return true;
    case CatalogueKind::BookSection:
    case CatalogueKind::Lending:
      return false;
  }
  // The switch has no default; a kind that matches no case counts as not opened.
  return false;
}

}  // namespace everywhere
