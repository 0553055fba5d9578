#include "forms/file_problem.h"

#include "forms/message_box.h"

namespace forms {

bool ReportFileProblem(QWidget* owner, const records::FileStatus& status) {
  if (status.ok()) return false;
  MsgBox(owner, status.message(), QStringLiteral("Tamvero"), MessageIcon::Warning);
  return true;
}

}  // namespace forms
