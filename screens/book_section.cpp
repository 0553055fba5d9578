// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/book_section.h"

#include "forms/form_registry.h"
#include "screens/book_section_layout.h"
#include "screens/section_names.h"

namespace screens {

namespace {

// Ties a page screen to the file of one book section and to that section's look. The layout tables
// come first, since both the base class and the page setup are built from them. The section's name
// is put into Text1 before the window opens, and the search and catalogueName() read it from
// there. A section number known only at run time is turned into one of the Obor types, because
// forms are loaded by type.
PageSetup BookSetup(records::CatalogueFiles& files, int section, const BookSectionTables& tables) {
  PageSetup setup = SetupFor(files.bookSection(section));
  // Text1 holds the section's name, which is no field of the page, so the page's boxes start at
  // Text2.
  setup.fields = BoxesOf(records::kBookSections, 2);
  setup.pageNumberLabel = QStringLiteral("Label2");
  setup.pageCountLabel = tables.pageCountLabel;
  setup.pageWordLabel = tables.pageWordLabel;
  setup.focusAfterPaging = setup.focusAfterEnds = setup.focusAfterAdd = QStringLiteral("Text2");
  return setup;
}

}  // namespace

BookSectionScreen::BookSectionScreen(records::CatalogueFiles& files, int section)
    : BookSectionScreen(files, section, BookSectionLayout(section)) {}

BookSectionScreen::BookSectionScreen(records::CatalogueFiles& files, int section,
                                     const BookSectionTables& tables)
    : PageScreen(tables, BookSetup(files, section, tables)), section_(section) {
  menuItem("miHled").onClick = [this] { miHled_Click(); };
}

void BookSectionScreen::beforeOpening() {
  textBox("Text1").setText(SectionNamesNow(file().folder())[size_t(section_ - 1)]);
}

QString BookSectionScreen::catalogueName() const {
  // A name of blanks alone counts as no name.
  const QString name = textBox("Text1").text().trimmed();
  return name.isEmpty() ? PageScreen::catalogueName() : name;
}

void BookSectionScreen::miHled_Click() {
  using records::BookPage;
  RunSearch({.catalogueName = textBox("Text1").text(),
             .fields = ColumnFields(BookPage::kRows, BookPage::kColumns,
                                    {records::BookRow::Author, records::BookRow::Title}),
             .report = {QStringLiteral("Hledaný výraz je na řádku"), HitReport::Value::FirstBox},
             .endText = BookSectionLayout(section_).endText});
}

BookSectionScreen& LoadBookSection(records::CatalogueFiles& files, int section) {
  switch (section) {
    case 2:
      return forms::Load<Obor<2>>(files);
    case 3:
      return forms::Load<Obor<3>>(files);
    case 4:
      return forms::Load<Obor<4>>(files);
    case 5:
      return forms::Load<Obor<5>>(files);
  }
  // Section 1 and any number outside 1..5 end here, so 9 loads section 1, while
  // BookSectionLayout(9) would give the look of section 5.
  return forms::Load<Obor<1>>(files);
}

void ShowBookSection(records::CatalogueFiles& files, int section) {
  LoadBookSection(files, section).showModal();
}

}  // namespace screens
