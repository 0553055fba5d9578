#pragma once
// Telling the user that a data file could not be opened, read or written.

#include "records/file_status.h"

class QWidget;

namespace forms {

// Shows a message box naming the file and the reason when `status` is a failure; returns
// whether it was one.
bool ReportFileProblem(QWidget* owner, const records::FileStatus& status);

}  // namespace forms
