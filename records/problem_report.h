// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Telling what went wrong where no window can show it: tamvero-csv, the inventory written from
// the command line, a start that has no window yet. The problem goes to the standard error after
// the program's name, "tamvero-csv: Složku „x“ nelze vytvořit: … (kód 30)."; a program with
// windows shows it in a message box instead (forms/problem_report.h), which comes here when it
// has none.

#include <QString>

namespace records {

// Writes `problem` to the standard error as one line after the program's name (a problem of
// several lines keeps its own line breaks).
void ReportWithoutWindow(const QString& problem);

}  // namespace records
