// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/problem_report.h"

#include <cerrno>
#include <cstdio>

namespace records {

void ReportWithoutWindow(const QString& problem) {
  // The name the program was started by, as every command-line tool names itself.
  const QByteArray line =
      QByteArray(program_invocation_short_name) + ": " + problem.toLocal8Bit() + '\n';
  std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
  std::fflush(stderr);
}

}  // namespace records
