// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace records {

QString DataFolder::resolve(const QString& name) const {
  const QDir dir(path_);
  const QString exact = dir.filePath(name);
  const QFileInfo exactInfo(exact);
  if (exactInfo.exists() || exactInfo.isSymLink()) return exact;

  QStringList entries = dir.entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Unsorted);
  std::sort(entries.begin(), entries.end());
  for (const QString& entry : entries) {
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
  }
  return exact;
}

QString DataFolder::filePath(const QString& name) const {
  return QDir(path_).filePath(name);
}

}  // namespace records
