// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record file and the open screen of the catalogue kept in a data file, for a page put back
// from the history or a backup.

#include <QString>

#include "records/catalogue_files.h"

namespace screens {
class Desk;
class PageScreen;
}  // namespace screens

namespace undo {

// The record file of `files` that keeps `fileName`; nullptr for a file of no catalogue.
records::RecordFile* RecordFileOf(records::CatalogueFiles& files, const QString& fileName);
// The screen of that catalogue when it is open; nullptr when it is not.
screens::PageScreen* OpenScreenOf(const screens::Desk& desk, const QString& fileName);
// Whether any screen of a catalogue is open.
bool AnyScreenOpen(const screens::Desk& desk);

}  // namespace undo
