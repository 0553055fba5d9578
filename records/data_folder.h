// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder that holds a catalogue's data files. Every data file is addressed by its bare name
// inside it; the folder finds the file of that name on disk.

#include <QString>

struct stat;

namespace records {

class DataFolder {
 public:
  explicit DataFolder(QString path) : path_(std::move(path)) {}

  const QString& path() const { return path_; }
  // The path under which the named file is opened: the exact name when it exists; otherwise a
  // file of the same name in other letter case (copies from an old FAT disk are often
  // "KNIHO1.DAT"), never a sync engine's own file or conflict copy (IsSyncEngineEntry);
  // otherwise the exact name, to be created.
  QString resolve(const QString& name) const;
  // The same path, and what the exact name is (a link not followed) in `entry` when it exists
  // (`entryKnown`): a caller that looks at the file under the name need not look twice.
  QString resolve(const QString& name, struct stat& entry, bool& entryKnown) const;
  // The exact name inside the folder, whatever exists on disk: for a file of our own, such as a
  // new copy that is put in place of the file once complete.
  QString filePath(const QString& name) const;

 private:
  QString path_;
};

}  // namespace records
