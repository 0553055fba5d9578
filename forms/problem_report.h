// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Telling the user what went wrong, the one way the program does it: a warning box when the
// program has windows, the standard error when it has none.

#include <QString>

class QWidget;

namespace forms {

// Shows `problem` in a warning box titled `title` over `owner` and returns when the user has
// dismissed it. A problem that no window owns yet (at start) goes to the standard error as well,
// for a start from a terminal or a script. A program without windows (no QApplication: the
// inventory written from the command line) only writes it to the standard error
// (records::ReportWithoutWindow).
void ReportProblem(QWidget* owner, const QString& problem,
                   const QString& title = QStringLiteral("Tamvero"));

}  // namespace forms
