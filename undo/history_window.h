// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "Historie změn": the pages written in the data folder, newest first, with when,
// which catalogue, which page and the first texts before and after; "Vrátit" puts the chosen
// page back as it was before that change. A filter by catalogue and by text narrows the list.

#include <vector>

#include "forms/form.h"
#include "records/catalogues.h"
#include "records/page_history.h"

class QTableWidget;

namespace screens {
class Desk;
}

namespace undo {

class HistoryWindow : public forms::Form {
  Q_OBJECT

 public:
  explicit HistoryWindow(screens::Desk& desk);

 protected:
  void Form_Load() override;

 private:
  void Combo1_Change();
  void Text1_Change();
  void Command1_Click();
  // Reads the history again and shows what the filter lets through.
  void reload();
  void fill();
  QString catalogueName(const QString& fileName) const;

  screens::Desk& desk_;
  records::CatalogueFiles& files_;
  QTableWidget* list_;
  std::vector<records::CatalogueInfo> catalogues_;
  std::vector<records::PageChange> changes_;  // newest first
  std::vector<size_t> shown_;                 // the changes of the list's rows
};

}  // namespace undo
