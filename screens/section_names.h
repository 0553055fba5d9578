// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the names of the five book sections come from: the window that edits them (the
// book-section chooser) while it is loaded, for its boxes hold what the user typed, also a name
// not yet stored; else obor.dat as it stands.

#include <QString>

#include "records/catalogues.h"

namespace screens {

// What a window that edits the section names tells the others.
class SectionNameSource {
 public:
  virtual ~SectionNameSource() = default;
  // The name of section 1..5 as its box shows it.
  virtual QString sectionName(int section) const = 0;
};

// The five names as the program shows them now; obor.dat is read in `folder`.
records::SectionNames SectionNamesNow(const records::DataFolder& folder);

}  // namespace screens
