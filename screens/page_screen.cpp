// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/page_screen.h"

#include <QScopedValueRollback>
#include <algorithm>

#include "forms/file_problem.h"
#include "forms/file_watch.h"
#include "forms/message_box.h"
#include "forms/problem_report.h"
#include "forms/quiet_text_changes.h"
#include "forms/unwritten_changes.h"
#include "records/catalogues.h"
#include "screens/conflict_copy_offer.h"
#include "screens/page_number.h"
#include "screens/search_dialog.h"

namespace screens {

namespace {

// The Czech word that follows a number of pages.
QString PagesWord(int n) {
  // Czech has separate forms for 1, for 2 to 4 and from 5 up: 1 gives "stránku.", 3 gives
  // "stránky.", 12 gives "stránek.". Zero would fall into the middle form; ShowPageCount() asks
  // for a word only when n is above 0.
  if (n == 1) return QStringLiteral("stránku.");
  if (n < 5) return QStringLiteral("stránky.");
  return QStringLiteral("stránek.");
}

}  // namespace

// Wires the controls named in the tables to the handlers; the file is opened later, in
// Form_Load(). setup_ is declared before catalogueName_ and record_, so both can be made from it
// here, and setup.file must already be set. record_ is the one buffer that LoadPage() reads into
// and SavePage() writes from.
PageScreen::PageScreen(const ScreenTables& tables, PageSetup setup)
    : Form(tables.form, tables.controls, tables.menus, tables.tabOrder),
      setup_(std::move(setup)),
      pageNumber_(tables.pageNumber),
      pageCount_(tables.pageCount),
      focusAfterPaging_(tables.focusAfterPaging),
      focusAfterEnds_(tables.focusAfterEnds),
      focusAfterAdd_(tables.focusAfterAdd),
      catalogueName_(records::CatalogueNameOf(setup_.file->fileName())),
      record_(setup_.makeRecord()),
      watch_(new forms::FileWatch(this, [this] { followFile(); })) {
  fields_ = FieldsShownIn(tables.fieldBoxes, record_->schema());
  button(tables.paging.previous).onClick = [this] { Command1_Click(); };
  button(tables.paging.next).onClick = [this] { Command2_Click(); };
  button(tables.paging.first).onClick = [this] { Command3_Click(); };
  button(tables.paging.last).onClick = [this] { Command4_Click(); };
  menuItem(tables.addPage).onClick = [this] { miPri_Click(); };
  menuItem(tables.erasePage).onClick = [this] { miStr_Click(); };
  // A screen reader calls each box by its field.
  for (const PageField& field : fields_) {
    textBox(field.box).setAccessibleName(record_->fieldName(field.field));
    textBox(field.box).onChange = [this] { Box_Change(); };
    textBox(field.box).setFieldWidth(record_->fieldWidth(field.field));
  }
  // fillRecord() reads only the boxes in fields_, so typing here makes SavePage() write the page
  // without this text becoming part of the record.
  for (const BoxHandle box : setup_.alsoChangesPage)
    textBox(box).onChange = [this] { Box_Change(); };
  label(pageNumber_).setSpokenAs(QStringLiteral("Číslo stránky: %1"));
  if (pageCount_) label(pageCount_->count).setSpokenAs(QStringLiteral("Počet stránek: %1"));
}

// The order matters: openFile() comes before the first page is read, and ShowPageCount() shows
// shownPageCount_, which LoadPage() sets.
void PageScreen::Form_Load() {
  centerOnScreen();
  beforeOpening();
  openFile();
  watchFile();
  LoadPage(1);
  ShowPageCount();
  afterOpening();
  setAccessibleName(catalogueName());
}

// Shown, the window says where the user is with the control that takes the focus.
void PageScreen::showEvent(QShowEvent* event) {
  Form::showEvent(event);
  speech().say(spokenPlace());
}

QString PageScreen::spokenPlace() const {
  // A page just added has a number one above the file's count: behind 3 written pages it is spoken
  // as "stránka 4 z 4". An empty file gives "stránka 1 z 1".
  const int pages = std::max<int>(file().RecordCount(), currentPage_);
  return QStringLiteral("%1, stránka %2 z %3").arg(catalogueName()).arg(currentPage_).arg(pages);
}

// A page that cannot be written keeps the window open unless the user gives it up.
bool PageScreen::Form_QueryUnload() {
  if (SavePage()) return true;
  if (!forms::GiveUpUnwrittenChanges(this, QStringLiteral("na stránce %1").arg(currentPage_),
                                     file().fileName()))
    return false;
  // With the flag cleared, the SavePage() in Form_Unload() does not try to write the edit that the
  // user has just given up.
  pageChanged_ = false;
  return true;
}

void PageScreen::Form_Unload() {
  SavePage();
  beforeClosing();
  file().CloseRecordFile();
}

// Blanks the boxes only; the file is not touched. The page counts as unchanged and readable
// afterwards, so a caller that wants the blank page written must set pageChanged_ itself, as
// miStr_Click() does.
void PageScreen::ClearPage() {
  setPageReadable(true);
  unmarkField();
  fillBoxes([](const PageField&) { return QString(); });
  pageChanged_ = false;
}

// Replaces what is in the boxes without saving it, so a caller that may hold an edit runs
// SavePage() first.
void PageScreen::LoadPage(int p) {
  const int count = file().RecordCount();
  // The lower bound is applied last: page 9 of 3 becomes 3, while in an empty file any number
  // becomes 0 and then 1, so currentPage_ is at least 1.
  if (p > count) p = count;
  if (p < 1) p = 1;
  shownPageCount_ = std::int16_t(count);
  currentPage_ = std::int16_t(p);
  // Cleared before the read, so that an empty or unreadable page does not keep the bytes of the
  // page shown before it.
  shownBytes_.clear();
  triedBytes_.clear();
  countSeen_ = std::int16_t(count);
  if (count == 0) {
    ClearPage();
    ShowPageNumber();
    return;
  }
  if (const records::FileStatus read = file().GetRecord(p, *record_); !read.ok()) {
    // Another program cut the file short: the page is looked for again among those left.
    if (read.problem() == records::FileStatus::Problem::FileChanged) {
      // The inner call takes the count anew and clamps p to it: page 10 of a file cut to 7 pages
      // ends up as page 7.
      forms::ReportFileProblem(this, read);
      LoadPage(p);
      return;
    }
    showUnreadable(read);
    return;
  }
  shownBytes_ = record_->bytes();
  triedBytes_.clear();
  unmarkField();
  setPageReadable(true);
  fillBoxes(
      [this](const PageField& field) { return record_->shownField(field.field, field.trimEnd); });
  ShowPageNumber();
  // Reset after the boxes are filled, so that filling them does not count as an edit.
  pageChanged_ = false;
}

// True means that the caller may leave the page, not that something was written: an unchanged page
// gives true as well.
bool PageScreen::SavePage() {
  if (!pageChanged_) return true;
  // Nothing of an unreadable page was read, so nothing of it is written back.
  if (pageUnreadable_) {
    // The flag can be set here because setPageReadable() disables only the boxes of fields_; those
    // in alsoChangesPage still take typing. "Smaž " gets past this test since ClearPage() makes
    // the page readable first.
    pageChanged_ = false;
    return true;
  }
  // The guard puts writing_ back on every return below, the early ones in the switch included.
  const QScopedValueRollback writing(writing_, true);
  fillRecord(*record_);
  switch (followBeforeWrite()) {
    case Write::Page:
      break;
    case Write::Refused:
      return false;
    case Write::Done:
      return true;
  }
  // Taken after followBeforeWrite(), so that keepPageByCount() compares with the count as it stood
  // just before this write.
  const int countBefore = file().RecordCount();
  if (forms::ReportFileProblem(this, file().PutRecord(currentPage_, *record_))) {
    // pageChanged_ stays true, so the next attempt to leave the page tries the write again.
    triedBytes_ = record_->bytes();
    keepPageByCount(countBefore);
    return false;
  }
  pageChanged_ = false;
  shownBytes_ = record_->bytes();
  triedBytes_.clear();
  // Read again because writing an added page lengthens the file: with 3 pages, writing page 4
  // makes the count 4.
  countSeen_ = file().RecordCount();
  return true;
}

// When another program changed the file's length, a new page stays behind the last one (never
// over a page the other program added), and a page behind the new end goes there.
void PageScreen::keepPageByCount(int countBefore) {
  const int count = file().RecordCount();
  // A new page 4 behind 3 pages becomes 6 when the file has grown to 5. Page 8 of 10 also becomes
  // 6 when the file was cut to 5.
  if (currentPage_ > countBefore || currentPage_ > count + 1) {
    currentPage_ = std::int16_t(std::min<int>(count + 1, records::RecordFile::kMaxRecords));
    ShowPageNumber();
  }
  countSeen_ = std::int16_t(count);
  // A page behind the end has no bytes in the file that an edit could be compared with.
  if (currentPage_ > count) shownBytes_.clear();
}

void PageScreen::fillBoxes(const std::function<QString(const PageField&)>& text) {
  const forms::QuietTextChanges quiet;
  for (const PageField& field : fields_) textBox(field.box).setText(text(field));
}

void PageScreen::fillRecord(records::FixedRecord& record) const {
  // Cleared first, so that nothing left from the record's earlier content gets into the bytes to
  // be written.
  record.clear();
  for (const PageField& field : fields_) record.setField(field.field, textBox(field.box).text());
}

QByteArray PageScreen::unsavedPage() const {
  if (!pageChanged_ || pageUnreadable_) return {};
  // A record of its own is filled, so that asking for the unsaved page leaves record_ as it was.
  const std::unique_ptr<records::FixedRecord> record = setup_.makeRecord();
  fillRecord(*record);
  return record->bytes();
}

// The mark is set after LoadPage(), which removes the one before. When field k has no box, the
// page is still shown and the result is true, but nothing is marked.
bool PageScreen::ShowMarkedField(int p, int k) {
  if (!SavePage()) return false;
  LoadPage(p);
  if (const PageField* shown = fieldShownIn(k)) {
    textBox(shown->box).setMarked(true);
    markedBox_ = shown->box;
    setFocusTo(shown->box);
  }
  return true;
}

void PageScreen::unmarkField() {
  // markedBox_ holds only the mark set by ShowMarkedField(); ScanPages() removes its own marks.
  if (!markedBox_) return;
  textBox(*markedBox_).setMarked(false);
  markedBox_.reset();
}

// Counts from currentPage_, which may be an added page that was never written. Left untouched as
// page 4 behind 3 pages, it is dropped: both -1 and +1 lead to page 3.
void PageScreen::MovePage(int d) {
  int p = currentPage_ + d;
  if (p < 1) p = 1;
  if (p > file().RecordCount()) p = file().RecordCount();
  LoadPage(p);
}

void PageScreen::AddPage() {
  if (file().RecordCount() >= records::RecordFile::kMaxRecords) {
    forms::ReportFileProblem(
        this, records::FileStatus::Failure(records::FileStatus::Problem::TooManyRecords,
                                           file().fileName()));
    return;
  }
  // Nothing is written yet: the page exists only on screen until it is changed and SavePage()
  // writes it. ClearPage() below leaves it marked as unchanged.
  countSeen_ = file().RecordCount();
  currentPage_ = std::int16_t(countSeen_ + 1);
  shownPageCount_ = currentPage_;
  shownBytes_.clear();
  triedBytes_.clear();
  ClearPage();
  ShowPageNumber();
  setFocusTo(focusAfterAdd_);
}

void PageScreen::RunSearch(const PageSearch& search) {
  const std::optional<QString> text = search::Ask(search.catalogueName, search.prompt);
  // The edit is saved before the scan, because ScanPages() loads the pages with hits into the same
  // boxes.
  if (!text || !SavePage()) return;
  if (ScanPages(*text, search.fields, [&] { reportHit(search.report); }))
    search::Finish(search.endText);
  setFocusTo({});
}

// Called while the page with the hit is in the boxes, so the texts read here belong to that hit.
// fields_ has a first element then, since a hit counts only for a field that fieldShownIn() finds.
void PageScreen::reportHit(const HitReport& report) {
  switch (report.value) {
    case HitReport::Value::None:
      search::ShowAgain(spokenPlace());
      return;
    case HitReport::Value::FirstBox:
      search::ReportHit(report.message, textBox(fields_.front().box).text(), spokenPlace());
      return;
    case HitReport::Value::PageNumber:
      search::ReportHit(report.message, label(pageNumber_).caption(), spokenPlace());
      return;
  }
}

void PageScreen::GoToNumber(const NumberJump& jump) {
  const std::optional<QString> text = search::Ask(jump.catalogueName, jump.prompt);
  if (!text) return;
  const std::optional<int> number = ReadPageNumber(*text);
  if (!number) {
    forms::MsgBox(this, QStringLiteral("„%1“ není celé číslo.").arg(*text),
                  QStringLiteral("Vyhledávání"));
    return;
  }
  // Tested before the save, so the page and any edit stay as they are. Without zeroStays, 0 goes
  // on to LoadPage() and is clamped to page 1.
  if (*number == 0 && jump.zeroStays) return;
  if (!SavePage()) return;
  LoadPage(*number);
  setFocusTo({});
}

void PageScreen::ShowPageCount() {
  if (!pageCount_) return;
  // This is the count on screen, not the file's: after AddPage() it includes the new page. At 0
  // the word label keeps its last text.
  const int n = shownPageCount_;
  if (n > 0) label(pageCount_->word).setCaption(PagesWord(n));
  label(pageCount_->count).setCaption(QString::number(n));
}

void PageScreen::ShowPageNumber() {
  label(pageNumber_).setCaption(QString::number(currentPage_));
}

// The paging handlers below share one rule: when SavePage() gives false they stop, because
// LoadPage() would overwrite the edit.
void PageScreen::Command1_Click() {
  if (!SavePage()) return;
  MovePage(-1);
  setFocusTo(focusAfterPaging_);
}

void PageScreen::Command2_Click() {
  if (!SavePage()) return;
  MovePage(+1);
  setFocusTo(focusAfterPaging_);
}

void PageScreen::Command3_Click() {
  if (!SavePage()) return;
  LoadPage(1);
  setFocusTo(focusAfterEnds_);
}

void PageScreen::Command4_Click() {
  if (!SavePage()) return;
  // The count is read after the save, so a new page that was just written is the last one.
  LoadPage(file().RecordCount());
  setFocusTo(focusAfterEnds_);
}

void PageScreen::miPri_Click() {
  if (refusedAsReadOnly()) return;
  if (!SavePage()) return;
  AddPage();
  ShowPageCount();
}

void PageScreen::miStr_Click() {
  if (refusedAsReadOnly()) return;
  // The page is not removed: its blank content is written in its place, and the pages behind it
  // keep their numbers. Text typed but not saved is dropped. The flag must be set after
  // ClearPage(), which resets it.
  ClearPage();
  pageChanged_ = true;
  SavePage();
  setFocusTo({});
}

void PageScreen::Box_Change() {
  pageChanged_ = true;
}

void PageScreen::openFile() {
  openForWriting();
}

void PageScreen::openForWriting() {
  const records::FileStatus opened = file().OpenRecordFile();
  forms::ReportFileProblem(this, opened);
  if (!file().isOpen() || file().isReadOnly()) {
    showReadOnly(opened);
  } else if (OfferConflictCopies(file(), record_->schema(), catalogueName())) {
    // What a sync engine kept from another computer is offered before the user sees the file.
    LoadPage(currentPage_);
    ShowPageCount();
  }
  watchFile();
}

// The window says so in its title, and no box takes typing, so nothing is typed for a write that
// would be refused.
void PageScreen::showReadOnly(const records::FileStatus& opened) {
  // isReadOnly() tests whether this text is empty, so a file that opened without an error but only
  // for reading needs a reason too.
  readOnlyReason_ = opened.ok() ? QStringLiteral("Soubor „%1“ nelze zapsat.").arg(file().fileName())
                                : opened.message();
  setCaption(windowTitle() + QStringLiteral("  (jen pro čtení)"));
  for (const PageField& field : fields_) textBox(field.box).setReadOnly(true);
  for (const BoxHandle box : setup_.alsoChangesPage) textBox(box).setReadOnly(true);
}

bool PageScreen::refusedAsReadOnly() {
  if (readOnlyReason_.isEmpty()) return false;
  forms::ReportProblem(this, readOnlyReason_ + QStringLiteral("\n\nKatalog je otevřen jen pro "
                                                              "čtení: stránky nelze přidávat ani "
                                                              "mazat."));
  return true;
}

// A box of an unreadable page is greyed whatever its own colour.
void PageScreen::setPageReadable(bool readable) {
  pageUnreadable_ = !readable;
  for (const PageField& field : fields_) {
    QWidget* box = textBox(field.box).widget();
    if (!readable) {
      QPalette palette = box->palette();
      // Only the colour for the disabled state is changed, so it can stay in the palette when the
      // box is enabled again.
      palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xC8, 0xC8, 0xC8));
      box->setPalette(palette);
    }
    box->setEnabled(readable);
  }
}

// The page is shown empty and greyed before the user is told, so that the message stands over
// what it explains.
void PageScreen::showUnreadable(const records::FileStatus& read) {
  ClearPage();
  // Must follow ClearPage(), which sets the page readable.
  setPageReadable(false);
  ShowPageNumber();
  forms::ReportProblem(
      this, read.message() +
                QStringLiteral("\n\nStránka %1 se proto ukazuje prázdná a nedá se upravit, aby se "
                               "do souboru nic nezapsalo. Vymazat ji lze příkazem „Smaž “.")
                    .arg(currentPage_));
}

void PageScreen::setFocusTo(std::optional<BoxHandle> box) {
  if (!box)
    speech().say(spokenPlace());
  else
    speech().sayAt(textBox(*box).widget(), spokenPlace());
}

// Null when no box shows the field. The pointer leads into fields_, which is filled once, in the
// constructor.
const PageField* PageScreen::fieldShownIn(int field) const {
  for (const PageField& shown : fields_)
    if (shown.field == field) return &shown;
  return nullptr;
}

}  // namespace screens
