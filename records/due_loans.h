// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The return-date watch over the whole register, read from the file in large pieces rather than
// page by page through the boxes, so that a full register is checked at once.

#include "records/file_status.h"
#include "records/record_file.h"
#include "records/return_date.h"

namespace records {

struct DueLoans {
  bool anyDue = false;
  FileStatus status;  // the first problem reading the file
};

// Whether any loan of the open register file is due on `today` (IsDue), its return date and date
// of borrowing taken as the page's boxes show them.
DueLoans FindDueLoans(RecordFile& file, Date today);

}  // namespace records
