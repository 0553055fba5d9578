#include "records/data_directory.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace records {

namespace {

QString& Directory() {
  static QString directory = QStringLiteral(".");
  return directory;
}

}  // namespace

void SetDataDirectory(const QString& path) {
  Directory() = path;
}

QString DataDirectory() {
  return Directory();
}

QString ResolveDataFile(const QString& name) {
  const QDir dir(Directory());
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

}  // namespace records
