// SPDX-License-Identifier: GPL-3.0-or-later
#include "lending/return_date_watch.h"

#include <QWidget>
#include <algorithm>

#include "forms/file_problem.h"
#include "forms/file_watch.h"
#include "forms/system.h"
#include "records/due_loans.h"

namespace lending {

ReturnDateWatch::ReturnDateWatch(QWidget* window, records::RecordFileOf<records::LoanRecord>& loans)
    : QObject(window),
      window_(window),
      loans_(loans),
      // The file is read again when it changes, not each time the main window becomes active.
      fileWatch_(new forms::FileWatch(
          window,
          [this] {
            if (watching_) check();
          },
          forms::FileWatch::OnActivation::LookWhenHeldBack)) {}

void ReturnDateWatch::check() {
  // The file is watched by its name again at every look: the watch on a file follows the file,
  // and another program may have put a new one under the name.
  fileWatch_->watch(loans_.folder().path(), loans_.folder().resolve(loans_.fileName()));
  (void)loans_.openForReading();  // what cannot be opened is told when the register is opened
  const records::DueLoans found = records::FindDueLoans(loans_, forms::System::Today());
  // The register shows the page that the first look left, or the last one left since.
  const int lastPage = loans_.RecordCount();
  seen_.lastPage = checkedOnce_ ? std::min(seen_.lastPage, lastPage) : lastPage;
  checkedOnce_ = true;
  loans_.CloseRecordFile();
  forms::ReportFileProblem(window_, found.status);
  seen_.anyDue = found.anyDue;
  emit returnDatesChecked(found.anyDue);
}

void ReturnDateWatch::stop() {
  watching_ = false;
  fileWatch_->watch({}, {});
}

}  // namespace lending
