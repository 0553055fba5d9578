// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "Hledej všude": one line to type into and the boxes of every catalogue that hold
// the text, found while the user types. Enter or a double-click on a row opens its screen there.

#include <QTimer>
#include <memory>

#include "forms/form.h"
#include "records/catalogue_search.h"
#include "screens/desk.h"

class QTableView;

namespace everywhere {

class ResultsModel;

class SearchEverywhere : public forms::Form {
  Q_OBJECT

 public:
  // How long after the last keystroke the search starts.
  static constexpr int kPauseMs = 150;
  // The list shows no more rows than this; the count line counts every hit.
  static constexpr int kMostRows = 200000;

  // Searches the catalogues of the desk, with the pages its screens hold unwritten, and opens
  // a hit on its screen there.
  explicit SearchEverywhere(const screens::Desk& desk);
  ~SearchEverywhere() override;

 protected:
  void Form_Load() override;
  void Form_Unload() override;

 private:
  void Text1_Change();
  void startSearch();
  void showCount(qint64 hits, int catalogues);
  void searchFinished(const records::SearchSummary& summary);
  void sayCount();
  void openRow(int row);

  const screens::Desk& desk_;
  ResultsModel* model_;
  QTableView* view_;
  QTimer pause_;
  std::unique_ptr<records::CatalogueSearch> search_;
  int generation_ = 0;  // of the search whose rows are shown
  bool searching_ = false;
};

}  // namespace everywhere
