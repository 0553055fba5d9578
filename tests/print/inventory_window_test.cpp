// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Tisk" and the command line: the catalogues offered with their orders, the way in
// from the main window, and that "Uložit jako PDF…" writes what `tamvero --tisk` writes.
#include "print/inventory_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "forms/form_registry.h"
#include "forms/system.h"
#include "print/inventory_pdf.h"
#include "shell/catalogue_desk.h"
#include "shell/main_window.h"
#include "tests/print/inventory_fixture.h"
#include "tests/support/main_menu_bar.h"
#include "tests/support/tab_order.h"
#include "tests/support/when_modal.h"

namespace {

using namespace print_testing;
using print::InventoryWindow;

// Every test gets its own data folder with the fixture's catalogues and a desk over it, from which
// the windows are loaded. The tests work the controls by name, answer the modal dialogs from
// callbacks, and check the outcome by captions, sheet counts and the text of the PDFs.
class TiskTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteFixture(dir_); }
  // The windows were loaded with desk_, so they are unloaded here, before the members of the
  // fixture are destroyed.
  void TearDown() override {
    forms::Unload<InventoryWindow>();
    forms::Unload<shell::MainWindow>();
    // Qt leaves deferred deletes to a running event loop, and none runs between tests. Sending
    // them by hand destroys the objects now, while desk_ and dir_ still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Runs the program itself; its exit code, with what it wrote on standard error.
  int program(const QStringList& arguments, QString* error = nullptr) {
    QProcess process;
    process.start(QStringLiteral(TAMVERO_PROGRAM), arguments);
    // One minute at most. The exit code and the complete standard error can be had only once the
    // process has ended, so both are read after this wait.
    EXPECT_TRUE(process.waitForFinished(60000));
    if (error != nullptr) *error = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitCode();
  }
  testing_support::TempDataDir dir_;
  // Must stay declared after dir_, whose files() it takes: members are built in the order of
  // declaration. That happens before SetUp, so the desk exists before the catalogues are written.
  shell::CatalogueDesk desk_{dir_.files()};
  // PDFs are written here, outside the data folder, whose bytes must not change, and apart from
  // every other test's.
  QTemporaryDir out_;
};

TEST_F(TiskTest, OffersEveryCatalogueWithItsOrders) {
  InventoryWindow& window = forms::Load<InventoryWindow>(desk_);
  // The number n is the suffix of the control names: 6 stands for Check6 and Combo6. The orders
  // are listed as the combo must hold them, the order as written first.
  const struct {
    int n;
    const char* name;
    QStringList orders;
  } rows[] = {
      {1, "Beletrie", {"jak jsou zapsány", "podle autora a názvu", "podle názvu"}},
      {2, "Odborné", {"jak jsou zapsány", "podle autora a názvu", "podle názvu"}},
      {3, "Obor3", {"jak jsou zapsány", "podle autora a názvu", "podle názvu"}},
      {6, "Videokazety", {"jak jsou zapsány", "podle názvu"}},
      {7, "Audiokazety", {"jak jsou zapsány", "podle autora"}},
      {8, "CD", {"jak jsou zapsány", "podle názvu"}},
      {9, "Diskety", {"jak jsou zapsány", "podle čísla"}},
      {10, "Poznámky", {"jak jsou zapsány"}},
      {11, "Půjčovna", {"jak jsou zapsány", "podle termínu vrácení"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    forms::CheckBox& check = window.checkBox(QStringLiteral("Check%1").arg(row.n));
    forms::ComboBox& combo = window.comboBox(QStringLiteral("Combo%1").arg(row.n));
    EXPECT_EQ(check.caption(), QString::fromUtf8(row.name));
    EXPECT_TRUE(check.isChecked());
    EXPECT_EQ(combo.items(), row.orders);
    EXPECT_EQ(combo.accessibleName(), QStringLiteral("Pořadí: ") + QString::fromUtf8(row.name));
    // A screen reader on Linux hears a list by the label that names it (Qt gives the list's
    // chosen item as its name), then by its value.
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(combo.widget());
    ASSERT_NE(heard, nullptr);
    const auto labels = heard->relations(QAccessible::Label);
    // Exactly one label may name the list. The assertion also guards the front() calls below,
    // which need a list that isn't empty.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(
        labels.front().first->text(QAccessible::Name),
        QStringLiteral("Pořadí: %1, %2").arg(QString::fromUtf8(row.name), row.orders.front()));
    EXPECT_EQ(heard->text(QAccessible::Value), row.orders.front());
    // Picks the last order, for Beletrie index 3 - 1 = 2, "podle názvu". Poznámky has a single
    // order, so its index stays 0 and the label keeps its text.
    combo.setCurrentIndex(int(row.orders.size()) - 1);
    EXPECT_TRUE(labels.front()
                    .first->text(QAccessible::Name)
                    .endsWith(QStringLiteral(", ") + row.orders.back()))
        << "the label follows the choice";
    combo.setCurrentIndex(0);
    // An order has no use for a catalogue that is left out, so the list is disabled with its tick
    // and must come back with it.
    check.setChecked(false);
    EXPECT_FALSE(combo.widget()->isEnabled());
    check.setChecked(true);
    EXPECT_TRUE(combo.widget()->isEnabled());
  }
  // Every control is reached by the Tab key, row by row, then the three buttons.
  const QStringList visits = testing_support::TabVisits(window, QStringLiteral("Check1"), 24);
  EXPECT_EQ(visits.mid(0, 3), (QStringList{"Combo1", "Check2", "Combo2"}));
  EXPECT_EQ(visits.mid(20, 4), (QStringList{"Combo11", "Command1", "Command2", "Command3"}));
}

TEST_F(TiskTest, MainWindowOpensItFromItsMenuAndByCtrlP) {
  shell::MainWindow& main = forms::Load<shell::MainWindow>(desk_);
  // Qt matches the shortcuts of a window only while it is active, so the key press below depends
  // on this.
  QApplication::setActiveWindow(&main);
  testing_support::ExpectMainMenuBar(main);
  QTest::keyClick(&main, Qt::Key_P, Qt::ControlModifier);
  InventoryWindow* window = forms::Find<InventoryWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  // Not modal, so the main window's menu can still be used while this window is open, as the next
  // click does.
  EXPECT_FALSE(window->isShownModally());
  main.menuItem("miTis").click();
  EXPECT_EQ(forms::Find<InventoryWindow>(), window);  // one instance, brought forward
}

TEST_F(TiskTest, SaveAsPdfWritesWhatTheCommandLineWrites) {
  InventoryWindow& window = forms::Load<InventoryWindow>(desk_);
  // Row 1 is not touched and keeps the tick it has on opening. With rows 6 and 11 that makes three
  // catalogues, the same three the command line names below.
  for (int n = 2; n <= InventoryWindow::kCatalogues; ++n)
    window.checkBox(QStringLiteral("Check%1").arg(n)).setChecked(n == 6 || n == 11);
  window.comboBox("Combo1").setCurrentIndex(1);   // by author and title
  window.comboBox("Combo11").setCurrentIndex(1);  // by return date
  const auto before = dir_.snapshot();

  QString offered;
  const QString saved = out_.filePath("okno.pdf");
  // Has to stand before the click: the click returns only after the dialog is closed, so the
  // answer must already be waiting.
  const testing_support::WhenModal<QFileDialog> answer([&](QFileDialog& dialog) {
    offered = dialog.selectedFiles().value(0);
    dialog.selectFile(saved);
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog&>(dialog).accept();
  });
  window.button("Command3").click();
  EXPECT_TRUE(offered.endsWith(print::DefaultPdfName(forms::System::Today())))
      << offered.toStdString();
  EXPECT_TRUE(window.label("Label2").caption().startsWith(QStringLiteral("Uloženo do")));

  const QString command = out_.filePath("prikaz.pdf");
  // The same choice in words: "autor" for index 1 of Combo1, "termin" for index 1 of Combo11, and
  // "video" without an order for Combo6, left at its first entry.
  EXPECT_EQ(program({"--tisk", command, "--katalog", "kniho1:autor", "--katalog", "video",
                     "--katalog", "pujc:termin", dir_.path()}),
            0);
  const QString text = PdfText(saved);
  // This and the next check show that the choice took effect. Two empty texts would be equal too,
  // so the comparison alone would prove little.
  EXPECT_TRUE(text.contains(QStringLiteral("podle autora a názvu")));
  EXPECT_FALSE(text.contains(QStringLiteral("Audiokazety")));
  EXPECT_EQ(text, PdfText(command));
  EXPECT_EQ(dir_.snapshot(), before);
}

TEST_F(TiskTest, PreviewShowsEverySheetOfTheInventory) {
  InventoryWindow& window = forms::Load<InventoryWindow>(desk_);
  const int sheets = window.inventoryNow()->sheetCount();
  // Stays -1 if the dialog or its preview widget is not found, and then cannot equal the sheet
  // count.
  int shown = -1;
  const testing_support::WhenModal<QPrintPreviewDialog> answer([&](QPrintPreviewDialog& preview) {
    auto* pages = preview.findChild<QPrintPreviewWidget*>();
    if (pages != nullptr) {
      // Has the pages drawn anew, so that the count read next is that of the finished preview.
      pages->updatePreview();
      shown = pages->pageCount();
    }
    preview.reject();
  });
  window.button("Command1").click();
  EXPECT_GT(sheets, 5);
  EXPECT_EQ(shown, sheets);
  EXPECT_EQ(window.label("Label2").caption(),
            QStringLiteral("Náhled: %1.").arg(print::SheetsText(sheets)));
}

TEST_F(TiskTest, PrintAsksForThePrinterAndACancelPrintsNothing) {
  InventoryWindow& window = forms::Load<InventoryWindow>(desk_);
  // Without this flag the test would also pass if no dialog came up, since the label is empty in
  // that case too.
  bool asked = false;
  const testing_support::WhenModal<QPrintDialog> answer([&](QPrintDialog& dialog) {
    asked = true;
    // The printer must be set up before the user is asked: A4, with the last sheet of the
    // inventory as the end of the range.
    EXPECT_EQ(dialog.printer()->pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(dialog.printer()->toPage(), window.inventoryNow()->sheetCount());
    dialog.reject();
  });
  window.button("Command2").click();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(window.label("Label2").caption().isEmpty());
}

TEST_F(TiskTest, CommandLineRefusesWrongWordsAndNamesWhatItCannotRead) {
  const QString pdf = out_.filePath("cli.pdf");
  QString error;
  const struct {
    QStringList arguments;
    int code;
    const char* says;
  } cases[] = {
      {{"--katalog", "knihy"}, 2, "neznámý katalog „knihy“"},
      {{"--katalog", "video:autor"}, 2, "katalog „video“ nelze řadit „autor“ (lze: zapis, nazev)"},
      {{dir_.filePath("chybí")}, 1, "neexistuje"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    QStringList arguments = QStringList{"--tisk", pdf} + c.arguments;
    // The data folder goes last, unless the case ends in an absolute path: the third one brings
    // its own folder, which doesn't exist.
    if (!c.arguments.last().startsWith(u'/')) arguments << dir_.path();
    EXPECT_EQ(program(arguments, &error), c.code);
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
  }
  EXPECT_FALSE(QFile::exists(dir_.filePath("chybí")));

  ASSERT_TRUE(QFile::remove(dir_.filePath("CD.dat")));
  // A folder in the file's place cannot be read as a catalogue, whoever runs the test; taking away
  // permissions would not stop root.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("CD.dat"));
  // Exit code 3 goes with a PDF that was written although a catalogue could not be read, unlike 1
  // and 2 above, which leave no PDF.
  EXPECT_EQ(program({"--tisk", pdf, dir_.path()}, &error), 3);
  EXPECT_TRUE(error.contains(QStringLiteral("Soubor „CD.dat“ nelze přečíst")))
      << error.toStdString();
  EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Půjčovna")));
}

}  // namespace
