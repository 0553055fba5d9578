// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window that offers a sync engine's conflict copy of a catalogue: it names the copy and how
// many pages differ, shows each page that differs as the catalogue holds it and as the copy
// holds it, side by side under the catalogue's column names, and lets the user take the copy's
// page, keep the catalogue's, or keep both (the copy's then added behind the last page). Pages
// only the copy has are added behind the last. "Hotovo" writes what was chosen and moves the copy
// out of the data folder; "Později" leaves everything as it was.

#include <vector>

#include "forms/form.h"
#include "records/conflict_copies.h"
#include "records/conflict_pages.h"

class QTableWidget;

namespace screens {

class ConflictCopyWindow : public forms::Form {
  Q_OBJECT

 public:
  enum class Outcome {
    Later,   // nothing written, the copy where it was
    Merged,  // what the user chose is written and the copy is set aside
  };

  // The copy `copy` of the catalogue `schema` kept in `file`, named `catalogueName`, with the
  // pages that differ (records::ComparePages); how it ended is left in `outcome`.
  ConflictCopyWindow(records::RecordFile& file, const records::CatalogueSchema& schema,
                     QString catalogueName, records::ConflictCopy copy,
                     std::vector<records::DifferingPage> pages, Outcome& outcome);

  // What the window tells the user about the copy: "… kopii „…“ …: liší se 3 stránky."
  static QString Announcement(const QString& catalogueName, const records::ConflictCopy& copy,
                              const std::vector<records::DifferingPage>& pages);

 protected:
  void Form_Load() override;

 private:
  void Choice_Click(records::PageChoice choice);
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();
  // Shows the differing page `index` in both tables.
  void showPage(size_t index);
  void showChoices();
  void fillTable(QTableWidget& table, const QByteArray& record, const QByteArray& other);
  // Compares again after the catalogue changed under the window; the choices start anew.
  void compareAgain(const QString& why);

  records::RecordFile& file_;
  const records::CatalogueSchema& schema_;
  QString catalogueName_;
  records::ConflictCopy copy_;
  std::vector<records::DifferingPage> pages_;
  std::vector<records::PageChoice> choices_;
  Outcome& outcome_;
  size_t current_ = 0;
  QTableWidget* ours_;
  QTableWidget* theirs_;
};

}  // namespace screens
