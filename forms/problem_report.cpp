// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/problem_report.h"

#include <QApplication>

#include "forms/message_box.h"
#include "records/problem_report.h"

namespace forms {

// Chooses the channels by the type of the application object and by owner; the standard error
// comes first, since MsgBox blocks until the box is closed.
void ReportProblem(QWidget* owner, const QString& problem, const QString& title) {
  const bool windows = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
  if (!windows || owner == nullptr) records::ReportWithoutWindow(problem);
  if (windows) MsgBox(owner, problem, title, MessageIcon::Warning);
}

}  // namespace forms
