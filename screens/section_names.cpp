// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/section_names.h"

#include "forms/form_registry.h"

namespace screens {

// Finds the editing window by its interface, so this code needs no knowledge of its class, and
// turns sections 1..5 into array slots 0..4.
records::SectionNames SectionNamesNow(const records::DataFolder& folder) {
  const auto* source = forms::FormRegistry::findAs<SectionNameSource>();
  if (source == nullptr) return records::ReadSectionNames(folder);
  records::SectionNames names;
  for (int section = 1; section <= int(names.size()); ++section)
    names[size_t(section - 1)] = source->sectionName(section);
  return names;
}

}  // namespace screens
