// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/file_problem.h"

#include "forms/problem_report.h"
#include "records/codepage.h"

namespace forms {

// Turns a failed file status or an unusable code page into a reported problem and a true result;
// on success nothing is reported and the result is false.
bool ReportFileProblem(QWidget* owner, const records::FileStatus& status) {
  if (status.ok()) return false;
  ReportProblem(owner, status.message());
  return true;
}

bool RefuseWithoutCodePage(const char* encoding) {
  const QString problem = records::CodePageProblem(encoding);
  if (problem.isEmpty()) return false;
  ReportProblem(nullptr, problem);
  return true;
}

}  // namespace forms
