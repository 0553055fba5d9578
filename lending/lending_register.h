// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lending register: one loan a page, with a watch on the return dates that chooses the face
// shown beside the titles and tells the main window, whose lending light blinks while a loan is
// due.

#include <optional>

#include "lending/return_date_watch.h"
#include "records/catalogue_files.h"
#include "screens/page_screen.h"

namespace lending {

class LendingRegister : public screens::PageScreen {
  Q_OBJECT

 public:
  explicit LendingRegister(records::CatalogueFiles& files);

  // Looks at the return date of every page: sets the face and tells whether a loan is due
  // (returnDatesChecked), and leaves the last page on screen, unchanged.
  void CheckReturnDates();
  // Given before the register loads: the watch that ran without the window has checked already,
  // so the opening shows what it found (the face, the page it left) instead of checking again.
  void takeOverWatch(const ReturnDatesSeen& seen) { takenOver_ = seen; }

 signals:
  void returnDatesChecked(bool anyDue);
  // The register closes, or fails to close, with no loan due: the lending light turns steady
  // green.
  void leftWithNoneDue();

 protected:
  // Loaded hidden, the register only reads its file, without a lock and without a message; it
  // opens it for writing when it is shown, and closes it when it closes.
  void openFile() override;
  void setVisible(bool visible) override;
  void afterOpening() override;
  bool Form_QueryUnload() override;
  void beforeClosing() override;
  void afterChangeElsewhere() override;

 private:
  LendingRegister(records::CatalogueFiles& files, const screens::ScreenTables& tables);
  // The watch itself, leaving the page on screen as it is.
  void watchReturnDates();
  void showFace(bool anyDue);
  void lightSteadyWhenNoneDue();
  void miHle_Click();

  bool anyDue_ = false;  // the last check found a loan whose return date lies before today
  bool openedForWriting_ = false;
  std::optional<ReturnDatesSeen> takenOver_;
};

}  // namespace lending
