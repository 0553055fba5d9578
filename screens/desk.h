// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desk: the one place that knows which screen shows each catalogue. It opens a catalogue's
// screen as its button does, opens it at a hit, tells which pages its open screens hold
// unwritten and gives the book sections' names as the program shows them now. The program
// makes one beside the catalogues' files, tells it once how each catalogue's screen opens, and
// hands it down to every window that opens a screen or asks about them.

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "records/catalogue_files.h"
#include "records/catalogue_search.h"
#include "records/catalogues.h"

namespace screens {

class PageScreen;

// A page and the field on it that a screen shows marked, with the focus in its box.
struct ShownField {
  int page = 0;
  int field = 0;
};

class Desk {
 public:
  // How one catalogue's screens are reached; `section` is 1..5 for a book section, else 0.
  struct Opener {
    // The screen that is loaded and not closing, or nullptr.
    std::function<PageScreen*(int section)> loaded;
    // Opens the screen as the catalogue's button does, at the field when one is given.
    std::function<void(int section, std::optional<ShownField> field)> open;
  };

  explicit Desk(records::CatalogueFiles& files);
  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  records::CatalogueFiles& files() const { return files_; }

  // Tells the desk how the catalogue's screen opens; once for each kind.
  void add(records::CatalogueKind kind, Opener opener);
  // Where the book sections' names come from while a window edits them; obor.dat otherwise.
  void setSectionNames(std::function<records::SectionNames()> names);

  // Opens the catalogue's screen as its button does.
  void open(records::CatalogueKind kind, int section = 0) const;
  // Opens the catalogue's screen showing the page with the field's box marked and the focus in
  // it. A screen that is open already saves its changed page first; when that fails it stays as
  // it is.
  void showHit(const records::CatalogueInfo& catalogue, int page, int field) const;
  // The loaded screen of the catalogue, or nullptr.
  PageScreen* loadedScreen(records::CatalogueKind kind, int section = 0) const;
  // The changed pages that the open screens of `all` show and have not written yet.
  std::vector<records::ShownPage> unsavedPages(
      const std::vector<records::CatalogueInfo>& all) const;
  // The five names as the program shows them now.
  records::SectionNames sectionNames() const;
  // Every catalogue of the files, the book sections named as they are now.
  std::vector<records::CatalogueInfo> catalogues() const;

 private:
  const Opener* openerOf(records::CatalogueKind kind) const;

  records::CatalogueFiles& files_;
  std::map<records::CatalogueKind, Opener> openers_;
  std::function<records::SectionNames()> sectionNames_;
};

}  // namespace screens
