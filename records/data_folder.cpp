// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/data_folder.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "records/file_calls.h"
#include "records/sync_engine_files.h"

namespace records {

namespace {

// Whether `path` names something a catalogue could be read from: anything but a folder (a link
// that leads nowhere counts, as it can be created through).
bool IsFileEntry(const QString& path) {
  struct stat info {};
  return os::Stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode);
}

}  // namespace

QString DataFolder::resolve(const QString& name) const {
  struct stat entry {};
  bool entryKnown = false;
  return resolve(name, entry, entryKnown);
}

QString DataFolder::resolve(const QString& name, struct stat& entry, bool& entryKnown) const {
  const QString exact = filePath(name);
  entryKnown = os::LStat(QFile::encodeName(exact).constData(), &entry) == 0;
  if (entryKnown) return exact;

  // A folder that cannot be listed has no other letter case to offer: the exact name stands.
  std::vector<std::string> names;
  if (os::ListFolder(QFile::encodeName(path_).constData(), names) != 0) return exact;
  QStringList entries;
  for (const std::string& entry : names) entries << QFile::decodeName(entry.c_str());
  std::sort(entries.begin(), entries.end());
  for (const QString& entry : entries) {
    if (entry.compare(name, Qt::CaseInsensitive) != 0 || IsSyncEngineEntry(entry)) continue;
    const QString path = filePath(entry);
    if (IsFileEntry(path)) return path;
  }
  return exact;
}

QString DataFolder::filePath(const QString& name) const {
  return QDir(path_).filePath(name);
}

}  // namespace records
