// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Telling the user that a data file could not be opened, read or written.

#include "records/file_status.h"

class QWidget;

namespace forms {

// Reports the failure `status` (ReportProblem): a message box naming the file and the reason.
// Returns whether it was one.
bool ReportFileProblem(QWidget* owner, const records::FileStatus& status);

// When the code page of the data files cannot be converted, says so (ReportProblem, on the error
// output and in a message box) and returns true: the program must not start.
bool RefuseWithoutCodePage(const char* encoding = "windows-1250");

}  // namespace forms
