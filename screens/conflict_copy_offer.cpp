// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/conflict_copy_offer.h"

#include "forms/file_problem.h"
#include "forms/form_registry.h"
#include "records/catalogues.h"
#include "records/conflict_copies.h"
#include "records/conflict_pages.h"
#include "screens/conflict_copy_window.h"
#include "screens/desk.h"

namespace screens {

// Compares each conflict copy found beside a catalogue's file with that file and lets the user
// settle the differences in a modal window. A copy that fails to compare is reported and skipped,
// one without differing pages is set aside, and the rest go to ConflictCopyWindow one after
// another. The second function runs the same steps over the desk's catalogues, finding the file by
// position and the schema by kind.
bool OfferConflictCopies(records::RecordFile& file, const records::CatalogueSchema& schema,
                         const QString& catalogueName) {
  bool written = false;
  for (const records::ConflictCopy& copy :
       records::FindConflictCopies(file.folder(), file.fileName())) {
    std::vector<records::DifferingPage> pages;
    if (const records::FileStatus compared = records::ComparePages(file, copy.copyName, pages);
        !compared.ok()) {
      forms::ReportFileProblem(nullptr, compared);
      continue;
    }
    if (pages.empty()) {
      QString keptAs;
      (void)records::SetConflictCopyAside(file.folder(), copy.copyName, keptAs);
      continue;
    }
    // The window writes its result into this local by reference, and it is read only after
    // showModal() has returned.
    ConflictCopyWindow::Outcome outcome = ConflictCopyWindow::Outcome::Later;
    forms::Load<ConflictCopyWindow>(file, schema, catalogueName, copy, std::move(pages), outcome)
        .showModal();
    // Once true it stays true: putting off a later copy does not undo an earlier merge.
    written = written || outcome == ConflictCopyWindow::Outcome::Merged;
  }
  return written;
}

void OfferAllConflictCopies(const Desk& desk) {
  records::CatalogueFiles& files = desk.files();
  // Matched by index with desk.catalogues(), so both must keep the same order and the desk may
  // list at most these eleven. A swapped pair would compare a file under another catalogue's name
  // and schema.
  records::RecordFile* const all[] = {
      &files.bookSection(1), &files.bookSection(2), &files.bookSection(3), &files.bookSection(4),
      &files.bookSection(5), &files.video(),        &files.audio(),        &files.cds(),
      &files.disks(),        &files.notes(),        &files.loans()};
  const std::vector<records::CatalogueInfo> catalogues = desk.catalogues();
  for (size_t n = 0; n < catalogues.size(); ++n) {
    const records::CatalogueInfo& catalogue = catalogues[n];
    for (const records::CatalogueSchema* schema : records::kAllCatalogues)
      if (schema->kind == catalogue.kind) OfferConflictCopies(*all[n], *schema, catalogue.name);
  }
}

}  // namespace screens
