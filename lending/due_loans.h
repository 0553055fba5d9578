// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The return-date watch over the whole register, read from the file in large pieces rather than
// page by page through the boxes, so that a full register is checked at once.

#include "lending/return_date.h"
#include "records/file_status.h"
#include "records/record_file.h"

namespace lending {

struct DueLoans {
  bool anyDue = false;
  records::FileStatus status;  // the first problem reading the file
};

// Whether any loan of the open register file is due on `today` (IsDue), its return date and date
// of borrowing taken as the page's boxes show them.
DueLoans FindDueLoans(records::RecordFile& file, Date today);

}  // namespace lending
