// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// napo.dat: the instruction text as one item: the text in double quotation marks, a quotation
// mark inside it doubled, followed by a line end. Line breaks are stored as CR LF.

#include <QString>

#include "records/data_folder.h"
#include "records/file_status.h"

namespace records {

// Reads the one item from the file in `folder`. A missing or empty file gives an empty text. A file
// whose text does not start with a quotation mark is taken whole (without its final line end).
FileStatus LoadInstructions(const DataFolder& folder, QString& text,
                            const QString& fileName = QStringLiteral("napo.dat"));

// Replaces the whole file with the text as one item followed by a line end. The new file is
// written beside the old one and put in its place only once it is complete on disk, so a failed
// save leaves the stored text as it was.
FileStatus SaveInstructions(const DataFolder& folder, QStringView text,
                            const QString& fileName = QStringLiteral("napo.dat"));

}  // namespace records
