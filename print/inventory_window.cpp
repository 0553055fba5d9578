// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/inventory_window.h"

#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>

#include "forms/form_registry.h"
#include "forms/problem_report.h"
#include "forms/system.h"
#include "print/inventory_pdf.h"

namespace print {

namespace {

using forms::Kind;

// clang-format off
constexpr forms::FormLayout kForm{.name = "Tisk", .caption = "Tisk", .rect = {0, 0, 6840, 6480},
                                  .back = "#FFF8E8", .maxButton = false, .icon = ":/tamvero/tamvero-icon.svg"};

// The order list starts 30 units above its check box and is 30 taller, so the two end at the same
// height: for row 1, with top 720, the box spans 720 to 1020 and the list 690 to 1020.
#define CATALOGUE_ROW(n, top)                                                                      \
  {.kind = Kind::CheckBox, .name = "Check" #n, .rect = {360, top, 3135, 300}, .back = "#FFF8E8"},  \
  {.kind = Kind::ComboBox, .name = "Combo" #n, .rect = {3600, top - 30, 2880, 330}, .back = "#FFFFFF"}

// Row n stands for catalogue n - 1 of the desk's list, so the number of rows has to match
// InventoryWindow::kCatalogues. Rows follow each other every 390 units; the check boxes have no
// caption here because Form_Load puts the catalogue names in.
constexpr forms::ControlLayout kControls[] = {
  {.kind = Kind::Label, .name = "Label1", .rect = {360, 240, 3135, 285}, .caption = "Katalog", .back = "#C0FFC0", .fore = "#000080", .align = forms::Align::Center},
  {.kind = Kind::Label, .name = "Label3", .rect = {3600, 240, 2880, 285}, .caption = "Pořadí", .back = "#C0FFC0", .fore = "#000080", .align = forms::Align::Center},
  CATALOGUE_ROW(1, 720),  CATALOGUE_ROW(2, 1110), CATALOGUE_ROW(3, 1500), CATALOGUE_ROW(4, 1890),
  CATALOGUE_ROW(5, 2280), CATALOGUE_ROW(6, 2670), CATALOGUE_ROW(7, 3060), CATALOGUE_ROW(8, 3450),
  CATALOGUE_ROW(9, 3840), CATALOGUE_ROW(10, 4230), CATALOGUE_ROW(11, 4620),
  {.kind = Kind::CommandButton, .name = "Command1", .rect = {360, 5160, 1815, 420}, .caption = "Náhled"},
  {.kind = Kind::CommandButton, .name = "Command2", .rect = {2505, 5160, 1815, 420}, .caption = "Tisknout…"},
  {.kind = Kind::CommandButton, .name = "Command3", .rect = {4650, 5160, 1830, 420}, .caption = "Uložit jako PDF…"},
  {.kind = Kind::Label, .name = "Label2", .rect = {360, 5760, 6120, 540}, .back = "#FFFFC0", .fore = "#400000", .accessibleName = "Stav tisku"},
};
#undef CATALOGUE_ROW

// Runs row by row, a check box before its own order list, and then to the buttons. The names have
// to match those in kControls.
constexpr auto kTabOrder = forms::TabOrderIn(kControls, {
  "Check1", "Combo1", "Check2", "Combo2", "Check3", "Combo3", "Check4", "Combo4", "Check5", "Combo5",
  "Check6", "Combo6", "Check7", "Combo7", "Check8", "Combo8", "Check9", "Combo9", "Check10", "Combo10",
  "Check11", "Combo11", "Command1", "Command2", "Command3"});
// clang-format on

// Each catalogue's check box and order list, in the order of the main window.
constexpr auto kChecks = forms::HandlesIn<forms::CheckBox, InventoryWindow::kCatalogues>(kControls);
constexpr auto kOrders = forms::HandlesIn<forms::ComboBox, InventoryWindow::kCatalogues>(kControls);
constexpr auto kPreview = forms::HandleIn<forms::CommandButton>(kControls, "Command1");
constexpr auto kPrint = forms::HandleIn<forms::CommandButton>(kControls, "Command2");
constexpr auto kSavePdf = forms::HandleIn<forms::CommandButton>(kControls, "Command3");
constexpr auto kState = forms::HandleIn<forms::Label>(kControls, "Label2");

// n counts from 1 to kCatalogues like the control names, while the array counts from 0: Check(3)
// is kChecks[2]. A 0 would become a huge index through size_t.
forms::Handle<forms::CheckBox> Check(int n) {
  return kChecks[size_t(n - 1)];
}

forms::Handle<forms::ComboBox> OrderList(int n) {
  return kOrders[size_t(n - 1)];
}

// Shared by the preview and the print command, so both lay the sheets on the same paper. With the
// full page set, the origin is the corner of the paper and not of the printable area, which suits
// SheetLayout, whose margins are measured from the paper's edge.
void SetUpPrinter(QPrinter& printer, const Inventory& inventory) {
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setFullPage(true);
  printer.setDocName(inventory.title());
  printer.setCreator(QStringLiteral("Tamvero"));
}

}  // namespace

InventoryWindow::InventoryWindow(const screens::Desk& desk)
    : Form(kForm, kControls, {}, kTabOrder), desk_(desk) {
  // n is captured by value, so each handler keeps the number of its own row after the loop has
  // moved on.
  for (int n = 1; n <= kCatalogues; ++n) checkBox(Check(n)).onClick = [this, n] { Check_Click(n); };
  button(kPreview).onClick = [this] { Command1_Click(); };
  button(kPrint).onClick = [this] { Command2_Click(); };
  button(kSavePdf).onClick = [this] { Command3_Click(); };
}

void InventoryWindow::Form_Load() {
  centerOnScreen();
  catalogues_ = desk_.catalogues();
  // The desk's list is indexed without a check, so it must hold at least kCatalogues entries.
  for (int n = 1; n <= kCatalogues; ++n) {
    const records::CatalogueInfo& catalogue = catalogues_[size_t(n - 1)];
    forms::CheckBox& check = checkBox(Check(n));
    check.setCaption(catalogue.name);
    check.setChecked(true);
    forms::ComboBox& combo = comboBox(OrderList(n));
    QStringList orders;
    // The captions go in exactly as OrdersOf lists them: inventoryNow takes the selected position
    // as an index into the same list, so sorting or filtering here would print another order than
    // the one shown.
    for (const OrderChoice& order : OrdersOf(catalogue.kind)) orders << OrderCaption(order.order);
    combo.setItems(orders);
    combo.setAccessibleName(QStringLiteral("Pořadí: %1").arg(catalogue.name));
  }
  checkBox(Check(1)).setFocus();
}

// Just switches the list on or off. Whether a catalogue is printed is decided in inventoryNow, by
// the check box itself.
void InventoryWindow::Check_Click(int n) {
  comboBox(OrderList(n)).widget()->setEnabled(checkBox(Check(n)).isChecked());
}

std::unique_ptr<Inventory> InventoryWindow::inventoryNow() const {
  InventoryRequest request;
  // The section names as the chooser shows them now; the rest as the window knows them.
  request.catalogues = desk_.catalogues();
  for (int n = 1; n <= kCatalogues; ++n) {
    if (!checkBox(Check(n)).isChecked()) continue;
    const std::vector<OrderChoice> orders = OrdersOf(request.catalogues[size_t(n - 1)].kind);
    // An index of -1, Qt's value for nothing selected, becomes 0, the first order. The upper bound
    // is the order count less one, so OrdersOf must give at least one order for the kind.
    const int chosen = std::clamp(comboBox(OrderList(n)).currentIndex(), 0, int(orders.size()) - 1);
    // Keeps the catalogue's place in the full list, since unticked rows add nothing: with rows 1
    // and 4 ticked, the entries carry 0 and 3. With no row ticked the list stays empty.
    request.chosen.push_back({n - 1, orders[size_t(chosen)].order});
  }
  // Asks with the very catalogue list the request carries, and has to come before the request is
  // moved into the inventory.
  request.shownPages = desk_.unsavedPages(request.catalogues);
  request.today = forms::System::Today();
  return std::make_unique<Inventory>(std::move(request));
}

// Puts the closing sentence first and the message of every unreadable file after it, parted by
// blanks, in place of what the state label said before. With no such file the sentence stands
// alone.
void InventoryWindow::tellUnreadable(const Inventory& inventory, const QString& done) {
  QStringList lines{done};
  for (const records::FileStatus& file : inventory.unreadable()) lines << file.message();
  label(kState).setCaption(lines.join(u' '));
}

void InventoryWindow::printOn(QPrinter& printer, const Inventory& inventory) {
  QProgressDialog progress(QStringLiteral("Tisknu inventář…"), QStringLiteral("Zastavit"), 0,
                           inventory.sheetCount(), this);
  progress.setWindowTitle(QStringLiteral("Tisk"));
  progress.setWindowModality(Qt::WindowModal);
  // The dialog appears only when the work is expected to take longer than half a second, so a
  // short inventory prints without a flash.
  progress.setMinimumDuration(500);
  QPainter painter;
  if (!painter.begin(&printer)) {
    forms::ReportProblem(this, QStringLiteral("Tiskárnu se nepodařilo připravit k tisku."),
                         QStringLiteral("Tisk"));
    return;
  }
  // setValue on a modal progress dialog also processes pending events, which is how a click on
  // "Zastavit" gets noticed between sheets. The callback then returns false to ask for a stop.
  inventory.paint(painter, printer, [&progress](int sheet) {
    progress.setValue(sheet);
    return !progress.wasCanceled();
  });
  painter.end();
}

// "Náhled": Qt's print preview of the inventory.
void InventoryWindow::Command1_Click() {
  // Built once and kept while the preview is open: Qt may ask for painting again, after a change
  // of the page setup for instance, and every such pass paints this same inventory.
  const std::unique_ptr<Inventory> inventory = inventoryNow();
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer, *inventory);
  QPrintPreviewDialog preview(&printer, this);
  preview.setObjectName(QStringLiteral("Preview"));
  preview.setWindowTitle(QStringLiteral("Náhled inventáře"));
  // Capturing the local pointer by reference works because exec() below returns before the
  // inventory goes out of scope.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this, &inventory](QPrinter* target) { printOn(*target, *inventory); });
  // Told before exec(), which blocks until the preview is closed.
  tellUnreadable(*inventory,
                 QStringLiteral("Náhled: %1.").arg(SheetsText(inventory->sheetCount())));
  preview.exec();
}

// "Tisknout…": the system's print dialog, then the printer it chose.
void InventoryWindow::Command2_Click() {
  const std::unique_ptr<Inventory> inventory = inventoryNow();
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer, *inventory);
  // Offers the whole inventory as the page range, so the sheets must be counted before the dialog
  // opens.
  printer.setFromTo(1, inventory->sheetCount());
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  dialog.setWindowTitle(QStringLiteral("Tisk inventáře"));
  if (dialog.exec() != QDialog::Accepted) return;
  printOn(printer, *inventory);
  tellUnreadable(
      *inventory,
      QStringLiteral("Odesláno na tiskárnu: %1.").arg(SheetsText(inventory->sheetCount())));
}

// "Uložit jako PDF…": a file dialog, then the PDF written whole or not at all.
void InventoryWindow::Command3_Click() {
  QFileDialog dialog(this, QStringLiteral("Uložit inventář jako PDF"));
  dialog.setObjectName(QStringLiteral("SavePdf"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("Dokument PDF (*.pdf)"));
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.setDirectory(QDir::homePath());
  dialog.selectFile(DefaultPdfName(forms::System::Today()));
  // A cancelled dialog ends here, before any inventory is built, and leaves the state label as it
  // was.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().constFirst();

  const std::unique_ptr<Inventory> inventory = inventoryNow();
  QProgressDialog progress(QStringLiteral("Ukládám inventář…"), QStringLiteral("Zastavit"), 0,
                           inventory->sheetCount(), this);
  progress.setWindowTitle(QStringLiteral("Tisk"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500);
  const records::FileStatus written = WriteInventoryPdf(*inventory, path, [&progress](int sheet) {
    progress.setValue(sheet);
    return !progress.wasCanceled();
  });
  // Closes the progress dialog before a message box can open; after a stop or a failure its value
  // may not have reached the maximum that closes it by itself.
  progress.reset();
  if (!written.ok()) {
    label(kState).setCaption(written.message());
    // ECANCELED means the writing was stopped on request, so the state label is enough and no
    // message box follows.
    if (written.osError() != ECANCELED)
      forms::ReportProblem(this, written.message(), QStringLiteral("Tisk"));
    return;
  }
  // Both values go in through one arg() call, which replaces the markers in a single pass, so a
  // "%2" within the path stays as it is.
  tellUnreadable(*inventory,
                 QStringLiteral("Uloženo do „%1“: %2.")
                     .arg(QDir::toNativeSeparators(path), SheetsText(inventory->sheetCount())));
}

}  // namespace print
