// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data folder of a run: made ready at start, and where a start from the desktop menu works.

#include <QString>

#include "records/file_status.h"

namespace records {

// The folder a run of the program works in, made ready at start: created when missing.
struct PreparedFolder {
  enum class State {
    Writable,  // ready
    ReadOnly,  // exists but nothing can be written in it: its catalogues can only be browsed
    Unusable,  // missing and cannot be created, or not a folder
  };
  QString path;  // absolute
  State state = State::Unusable;
  FileStatus status;  // why it is not writable, naming the folder; ok when writable
};
PreparedFolder PrepareDataFolder(const QString& folder);

// The folder a start from the desktop menu works in: "Tamvero" in the home folder.
QString MenuDataFolder(const QString& homeFolder);

}  // namespace records
