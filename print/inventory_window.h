// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "Tisk": a check box and an order for every catalogue, and the inventory of those
// chosen shown in a print preview, sent to a printer or saved as a PDF file.

#include <memory>

#include "forms/form.h"
#include "print/inventory.h"
#include "screens/desk.h"

class QPrinter;

namespace print {

class InventoryWindow : public forms::Form {
  Q_OBJECT

 public:
  // Catalogues the window offers, in the order of the main window.
  static constexpr int kCatalogues = 11;

  // Prints the catalogues of the desk, with the pages its screens hold unwritten.
  explicit InventoryWindow(const screens::Desk& desk);

  // The inventory of what is chosen now, read from the files and the screens' unwritten pages.
  std::unique_ptr<Inventory> inventoryNow() const;

 protected:
  void Form_Load() override;

 private:
  void Check_Click(int n);
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  // Paints the inventory onto the printer, with a progress dialog that can stop it.
  void printOn(QPrinter& printer, const Inventory& inventory);
  void tellUnreadable(const Inventory& inventory, const QString& done);

  const screens::Desk& desk_;
  std::vector<records::CatalogueInfo> catalogues_;
};

}  // namespace print
