// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Převzít": the way in from the main window's menu "Správa", a preview that writes
// nothing, an add through it that an open screen of the catalogue sees, an edited mapping, and
// every control reached by Tab and named for what it is for.
#include "shell/intake_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>

#include "forms/form_registry.h"
#include "forms/text_box.h"
#include "records/record_types.h"
#include "shell/catalogue_desk.h"
#include "shell/main_window.h"
#include "tests/support/main_menu_bar.h"
#include "tests/support/record_texts.h"
#include "tests/support/tab_order.h"
#include "tests/support/temp_data_dir.h"

namespace {

using records::BookPage;
using shell::IntakeWindow;
using testing_support::PageBytes;

const QByteArray& BooksBefore() {
  // One page with a single book on it. That book is also in the source file, which gives the
  // preview a duplicate to find, and since page 1 is taken, new pages begin at number 2. The bytes
  // are made at the first call and shared by the tests.
  static const QByteArray bytes =
      PageBytes<BookPage>({{"0001", "X", "2000", "Čapek K.", "Válka s mloky"}});
  return bytes;
}

// The catalogue lies in dir_ and the file to take in lies in sources_, a folder of its own, so a
// snapshot of dir_ covers the catalogue's side only.
class IntakeWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("kniho1.dat", BooksBefore());
    dir_.write("Pujc.dat", {});
    source_ = sources_.filePath(QStringLiteral("knihy.csv"));
    // Each test works on its own copy, so the shared test data stays as it is whatever the window
    // does beside its source.
    ASSERT_TRUE(QFile::copy(QStringLiteral(INTAKE_DATA "/knihy.csv"), source_));
  }
  void TearDown() override {
    forms::Unload<IntakeWindow>();
    forms::Unload<shell::MainWindow>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Loads the window, names the source and asks for a first preview with the options as they
  // stand. A test that then changes an option or the mapping has to click Command2 again before
  // Command3 follows the change.
  IntakeWindow& preview() {
    IntakeWindow& window = forms::Load<IntakeWindow>(desk_);
    window.textBox("Text1").setText(source_);
    window.button("Command2").click();
    return window;
  }
  testing_support::TempDataDir dir_;
  // Built from dir_.files(), so dir_ has to be declared before it.
  shell::CatalogueDesk desk_{dir_.files()};
  QTemporaryDir sources_;
  QString source_;
};

TEST_F(IntakeWindowTest, MainWindowOpensItFromTheMenuSpravaBetweenTiskAndNapoveda) {
  shell::MainWindow& main = forms::Load<shell::MainWindow>(desk_);
  testing_support::ExpectMainMenuBar(main);
  EXPECT_EQ(main.menuItem("miPre").caption(), QStringLiteral("Převzít…"));
  main.menuItem("miPre").click();
  // The window is found after click() has returned, so it does not block the main window.
  IntakeWindow* window = forms::Find<IntakeWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Převzít"));
}

TEST_F(IntakeWindowTest, APreviewShowsWhatWouldBeAddedAndWritesNothing) {
  // Taken before the window exists, so the comparison at the end covers loading, preview and
  // closing together.
  const auto before = dir_.snapshot();
  IntakeWindow& window = preview();
  EXPECT_EQ(window.label("Label4").caption(),
            QStringLiteral("Formát: tabulka CSV (středník, UTF-8)"));
  EXPECT_EQ(window.textBox("Text2").text().toStdString(),
            QStringLiteral("Číslo = číslo\r\nUmístění = umístění\r\nRok = rok\r\nAutor = autor\r\n"
                           "Název = název")
                .toStdString())
      << "a line of the box ends as the program's texts end";
  const QString shown = window.textBox("Text3").text();
  for (const QString& line :
       {QStringLiteral("Položek ve zdroji: 5"),
        QStringLiteral("Přidá se do kniho1.dat: 1 stránka (od čísla 2)"),
        QStringLiteral("Příliš dlouhé texty: 1"),
        QStringLiteral("řádek 4, Název knihy: „Osudy dobrého vojáka Švejka za světové války“ "
                       "(kniho1.dat, strana 2, řádek 2)"),
        QStringLiteral("Duplicity: 2"),
        QStringLiteral("řádek 2: Čapek K. – Válka s mloky už je v kniho1.dat")})
    EXPECT_TRUE(shown.contains(line)) << line.toStdString() << "\n" << shown.toStdString();
  EXPECT_FALSE(window.button("Command3").widget()->isEnabled()) << "a text too long waits";
  EXPECT_TRUE(window.label("Label6").caption().startsWith(QStringLiteral("Nelze převzít")));
  window.button("Command4").click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(forms::Find<IntakeWindow>(), nullptr);
  EXPECT_EQ(dir_.snapshot(), before) << "a preview and Zavřít leave every file as it was";
  // The section must not be left open either, which a comparison of the files would not show.
  EXPECT_FALSE(dir_.files().bookSection(1).isOpen());
}

TEST_F(IntakeWindowTest, PrevzitAddsThePagesAndAnOpenCatalogueCountsThem) {
  records::RecordFile& books = dir_.files().bookSection(1);
  // The test keeps this object open throughout, and the later count is asked of the same object
  // without opening it again, so it shows that an open screen sees the added page.
  ASSERT_TRUE(books.OpenRecordFile().ok());  // as an open screen of the section holds it
  IntakeWindow& window = preview();
  // Allows the text that is too long to be shortened. The tick alone is not relied on: the preview
  // is made again before the add button is expected to be enabled.
  window.checkBox("Check1").setChecked(true);
  window.button("Command2").click();
  ASSERT_TRUE(window.button("Command3").widget()->isEnabled())
      << window.label("Label6").caption().toStdString();
  window.button("Command3").click();
  // The old page and one new page; the three books share the new one.
  EXPECT_EQ(books.RecordCount(), 2);
  // The old bytes must stand unchanged in front of the new page. The shortened title is the first
  // 30 characters of the long one, and the two duplicates are absent.
  EXPECT_EQ(dir_.read("kniho1.dat"),
            BooksBefore() +
                PageBytes<BookPage>(
                    {{"0102", "A1", "1933", "Čapek K., Čapek J.", "Povídání o pejskovi a kočičce"},
                     {"0103", "B2", "1922", "Hašek J.", "Osudy dobrého vojáka Švejka za"},
                     {"0105", "C3", "1940", "Vančura V.", "Markéta Lazarová"}}));
  EXPECT_TRUE(window.label("Label6").caption().contains(QStringLiteral("knihy-zkracene.csv")));
  EXPECT_FALSE(window.button("Command3").widget()->isEnabled()) << "added once";
}

TEST_F(IntakeWindowTest, AnEditedMappingLeavesAColumnOutOrSendsItElsewhere) {
  IntakeWindow& window = preview();
  // An entry with nothing after its equals sign leaves that field empty, as the blank number and
  // year in the result show. The lines end in a bare line feed here, though the preview wrote CR
  // LF, and the mapping must be understood all the same.
  window.textBox("Text2").setText(
      QStringLiteral("Číslo = \nUmístění = umístění\nRok = \nAutor = autor\nNázev = název"));
  window.checkBox("Check2").setChecked(true);  // the row with a text too long left out
  window.button("Command2").click();
  ASSERT_TRUE(window.button("Command3").widget()->isEnabled())
      << window.label("Label6").caption().toStdString();
  window.button("Command3").click();
  // mid() skips the old page, so only what was added is compared. Of the three new books the one
  // with the long title is left out; the duplicates stay out although no numbers are taken over.
  EXPECT_EQ(
      dir_.read("kniho1.dat").mid(BooksBefore().size()),
      PageBytes<BookPage>({{"", "A1", "", "Čapek K., Čapek J.", "Povídání o pejskovi a kočičce"},
                           {"", "C3", "", "Vančura V.", "Markéta Lazarová"}}));
}

TEST_F(IntakeWindowTest, EveryControlIsReachedByTabAndNamedForWhatItIsFor) {
  IntakeWindow& window = preview();
  // Twelve Tabs visit eleven controls and come back to Text1. Command3 is missing from the ring
  // because this preview still has a text that is too long: the button is disabled, and Tab passes
  // over disabled controls.
  const QStringList visits = testing_support::TabVisits(window, QStringLiteral("Text1"), 12);
  EXPECT_EQ(visits, (QStringList{"Command1", "Combo1", "Combo2", "Text2", "Text3", "Check1",
                                 "Check2", "Check3", "Check4", "Command2", "Command4", "Text1"}))
      << "Převzít waits for a preview it can write";
  const std::pair<const char*, const char*> names[] = {
      {"Text1", "Soubor, ze kterého převzít"},
      {"Combo1", "Katalog, do kterého přijdou knihy a řádky tabulky"},
      {"Text2", "Přiřazení sloupců souboru k polím katalogu"},
      {"Text3", "Náhled převzetí: řádky, nové stránky, příliš dlouhé texty a duplicity"},
  };
  for (const auto& [control, name] : names)
    EXPECT_EQ(window.control(control).widget()->accessibleName(), QString::fromUtf8(name))
        << control;
}

}  // namespace
