// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page screen of one book section: ten book rows a page, the section's name from the
// chooser at the top, and a search of the authors and titles.

#include "records/catalogue_files.h"
#include "screens/page_screen.h"

namespace screens {

struct BookSectionTables;

class BookSectionScreen : public PageScreen {
  Q_OBJECT

 public:
  BookSectionScreen(records::CatalogueFiles& files, int section);
  int section() const { return section_; }
  // The section's name as the chooser gives it; a section without a name by its window's name.
  QString catalogueName() const override;

 protected:
  void beforeOpening() override;

 private:
  BookSectionScreen(records::CatalogueFiles& files, int section, const BookSectionTables& tables);
  void miHled_Click();

  int section_;
};

// The five section windows; each exists at most once.
template <int Section>
class Obor : public BookSectionScreen {
 public:
  explicit Obor(records::CatalogueFiles& files) : BookSectionScreen(files, Section) {}
};

// The window of section 1..5, loaded when it is not.
BookSectionScreen& LoadBookSection(records::CatalogueFiles& files, int section);
// Shows section 1..5 modally.
void ShowBookSection(records::CatalogueFiles& files, int section);

}  // namespace screens
