// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The inventory from the command line, for scripts: the catalogues and their orders named by
// words ("kniho1:autor", "video", "pujc:termin"), the PDF written with no window and no display.

#include <QString>
#include <QStringList>
#include <vector>

#include "print/inventory.h"

namespace print {

// The word a catalogue is named by: its file's name in small letters without ".dat".
QString CatalogueWord(const records::CatalogueInfo& catalogue);

struct WordsChosen {
  std::vector<InventoryChoice> chosen;
  QString error;  // in Czech, for a word that names no catalogue or order
};
// No words choose every catalogue, each as its file holds it.
WordsChosen ChooseByWords(const std::vector<records::CatalogueInfo>& all, const QStringList& words);

// Writes the inventory of the data folder `folder` into `pdfFile`, telling on standard error what
// went wrong. Exit codes: 0 written; 1 the folder is missing or the PDF could not be written; 2 a
// wrong word; 3 written, but a catalogue could not be read (it is named, the rest printed).
int RunInventoryCommand(const QString& folder, const QString& pdfFile, const QStringList& words,
                        records::Date today);

}  // namespace print
