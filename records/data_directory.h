// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every data file is addressed by its bare name inside one folder: the one the program is started
// on (its command line, else the menu's folder), set once at start; "." until then.

#include <QString>

namespace records {

void SetDataDirectory(const QString& path);
QString DataDirectory();

// The path under which the named file is opened: the exact name when it exists; otherwise a file
// of the same name in other letter case (copies from an old FAT disk are often "KNIHO1.DAT");
// otherwise the exact name, to be created.
QString ResolveDataFile(const QString& name);
// The same inside `folder`.
QString ResolveFileIn(const QString& folder, const QString& name);

// The folder a run of the program works in, made ready at start: created when missing.
struct DataFolder {
  enum class State {
    Writable,  // ready
    ReadOnly,  // exists but nothing can be written in it: its catalogues can only be browsed
    Unusable,  // missing and cannot be created, or not a folder
  };
  QString path;  // absolute
  State state = State::Unusable;
  QString message;  // for the user, in Czech, naming the folder; empty when writable
};
DataFolder PrepareDataFolder(const QString& folder);

// The folder a start from the desktop menu works in: "Tamvero" in the home folder.
QString MenuDataFolder(const QString& homeFolder);

}  // namespace records
