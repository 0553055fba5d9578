// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Damaged and unusual data files, put in place under any name, and a snapshot of a folder that
// shows whether anything in it changed.

#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>
#include <vector>

#include "tests/support/temp_data_dir.h"

namespace testing_support {

struct Damage {
  const char* name;
  // Puts the damaged file in place under the given name.
  std::function<void(const TempDataDir&, const QString&)> make;
  QString shownReason;  // the message when the file cannot be opened; "" when it opens
  bool needsPermissionBits = false;
};

inline void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.name;
}

// Zero length, odd length, more records than a file counts, undefined code page bytes, every
// byte, a folder in the file's place, no read permission, a link to itself.
const std::vector<Damage>& DamagedFiles();

// What the folder holds: every entry with its kind, size, time and, for a small file, its bytes.
QStringList FolderContents(const TempDataDir& dir);

}  // namespace testing_support
