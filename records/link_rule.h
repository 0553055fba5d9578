// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one rule on links for every file the program and its tools open: a link of the user's own
// is followed, another user's link is refused, because it may lead to any file of the user's
// (a private one that the other user would then read through the program, or one it would
// write).

#include <QString>

#include "records/file_status.h"

namespace records {

// Follows the links on the way to `path` (none when it is a plain file) and refuses any that the
// program's user does not own (ForeignLink, naming `name` and the link's owner). With `fd`, the
// file the links lead to must be the one open as `fd` (NotOpen with EAGAIN when the name was
// changed between the look and the opening). A missing file is no failure while nothing is open.
// `throughLink`, when given, tells whether a link was on the way.
FileStatus CheckLinks(const QString& path, const QString& name, int fd = -1,
                      bool* throughLink = nullptr);

// Opens `path` for reading under that rule (not blocking on a pipe, closed on exec); `fd` is the
// open file, or -1 when it is missing (which succeeds) or refused. An opening that fails is
// NotOpen with the system's error.
FileStatus OpenForReading(const QString& path, const QString& name, int& fd);

}  // namespace records
