// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/file_problem.h"

#include <cstdio>

#include "forms/message_box.h"
#include "records/codepage.h"

namespace forms {

bool ReportFileProblem(QWidget* owner, const records::FileStatus& status) {
  if (status.ok()) return false;
  MsgBox(owner, status.message(), QStringLiteral("Tamvero"), MessageIcon::Warning);
  return true;
}

bool RefuseWithoutCodePage(const char* encoding) {
  const QString problem = records::CodePageProblem(encoding);
  if (problem.isEmpty()) return false;
  std::fprintf(stderr, "tamvero: %s\n", problem.toLocal8Bit().constData());
  MsgBox(nullptr, problem, QStringLiteral("Tamvero"), MessageIcon::Warning);
  return true;
}

}  // namespace forms
