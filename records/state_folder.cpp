// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/state_folder.h"

#include <QDir>

namespace records {

// Works out a path only: an unset variable reads as empty, which is not absolute, and takes the
// home default.
QString ProgramStateFolder() {
  QString base = qEnvironmentVariable("XDG_STATE_HOME");
  if (!QDir::isAbsolutePath(base)) base = QDir::home().filePath(QStringLiteral(".local/state"));
  return QDir(base).filePath(QStringLiteral("tamvero"));
}

}  // namespace records
