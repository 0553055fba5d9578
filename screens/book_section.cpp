// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/book_section.h"

#include "forms/form_registry.h"
#include "screens/book_section_layout.h"

namespace screens {

// Serves five sections with one screen class. The public constructor picks the section's tables
// and delegates to the private one, which builds the page and connects the search. The name goes
// from the desk into a box before opening and is read back from there. Each Obor<n> is a type of
// its own, so forms::Load and forms::Find can tell the windows apart, and OnSection leads from
// number to type.
BookSectionScreen::BookSectionScreen(const Desk& desk, int section)
    : BookSectionScreen(desk, section, BookSectionLayout(section)) {}

// The desk is kept by reference, so it has to outlive the screen.
BookSectionScreen::BookSectionScreen(const Desk& desk, int section, const BookSectionTables& tables)
    : PageScreen(tables, SetupFor(desk.files().bookSection(section))),
      desk_(desk),
      section_(section),
      nameBox_(tables.nameBox) {
  menuItem(tables.textSearch).onClick = [this] { miHled_Click(); };
}

void BookSectionScreen::beforeOpening() {
  // Sections count from 1, the desk's names from 0.
  textBox(nameBox_).setText(desk_.sectionNames()[size_t(section_ - 1)]);
}

QString BookSectionScreen::catalogueName() const {
  // A name of blanks alone counts as no name.
  const QString name = textBox(nameBox_).text().trimmed();
  return name.isEmpty() ? PageScreen::catalogueName() : name;
}

void BookSectionScreen::miHled_Click() {
  using records::BookPage;
  RunSearch({.catalogueName = textBox(nameBox_).text(),
             .fields = ColumnFields(BookPage::kRows, BookPage::kColumns,
                                    {records::BookRow::Author, records::BookRow::Title}),
             .report = {QStringLiteral("Hledaný výraz je na řádku"), HitReport::Value::FirstBox},
             .endText = BookSectionLayout(section_).endText});
}

namespace {

// Runs `act` on the window type of section 1..5 (given as a null pointer of that type).
template <typename Act>
BookSectionScreen* OnSection(int section, Act act) {
  // The null pointer only carries the type and is never followed. Any number outside 2..5 ends at
  // section 1.
  switch (section) {
    case 2:
      return act(static_cast<Obor<2>*>(nullptr));
    case 3:
      return act(static_cast<Obor<3>*>(nullptr));
    case 4:
      return act(static_cast<Obor<4>*>(nullptr));
    case 5:
      return act(static_cast<Obor<5>*>(nullptr));
  }
  return act(static_cast<Obor<1>*>(nullptr));
}

}  // namespace

BookSectionScreen& LoadBookSection(const Desk& desk, int section) {
  return *OnSection(section, [&desk]<typename Window>(Window*) -> BookSectionScreen* {
    return &forms::Load<Window>(desk);
  });
}

BookSectionScreen* LoadedBookSection(int section) {
  return OnSection(section, []<typename Window>(Window*) -> BookSectionScreen* {
    Window* screen = forms::Find<Window>();
    // A window that is closing counts as not loaded.
    return screen != nullptr && !screen->isUnloading() ? screen : nullptr;
  });
}

}  // namespace screens
