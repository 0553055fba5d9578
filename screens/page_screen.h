#pragma once
// A window that shows one page (one record) of its data file at a time in text boxes: paging
// with "Z", "<<<", ">>>" and "K", adding a page behind the last one and blanking a page from the
// "Stránky" menu. A changed page is written back whenever the user leaves it or closes the
// window. Every catalogue, lending and notes window is such a screen; each gives its boxes, its
// labels and its focus targets.

#include <cstdint>
#include <functional>
#include <memory>

#include "forms/form.h"
#include "records/record_file.h"
#include "screens/page_fields.h"

namespace records {
class TextMatcher;
}

namespace screens {

struct PageSetup {
  records::RecordFile* file = nullptr;
  std::function<std::unique_ptr<records::FixedRecord>()> makeRecord;
  std::vector<PageField> fields;
  std::vector<QString> alsoChangesPage;  // boxes outside the record that mark the page changed
  QString pageNumberLabel;               // shows currentPage
  QString pageCountLabel;                // shows shownPageCount; empty: no page count shown
  QString pageWordLabel;                 // its plural word
  QString focusAfterPaging;              // after "<<<" and ">>>"
  QString focusAfterEnds;                // after "Z" and "K"; empty: the focus stays
  QString focusAfterAdd;                 // after "Přidej"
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

 public:
  PageScreen(const forms::FormLayout& form, std::span<const forms::ControlLayout> controls,
             std::span<const forms::MenuLine> menus, std::span<const char* const> tabOrder,
             PageSetup setup);

  std::int16_t currentPage() const { return currentPage_; }
  std::int16_t shownPageCount() const { return shownPageCount_; }
  bool pageChanged() const { return pageChanged_; }
  records::RecordFile& file() const { return *setup_.file; }

  void ClearPage();
  void LoadPage(int p);
  // Writes the page when it changed. A failed write is reported to the user and leaves the page
  // on screen, still changed; the caller must then stay on the page (false).
  bool SavePage();
  void MovePage(int d);
  void AddPage();
  void ShowPageCount();
  void ShowPageNumber();

  // Goes through every page of the file, testing the given fields of each in order; at every
  // field that contains the text the page is shown and `hit` runs. Afterwards the last page is
  // on screen. Only pages with a hit are put into the boxes, so the widgets do not slow the scan.
  // The page on screen is saved first; false, and no scan, when that fails.
  bool ScanPages(const records::TextMatcher& matcher, const std::vector<int>& fields,
                 const std::function<void()>& hit);

 protected:
  void Form_Load() override;
  bool Form_QueryUnload() override;
  void Form_Unload() override;
  // Steps of opening and closing that differ between the screens.
  virtual void beforeOpening() {}
  virtual void afterOpening() {}
  virtual void beforeClosing() {}

 private:
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void miPri_Click();
  void miStr_Click();
  void Box_Change();
  void setFocusTo(const QString& box);
  const PageField* fieldShownIn(int field) const;

  PageSetup setup_;
  std::unique_ptr<records::FixedRecord> record_;
  std::int16_t currentPage_ = 1;
  std::int16_t shownPageCount_ = 0;
  bool pageChanged_ = false;
};

}  // namespace screens
