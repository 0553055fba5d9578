// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page screen of one book section: ten book rows a page, the section's name from the
// chooser at the top, and a search of the authors and titles.

#include "screens/desk.h"
#include "screens/page_screen.h"

namespace screens {

struct BookSectionTables;

class BookSectionScreen : public PageScreen {
  Q_OBJECT

 public:
  // Section 1..5 of the desk's files, named as the desk names it when it opens.
  BookSectionScreen(const Desk& desk, int section);
  int section() const { return section_; }
  // The section's name as the chooser gives it; a section without a name by its window's name.
  QString catalogueName() const override;

 protected:
  void beforeOpening() override;

 private:
  BookSectionScreen(const Desk& desk, int section, const BookSectionTables& tables);
  void miHled_Click();

  const Desk& desk_;
  int section_;
  BoxHandle nameBox_;
};

// The five section windows; each exists at most once.
template <int Section>
class Obor : public BookSectionScreen {
 public:
  explicit Obor(const Desk& desk) : BookSectionScreen(desk, Section) {}
};

// The window of section 1..5, loaded when it is not.
BookSectionScreen& LoadBookSection(const Desk& desk, int section);
// The window of section 1..5 when it is loaded and not closing, else nullptr.
BookSectionScreen* LoadedBookSection(int section);

}  // namespace screens
