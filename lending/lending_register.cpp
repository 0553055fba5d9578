// SPDX-License-Identifier: GPL-3.0-or-later
#include "lending/lending_register.h"

#include "forms/file_problem.h"
#include "forms/form_registry.h"
#include "forms/system.h"
#include "lending/face_picture.h"
#include "records/due_loans.h"

namespace lending {

namespace {

using forms::Align;
using forms::Kind;
using records::LoanRecord;

// clang-format off
const char* const kTitleNumbers[LoanRecord::kTitles] = {
  "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
  "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};

// The register's controls that its layout table lists first; the title lines and their boxes
// follow.
constexpr forms::ControlLayout kFixedControls[] = {
  {.kind = Kind::Label,   .name = "Label2",  .rect = {120, 120, 375, 255},   .back = "#FFFFE0", .align = Align::Center},
  {.kind = Kind::Label,   .name = "Label26", .rect = {600, 120, 375, 255},   .align = Align::Center},
  {.kind = Kind::Label,   .name = "Label1",  .rect = {1320, 120, 1695, 255}, .caption = "Název půjčovny", .back = "#FFFFE0", .align = Align::Center},
  {.kind = Kind::TextBox, .name = "Text1",   .rect = {3120, 120, 4455, 285}},
  {.kind = Kind::Label,   .name = "Label25", .rect = {120, 480, 1575, 255},  .caption = "Datum vypůjčky", .back = "#FFFFE0", .align = Align::Center},
  {.kind = Kind::TextBox, .name = "Text2",   .rect = {1800, 480, 1215, 285}},
  {.kind = Kind::Label,   .name = "Label3",  .rect = {3480, 480, 1575, 255}, .caption = "Termín vrácení", .back = "#FF8080", .align = Align::Center},
  {.kind = Kind::Image,   .name = "Image1",  .rect = {5160, 360, 480, 480},  .picture = ":/lending/arrow-right.svg", .accessibleName = "Šipka doprava"},
  {.kind = Kind::TextBox, .name = "Text3",   .rect = {5760, 480, 1215, 285}},
  {.kind = Kind::Image,   .name = "Image2",  .rect = {7080, 360, 480, 480},  .picture = ":/lending/arrow-left.svg", .accessibleName = "Šipka doleva"},
  {.kind = Kind::Label,   .name = "Label4",  .rect = {2880, 840, 1695, 255}, .caption = "Vypůjčené tituly", .back = "#FFFFE0", .align = Align::Center},
  {.kind = Kind::PictureBox, .name = "Picture1", .rect = {3720, 1200, 495, 495}, .accessibleName = "Obličej"},
};
// clang-format on

using forms::HandleIn;
// These handles are looked up at compile time by control name in kFixedControls. Tables() copies
// that array, in the same order, to the front of the control list, so the handles and the built
// window describe the same controls.
constexpr auto kPageNumber = HandleIn<forms::Label>(kFixedControls, "Label2");
constexpr auto kPageCount = HandleIn<forms::Label>(kFixedControls, "Label26");
constexpr auto kLender = HandleIn<forms::TextBox>(kFixedControls, "Text1");
constexpr auto kBorrowed = HandleIn<forms::TextBox>(kFixedControls, "Text2");
constexpr auto kReturnBy = HandleIn<forms::TextBox>(kFixedControls, "Text3");
constexpr auto kFace = HandleIn<forms::PictureControl>(kFixedControls, "Picture1");

// clang-format off
screens::ScreenTables Tables() {
  screens::ScreenTables t;
  t.form = {.name = "Pujc", .caption = " ", .rect = {0, 0, 7710, 5205}, .back = "#00C0C0"};
  // assign() replaces the whole list, so the twelve fixed controls take positions 0 to 11 and the
  // title labels added below take 12 to 31. Appending anything before this line would lose it.
  t.controls.assign(std::begin(kFixedControls), std::end(kFixedControls));
  t.fieldBoxes = {kLender, kBorrowed, kReturnBy};
  t.pageNumber = kPageNumber;
  // The twenty numbered title lines in two columns of ten, the face between them.
  for (int n = 1; n <= LoanRecord::kTitles; ++n)
    t.controls.push_back({.kind = Kind::Label, .name = forms::LastingName(QStringLiteral("Label%1").arg(n + 4)), .rect = {n > 10 ? 4320 : 240, 1200 + 360 * ((n - 1) % 10), 375, 255}, .caption = kTitleNumbers[n - 1], .back = "#0000C0", .fore = "#FFFFFF", .align = Align::Center});
  const std::vector<screens::BoxHandle> titles1 = screens::AddGridBoxes(t, {.firstBox = 4, .rows = 10, .lefts = {720}, .widths = {2775}, .top = 1200});
  const std::vector<screens::BoxHandle> titles11 = screens::AddGridBoxes(t, {.firstBox = 14, .rows = 10, .lefts = {4800}, .widths = {2775}, .top = 1200});
  screens::AddPagingBar(t, {.top = 4800, .firstLeft = 2400, .previousLeft = 2640, .listingLeft = 3720, .nextLeft = 4680, .lastLeft = 5760, .listingLabel = "Label27"});
  screens::AddPagesMenu(t, "Přidej", "line1");
  screens::AddSearchesMenu(t, "Hledej", "Hledej text");
  // Built after the grids and the paging bar because it needs their handles. Focus runs from the
  // lender down the left titles, then the right ones, and reaches the dates only after the
  // previous and next buttons.
  t.tabOrder = {kLender};
  screens::AddToTabOrder(t.tabOrder, titles1);
  screens::AddToTabOrder(t.tabOrder, titles11);
  t.tabOrder.insert(t.tabOrder.end(), {t.paging.previous, t.paging.next, kReturnBy, kBorrowed, t.paging.first, t.paging.last, kFace});
  t.focusAfterPaging = t.focusAfterAdd = kLender;
  t.focusAfterEnds = kBorrowed;
  return t;
}
// clang-format on

}  // namespace

// The tables are built once and passed on by reference, since both the base class and the menu
// connection below need them. The temporary lives until the delegated constructor has finished.
LendingRegister::LendingRegister(records::CatalogueFiles& files)
    : LendingRegister(files, Tables()) {}

LendingRegister::LendingRegister(records::CatalogueFiles& files,
                                 const screens::ScreenTables& tables)
    : PageScreen(tables, screens::SetupFor(files.loans())) {
  menuItem(tables.textSearch).onClick = [this] { miHle_Click(); };
}

void LendingRegister::openFile() {
  (void)file().openForReading();  // what cannot be read is told when the register is shown
}

void LendingRegister::setVisible(bool visible) {
  // The flag is never cleared, so only the first showing opens the file for writing. Hiding, and
  // every later showing, goes straight to the base class.
  if (visible && !openedForWriting_) {
    openedForWriting_ = true;
    // Taken before the file is reopened, to compare with afterwards. If it was 12 and is now 13,
    // the label changes to 13 and the current page is read again; with an equal count the page
    // stays as loaded.
    const int count = file().RecordCount();
    openForWriting();
    // Another program may have changed the register since the look at the start.
    if (file().RecordCount() != count) {
      label(kPageCount).setCaption(QString::number(file().RecordCount()));
      LoadPage(currentPage());
    }
  }
  // Called last, so that the window appears with its count and page already up to date.
  PageScreen::setVisible(visible);
}

void LendingRegister::afterOpening() {
  label(kPageCount).setCaption(QString::number(file().RecordCount()));
  if (!takenOver_) {
    CheckReturnDates();
    return;
  }
  // No check runs on this path, so returnDatesChecked is not emitted; the earlier watch has
  // already told its result.
  anyDue_ = takenOver_->anyDue;
  showFace(anyDue_);
  // This page can lie before the end of the file. If the watch first saw 12 records and later 15,
  // it kept 12; had the file shrunk to 9, it would give 9.
  LoadPage(takenOver_->lastPage);
  // The result serves one opening only.
  takenOver_.reset();
}

bool LendingRegister::Form_QueryUnload() {
  if (PageScreen::Form_QueryUnload()) return true;
  // The page could not be written: it stays on screen with the edit, and the window stays open;
  // the watch still looks at the register as the file holds it.
  watchReturnDates();
  // Must follow the watch, which has just set the anyDue_ it tests. CheckReturnDates() would not
  // do here, because its LoadPage() would replace the unwritten edit.
  lightSteadyWhenNoneDue();
  return false;
}

void LendingRegister::beforeClosing() {
  // Checks again first, so that the light is judged by the file as it stands at closing.
  CheckReturnDates();
  lightSteadyWhenNoneDue();
}

// Another program or computer changed the register: its count and the watch follow, so that the
// lending light tells of a loan returned or made there.
void LendingRegister::afterChangeElsewhere() {
  label(kPageCount).setCaption(QString::number(file().RecordCount()));
  watchReturnDates();
}

void LendingRegister::CheckReturnDates() {
  watchReturnDates();
  // With one loan a page, the record count is also the number of the last page.
  LoadPage(file().RecordCount());
}

void LendingRegister::watchReturnDates() {
  anyDue_ = false;
  const records::DueLoans found = records::FindDueLoans(file(), forms::System::Today());
  // Reported before the signal and the face change. A problem does not end the check: the result
  // found is still used.
  forms::ReportFileProblem(this, found.status);
  anyDue_ = found.anyDue;
  // Sent after every check, even when the answer is the same as before, so receivers must accept
  // repeats.
  emit returnDatesChecked(anyDue_);
  showFace(anyDue_);
}

void LendingRegister::showFace(bool anyDue) {
  picture(kFace).setPicture(FacePicture(file().folder(), anyDue));
  // Replaces the neutral name from the layout table, so that a screen reader tells the same state
  // as the picture.
  picture(kFace).setAccessibleName(anyDue ? QStringLiteral("Smutný obličej: výpůjčka po termínu")
                                          : QStringLiteral("Veselý obličej: nic po termínu"));
}

void LendingRegister::lightSteadyWhenNoneDue() {
  if (!anyDue_) emit leftWithNoneDue();  // else the main window's light keeps blinking
}

void LendingRegister::miHle_Click() {
  // The name comes from the box on screen, so an edit not yet written counts. The 20 is written
  // out here, so a change to LoanRecord::kTitles must be followed here, as in the grids and
  // kTitleNumbers.
  RunSearch({.catalogueName = textBox(kLender).text(),
             .fields = screens::FieldRange(LoanRecord::ReturnBy, LoanRecord::titleField(20)),
             .report = {QStringLiteral("Hledaný výraz je na stránce"),
                        screens::HitReport::Value::PageNumber}});
}

}  // namespace lending
