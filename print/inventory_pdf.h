// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The inventory written as a PDF file (A4, PDF/A-1b, its fonts embedded as subsets, title and
// author in its metadata). The file appears whole or not at all: it is written beside its place
// and put there only once every sheet is on the disk.

#include <QString>
#include <functional>

#include "print/inventory.h"
#include "records/file_status.h"

namespace print {

// `sheetDone` as for Inventory::paint; a stopped writing leaves no file either.
records::FileStatus WriteInventoryPdf(const Inventory& inventory, const QString& path,
                                      const std::function<bool(int sheet)>& sheetDone = {});

// The name the inventory is offered under: "Tamvero inventář 2026-12-24.pdf".
QString DefaultPdfName(records::Date today);

}  // namespace print
