// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Offering the conflict copies that a sync engine left beside a catalogue's file: at the start
// for every catalogue, and when a screen opens its catalogue.

#include <QString>

#include "records/catalogue_files.h"
#include "records/catalogue_schema.h"

namespace screens {

class Desk;

// Looks beside the file of `file` (of the catalogue `schema`, named `catalogueName`) for
// conflict copies and offers each in turn in ConflictCopyWindow, shown modally. A copy that
// holds nothing the file lacks is set aside without a word; one that cannot be read is told.
// True when something was written into the file, so that a screen shows it again.
bool OfferConflictCopies(records::RecordFile& file, const records::CatalogueSchema& schema,
                         const QString& catalogueName);

// The same for every catalogue of the desk, in the order of the main window and under the names
// the desk gives them.
void OfferAllConflictCopies(const Desk& desk);

}  // namespace screens
