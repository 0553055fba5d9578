// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/desk.h"

#include "screens/page_screen.h"

namespace screens {

// Keeps a map from catalogue kind to the two functions that reach its screens and sends requests
// through it. Opening, showing a hit and asking for a loaded screen look the kind up first and
// then pass the section on, so the sections of one kind share an entry. The files are held by
// reference and must outlive the desk.
Desk::Desk(records::CatalogueFiles& files) : files_(files) {}

void Desk::add(records::CatalogueKind kind, Opener opener) {
  openers_[kind] = std::move(opener);
}

void Desk::setSectionNames(std::function<records::SectionNames()> names) {
  sectionNames_ = std::move(names);
}

const Desk::Opener* Desk::openerOf(records::CatalogueKind kind) const {
  const auto it = openers_.find(kind);
  return it != openers_.end() ? &it->second : nullptr;
}

void Desk::open(records::CatalogueKind kind, int section) const {
  // A kind that was not added is passed over silently.
  if (const Opener* opener = openerOf(kind)) opener->open(section, std::nullopt);
}

void Desk::showHit(const records::CatalogueInfo& catalogue, int page, int field) const {
  if (const Opener* opener = openerOf(catalogue.kind))
    opener->open(catalogue.section, ShownField{page, field});
}

PageScreen* Desk::loadedScreen(records::CatalogueKind kind, int section) const {
  const Opener* opener = openerOf(kind);
  return opener != nullptr ? opener->loaded(section) : nullptr;
}

std::vector<records::ShownPage> Desk::unsavedPages(
    const std::vector<records::CatalogueInfo>& all) const {
  std::vector<records::ShownPage> pages;
  for (size_t c = 0; c < all.size(); ++c) {
    const PageScreen* screen = loadedScreen(all[c].kind, all[c].section);
    if (screen == nullptr) continue;
    QByteArray record = screen->unsavedPage();
    // An empty record means nothing is unwritten. The page carries the catalogue's index in `all`,
    // so it has meaning only against that same list.
    if (!record.isEmpty()) pages.push_back({int(c), screen->currentPage(), std::move(record)});
  }
  return pages;
}

records::SectionNames Desk::sectionNames() const {
  // With no function set, or an empty one, the names are read from the folder at each call.
  return sectionNames_ ? sectionNames_() : records::ReadSectionNames(files_.folder());
}

std::vector<records::CatalogueInfo> Desk::catalogues() const {
  return records::AllCatalogues(files_, sectionNames());
}

}  // namespace screens
