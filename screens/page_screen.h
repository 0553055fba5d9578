// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window that shows one page (one record) of its data file at a time in text boxes: paging
// with "Z", "<<<", ">>>" and "K", adding a page behind the last one and blanking a page from the
// "Stránky" menu. A changed page is written back whenever the user leaves it or closes the
// window. Every catalogue, lending and notes window is such a screen; each gives its boxes, its
// labels and its focus targets.
//
// The file may change under the screen (another program, a sync engine bringing another
// computer's version, a backup copied back). Before every write, when the window becomes active
// again and when the watch on the folder sees a change, the screen looks whether the file's name
// still leads to the file it has open and takes the new one when it does not; an unchanged page
// is shown anew as the file holds it, and a page that the user changed is written only over what
// the screen showed before the edit: else the user chooses whose version stays.

#include <cstdint>
#include <functional>
#include <memory>

#include "forms/form.h"
#include "records/record_file.h"
#include "screens/page_fields.h"
#include "screens/page_layout.h"

namespace forms {
class FileWatch;
}

namespace screens {

struct PageSetup {
  records::RecordFile* file = nullptr;
  std::function<std::unique_ptr<records::FixedRecord>()> makeRecord;
  std::vector<BoxHandle> alsoChangesPage;  // boxes outside the record that mark the page changed
};

// What the search dialog says at each hit while the page with the hit is on screen.
struct HitReport {
  enum class Value {
    None,        // no message: the labels as the dialog's buttons left them, that is empty
    FirstBox,    // the text of the page's first box (a grid's first row number)
    PageNumber,  // the number of the page on screen
  };
  QString message{};
  Value value = Value::None;
};

// A search of every page of the file for the text the user gives.
struct PageSearch {
  QString catalogueName{};    // what the dialog shows as the catalogue searched
  QString prompt{};           // the dialog's message line while it asks; empty: none
  std::vector<int> fields{};  // the fields tested on each page, in this order
  HitReport report{};
  QString endText = QStringLiteral("   HOTOVO !!! ");
};

// A jump to the page whose number the user gives.
struct NumberJump {
  QString catalogueName{};
  QString prompt{};
  bool zeroStays = false;  // 0 leaves the page on screen and the dialog loaded
};

template <typename Record>
PageSetup SetupFor(records::RecordFileOf<Record>& file) {
  PageSetup setup;
  setup.file = &file;
  setup.makeRecord = [] { return std::make_unique<Record>(); };
  return setup;
}

class PageScreen : public forms::Form {
  Q_OBJECT
  // Lets the tests read the state of the page that the screen does not show.
  friend struct PageScreenProbe;

 public:
  PageScreen(const ScreenTables& tables, PageSetup setup);

  std::int16_t currentPage() const { return currentPage_; }
  std::int16_t shownPageCount() const { return shownPageCount_; }
  records::RecordFile& file() const { return *setup_.file; }
  // The file could only be opened for reading (or not at all): the title says "jen pro čtení",
  // the boxes take no typing, and "Přidej" and "Smaž " are refused at once with the reason.
  bool isReadOnly() const { return !readOnlyReason_.isEmpty(); }

  void ClearPage();
  void LoadPage(int p);
  // Writes the page when it changed. A failed write is reported to the user and leaves the page
  // on screen, still changed; the caller must then stay on the page (false).
  bool SavePage();
  void MovePage(int d);
  void AddPage();
  void ShowPageCount();
  void ShowPageNumber();

  // Asks for the text, saves the page on screen, goes through every page and reports each box
  // that holds the text (marked while it is reported), then says that the scan is done. A
  // failed save ends the search with the edit kept on screen.
  void RunSearch(const PageSearch& search);
  // Asks for a page number and shows that page, clamped to the pages there are; the page on
  // screen is saved first. Blanks around the digits are ignored; a text that is no whole number
  // changes nothing and is answered with a short message.
  void GoToNumber(const NumberJump& jump);

  // The page on screen as SavePage would write it, when it changed and is not written yet;
  // otherwise empty.
  QByteArray unsavedPage() const;
  // Shows page p as paging does (the page on screen is saved first; a failed save keeps it on
  // screen and gives false), marks the box that shows field k as a search hit is marked and puts
  // the focus into it. The mark goes when another page is shown.
  bool ShowMarkedField(int p, int k);

  // The catalogue as the user knows it ("Beletrie", "Videokazety"): what a screen reader calls
  // the window.
  virtual QString catalogueName() const { return catalogueName_; }
  // Where the user is, as a screen reader says it after every move: "Beletrie, stránka 2 z 3".
  // A new page that is not written yet counts among the pages.
  QString spokenPlace() const;

 protected:
  void Form_Load() override;
  bool Form_QueryUnload() override;
  void Form_Unload() override;
  void showEvent(QShowEvent* event) override;
  // Steps of opening and closing that differ between the screens.
  virtual void beforeOpening() {}
  // Opens the file when the window loads: for writing, unless a screen opens it later.
  virtual void openFile();
  // Opens the file for reading and writing; the user is told when it cannot be written, and
  // the window shows it read-only.
  void openForWriting();
  virtual void afterOpening() {}
  virtual void beforeClosing() {}
  // The screen has shown anew what another program changed in the file.
  virtual void afterChangeElsewhere() {}

 private:
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void miPri_Click();
  void miStr_Click();
  void Box_Change();
  // Puts the focus into `box` (none: it stays where it is) and has the place spoken there.
  void setFocusTo(std::optional<BoxHandle> box);
  void fillBoxes(const std::function<QString(const PageField&)>& text);
  void setPageReadable(bool readable);
  void showReadOnly(const records::FileStatus& opened);
  bool refusedAsReadOnly();
  void showUnreadable(const records::FileStatus& read);
  const PageField* fieldShownIn(int field) const;
  // Goes through every page of the file, testing the given fields of each in order; at every
  // field that contains the text the page is shown and `hit` runs with that field's box marked.
  // Afterwards the last page is on screen. Only pages with a hit are put into the boxes, so the
  // widgets do not slow the scan. False when a piece of the file could not be read.
  bool ScanPages(const QString& text, const std::vector<int>& fields,
                 const std::function<void()>& hit);
  void reportHit(const HitReport& report);
  // What a write of the changed page on screen does after the look at the file.
  enum class Write {
    Page,     // write it where it stands
    Refused,  // nothing: the user was told why, the edit stays on screen
    Done,     // nothing more: the user took the other version, or kept both
  };
  // Takes the file as its name now leads to it and compares the page on screen with what the
  // file holds there now (page_follow.cpp).
  Write followBeforeWrite();
  Write chooseVersion(int count);
  // After the file's count changed under the screen (it was `countBefore`).
  void keepPageByCount(int countBefore);
  // Takes the file as its name now leads to it while nothing is being written, and shows the page
  // anew when the file holds another one there.
  void followFile();
  // A file reopened under its name: told when it cannot be written.
  void tookNewFile(const records::FileStatus& opened);
  void watchFile();
  // Whether the file holds at the page on screen what the screen showed before the edit (or, at
  // a byte, what is being written); false when it could not be read (told).
  bool pageAsShown(bool& same);
  void fillRecord(records::FixedRecord& record) const;
  void unmarkField();

  PageSetup setup_;
  std::vector<PageField> fields_;  // every field of the record and its box
  LabelHandle pageNumber_;
  std::optional<PageCountLabels> pageCount_;
  std::optional<BoxHandle> focusAfterPaging_;
  std::optional<BoxHandle> focusAfterEnds_;
  std::optional<BoxHandle> focusAfterAdd_;
  QString catalogueName_;
  std::unique_ptr<records::FixedRecord> record_;
  std::int16_t currentPage_ = 1;
  std::int16_t shownPageCount_ = 0;
  bool pageChanged_ = false;
  // The page on screen could not be read: its boxes are empty and take no typing, and it is
  // never written unless "Smaž " blanks it.
  bool pageUnreadable_ = false;
  // The page on screen as the file held it when it was shown (null for a page not in the file)
  // and the file's count then: what an edit is written over.
  QByteArray shownBytes_;
  // The page as the last write of it that failed would have left it: that write may have landed,
  // whole or in part, which is no change made elsewhere.
  QByteArray triedBytes_;
  std::int16_t countSeen_ = 0;
  bool writing_ = false;
  forms::FileWatch* watch_;
  std::optional<BoxHandle> markedBox_;
  QString readOnlyReason_;  // why the file cannot be written; empty when it can
};

}  // namespace screens
