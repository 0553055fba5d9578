// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screens that show the catalogues: which one is loaded, what changed page it shows, and
// opening one that is shown without blocking at a hit.

#include <vector>

#include "records/catalogue_search.h"

namespace screens {
class PageScreen;
}

namespace everywhere {

// The catalogues of `files` as the search sees them, with the book sections named as the
// chooser names them (its boxes when it is open, obor.dat otherwise).
std::vector<records::CatalogueInfo> CataloguesNow(records::CatalogueFiles& files);

// The loaded screen of a catalogue, or nullptr.
screens::PageScreen* LoadedScreen(const records::CatalogueInfo& catalogue);

// The changed pages that loaded screens show and have not written yet.
std::vector<records::ShownPage> UnsavedPages(const std::vector<records::CatalogueInfo>& all);

// Opens the catalogue's screen without blocking, as its button would, showing the page with the
// box of the field marked and the focus in it. A screen that is open already saves its changed
// page first; when that fails it stays as it is. False for a screen that is shown modally (a
// book section, the lending register), which the main window opens.
bool OpenAtHit(records::CatalogueFiles& files, const records::CatalogueInfo& catalogue, int page,
               int field);

}  // namespace everywhere
