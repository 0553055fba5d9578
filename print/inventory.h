// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A printed inventory of chosen catalogues: each begins on a sheet of its own with its name,
// the date and how many items it holds, then one block per item that holds any text, in the
// chosen order. Every sheet has a header (the catalogue) and a footer ("Strana 3 z 41"); a
// block never splits across two sheets (a notes page may, between two lines). The files are
// only read; the sheets are painted one after another onto any paged device.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "print/inventory_order.h"
#include "records/catalogue_search.h"
#include "records/file_status.h"
#include "records/return_date.h"

class QPainter;
class QPagedPaintDevice;

namespace print {

struct InventoryChoice {
  int catalogue = 0;  // index into the catalogues
  Order order = Order::AsWritten;
};

struct InventoryRequest {
  std::vector<records::CatalogueInfo> catalogues;
  std::vector<InventoryChoice> chosen;  // in the order they are printed
  // Changed pages that screens show and have not written yet, printed in place of the file's.
  std::vector<records::ShownPage> shownPages;
  records::Date today;
};

class Inventory {
 public:
  // Reads the chosen catalogues, orders their items and lays out the sheets.
  explicit Inventory(InventoryRequest request);
  ~Inventory();
  Inventory(const Inventory&) = delete;
  Inventory& operator=(const Inventory&) = delete;

  int sheetCount() const { return sheets_; }
  qint64 itemCount() const;
  // A NotRead failure for each chosen catalogue whose file could not be read: "Soubor „Disk.dat“
  // nelze přečíst: … (kód 13)."
  const std::vector<records::FileStatus>& unreadable() const { return unreadable_; }
  QString title() const;  // "Inventář sbírek 24. 12. 2026"

  // Paints every sheet onto the painter's paged device, one after another. `sheetDone` is told
  // each sheet painted and may stop the painting by returning false.
  bool paint(QPainter& painter, QPagedPaintDevice& device,
             const std::function<bool(int sheet)>& sheetDone = {}) const;

 private:
  struct Section;
  class Pager;
  void lay(Pager& pager) const;

  InventoryRequest request_;
  std::vector<std::unique_ptr<Section>> sections_;
  std::vector<records::FileStatus> unreadable_;
  std::unique_ptr<struct SheetLayout> layout_;
  int sheets_ = 0;
};

// "24. 12. 2026"
QString CzechDate(records::Date date);
// "1 strana", "3 strany", "41 stran".
QString SheetsText(int sheets);

}  // namespace print
