// SPDX-License-Identifier: GPL-3.0-or-later
// The program's desk over every catalogue: it opens the catalogue's screen as its button does,
// opens it at a hit, tells the pages its open screens hold unwritten, and names the book
// sections as the program shows them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "backups/folder_backup.h"
#include "forms/form_registry.h"
#include "records/catalogues.h"
#include "screens/conflict_copy_offer.h"
#include "screens/conflict_copy_window.h"
#include "shell/catalogue_desk.h"
#include "shell/intake_window.h"
#include "shell/section_chooser.h"
#include "tests/screens/page_screen_kinds.h"
#include "tests/support/fake_system.h"
#include "tests/support/qt_print.h"
#include "tests/support/record_texts.h"
#include "tests/support/section_name_record.h"
#include "tests/support/temp_data_dir.h"
#include "undo/backups_window.h"

namespace {

using screens::PageScreen;

// What the screen showed while it was up.
struct Seen {
  // Stays false when no screen came up; the other members then keep their defaults.
  bool shown = false;
  bool modal = false;
  int page = 0;
  QString marked;   // the marked box
  QString focused;  // the box with the focus
};

// Runs the same tests once for each screen type in EveryPageScreen. T supplies the screen class,
// the catalogue's kind and section, its file and the range of its boxes, and the tests compare
// what the desk does with these.
template <typename T>
class DeskOverEveryCatalogue : public ::testing::Test {
 protected:
  using Screen = typename T::Screen;

  void SetUp() override {
    // The chooser, which a book section opens over, would otherwise create its file.
    dir_.write("obor.dat", testing_support::SectionNameRecord("Beletrie"));
  }
  // Screens that are not modal stay open after a test and are unloaded here, while the desk they
  // were made from still exists.
  void TearDown() override {
    forms::Unload<Screen>();
    forms::Unload<shell::SectionChooser>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The catalogue of T among the desk's catalogues, and its place there.
  int indexOfCatalogue() const {
    const std::vector<records::CatalogueInfo> all = desk_.catalogues();
    // The kind alone is not enough, because the book sections share one kind and differ only in
    // the section number.
    for (size_t c = 0; c < all.size(); ++c)
      if (all[c].kind == T::kind && all[c].section == T::section) return int(c);
    // The function returns a value, so it cannot use ASSERT. The failure is recorded and the test
    // goes on with the first catalogue.
    ADD_FAILURE() << "no catalogue of " << T::window().toStdString();
    return 0;
  }

  // Runs `action`, looking at T's screen as soon as it is shown; a screen shown modally is closed
  // then, so that the action returns.
  Seen whileShown(const std::function<void()>& action) {
    // There are two ways to a result. A modal screen holds up the action, so the timer looks at it
    // and closes it. A screen that is not modal lets the action return and is looked at
    // afterwards, still open.
    Seen seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      Screen* screen = forms::Find<Screen>();
      // Once a screen has been seen, later ticks leave it alone, so a screen still on its way out
      // is not looked at twice.
      if (screen == nullptr || !screen->isShownModally() || seen.shown) return;
      seen = look(*screen);
      screen->close();
    });
    // Has to run before the action, since a modal screen does not give control back until it is
    // closed.
    poll.start(1);
    action();
    poll.stop();
    if (!seen.shown)
      if (Screen* screen = forms::Find<Screen>(); screen != nullptr && screen->isVisible())
        seen = look(*screen);
    return seen;
  }

  static Seen look(PageScreen& screen) {
    Seen seen{true, screen.isShownModally(), screen.currentPage(), {}, {}};
    for (int n = T::firstBox; n <= T::lastBox; ++n) {
      const QString name = QStringLiteral("Text%1").arg(n);
      if (screen.textBox(name).isMarked()) seen.marked = name;
      // Asks the screen for its own focused child, not the application for the focused widget, so
      // the answer does not depend on the screen being the active window.
      if (screen.focusWidget() == screen.textBox(name).widget()) seen.focused = name;
    }
    return seen;
  }

  // Book sections and lending are expected to open modally, the other kinds not.
  static constexpr bool kModal =
      T::kind == records::CatalogueKind::BookSection || T::kind == records::CatalogueKind::Lending;

  testing_support::FakeSystem system_;
  testing_support::TempDataDir dir_;
  shell::CatalogueDesk desk_{dir_.files()};
};
TYPED_TEST_SUITE(DeskOverEveryCatalogue, screens_test::EveryPageScreen, screens_test::WindowNames);

TYPED_TEST(DeskOverEveryCatalogue, OpensTheScreenAsItsButtonDoes) {
  // Opened without a hit, the screen has to start at page 1 with no box marked.
  const Seen seen =
      this->whileShown([this] { this->desk_.open(TypeParam::kind, TypeParam::section); });
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.modal, this->kModal);
  EXPECT_EQ(seen.page, 1);
  EXPECT_EQ(seen.marked, QString());
  if (TypeParam::kind == records::CatalogueKind::BookSection) {
    EXPECT_NE(forms::Find<shell::SectionChooser>(), nullptr) << "a section opens over the chooser";
  }
}

TYPED_TEST(DeskOverEveryCatalogue, ShowsAHitAtItsPageAndField) {
  const int c = this->indexOfCatalogue();
  const records::CatalogueInfo catalogue = this->desk_.catalogues()[size_t(c)];
  // Three blank pages, so that page 2 exists and is neither where a screen starts nor the end of
  // the file.
  this->dir_.write(TypeParam::file(), QByteArray(3 * catalogue.recordLength, ' '));
  // Fields are counted from 0 at the first box. With boxes 2 to 6, say, the last field would be 4
  // and Text6 the box to be marked.
  const int field = TypeParam::lastBox - TypeParam::firstBox;
  const Seen seen = this->whileShown([&] { this->desk_.showHit(catalogue, 2, field); });
  const QString box = QStringLiteral("Text%1").arg(TypeParam::lastBox);
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.modal, this->kModal);
  EXPECT_EQ(seen.page, 2);
  EXPECT_EQ(seen.marked, box);
  EXPECT_EQ(seen.focused, box);
}

TYPED_TEST(DeskOverEveryCatalogue, TellsThePageItsOpenScreenHoldsUnwritten) {
  const int c = this->indexOfCatalogue();
  EXPECT_EQ(this->desk_.loadedScreen(TypeParam::kind, TypeParam::section), nullptr);
  EXPECT_TRUE(this->desk_.unsavedPages(this->desk_.catalogues()).empty()) << "no screen open";

  // Shown without being modal even for kinds the desk opens modally, so that the test can go on
  // questioning the desk while the screen is up.
  auto& screen = forms::ShowModeless<typename TypeParam::Screen>(
      screens_test::MadeFrom<typename TypeParam::Screen>(this->desk_));
  EXPECT_EQ(this->desk_.loadedScreen(TypeParam::kind, TypeParam::section), &screen);
  EXPECT_TRUE(this->desk_.unsavedPages(this->desk_.catalogues()).empty()) << "nothing changed";

  // Changes the box but leaves the page where it is, so the change exists only in the open screen
  // and not yet in the file.
  screen.textBox(QStringLiteral("Text%1").arg(TypeParam::firstBox)).setText(QStringLiteral("Xyz"));
  const std::vector<records::ShownPage> pages = this->desk_.unsavedPages(this->desk_.catalogues());
  ASSERT_EQ(pages.size(), 1u);
  // The page is reported with the catalogue's place in the list that was passed in, which is why
  // the index is looked up first.
  EXPECT_EQ(pages[0].catalogue, c);
  EXPECT_EQ(pages[0].page, 1);
  EXPECT_TRUE(pages[0].record.contains("Xyz"));
  EXPECT_EQ(pages[0].record, screen.unsavedPage());

  // Closing writes the changed page, so the desk must then know neither a screen nor an unwritten
  // page.
  screen.close();
  EXPECT_EQ(this->desk_.loadedScreen(TypeParam::kind, TypeParam::section), nullptr);
  EXPECT_TRUE(this->desk_.unsavedPages(this->desk_.catalogues()).empty()) << "written and closed";
}

TYPED_TEST(DeskOverEveryCatalogue, NamesTheCatalogue) {
  const records::CatalogueInfo catalogue =
      this->desk_.catalogues()[size_t(this->indexOfCatalogue())];
  EXPECT_EQ(catalogue.fileName, TypeParam::file());
  // SetUp names only section 1 in obor.dat. Sections above 1 therefore fall back to "Obor" and
  // their number, and catalogues that are not sections take the name from their schema.
  if (TypeParam::section == 1) {
    EXPECT_EQ(catalogue.name, "Beletrie");
  } else if (TypeParam::section > 1) {
    EXPECT_EQ(catalogue.name, QStringLiteral("Obor%1").arg(TypeParam::section)) << "no name";
  } else {
    EXPECT_EQ(catalogue.name, QString::fromUtf8(TypeParam::schema().name));
  }
}

// The names come from the chooser's boxes while it is open, also when obor.dat says otherwise,
// and from obor.dat when it is not.
TEST(DeskSectionNames, FromTheChooserWhileItIsOpenElseFromTheFile) {
  testing_support::FakeSystem system;
  testing_support::TempDataDir dir;
  shell::CatalogueDesk desk(dir.files());
  // This desk reads the same folder but is of the plain kind, which knows nothing of the chooser.
  const screens::Desk bare(dir.files());
  dir.write("obor.dat", testing_support::SectionNameRecord("Beletrie") +
                            testing_support::SectionNameRecord("Poezie"));
  EXPECT_EQ(desk.sectionNames()[0], "Beletrie");
  EXPECT_EQ(desk.sectionNames()[1], "Poezie");
  EXPECT_EQ(desk.sectionNames()[2], "");

  auto& chooser = forms::ShowModeless<shell::SectionChooser>(desk);
  chooser.textBox("Text2").setText(QStringLiteral("Próza"));
  // The file now disagrees with the open chooser on section 1 and has no record at all for section
  // 2, so each answer below shows where it came from.
  dir.write("obor.dat", testing_support::SectionNameRecord("Jinak"));
  EXPECT_EQ(desk.sectionNames()[0], "Beletrie");
  EXPECT_EQ(desk.sectionNames()[1], QStringLiteral("Próza"));
  EXPECT_EQ(desk.catalogues()[1].name, QStringLiteral("Próza"));
  EXPECT_EQ(bare.sectionNames()[0], "Jinak") << "a desk told of no chooser reads the file";

  chooser.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // With the chooser gone the file is the only source. Section 2 is empty again, so closing did
  // not put "Próza" back into it.
  EXPECT_EQ(desk.sectionNames()[0], "Jinak");
  EXPECT_EQ(desk.sectionNames()[1], "");
}

// The windows that name a catalogue take a section's name from the desk: what the chooser holds,
// also a name not stored yet, and "Obor2" for a section without one.
TEST(DeskSectionNames, EveryWindowNamesASectionAsTheDeskDoes) {
  testing_support::FakeSystem system;
  testing_support::TempDataDir dir;
  shell::CatalogueDesk desk(dir.files());
  const QByteArray books = testing_support::BookPageWithAuthor(u"Čapek").bytes();
  dir.write("kniho1.dat", books);
  // The file name marks this as a conflict copy of kniho1.dat. Its author differs, so the two
  // versions are not the same and there is something to ask about.
  dir.write("kniho1.sync-conflict-20270103-101500-ABCDEF7.dat",
            testing_support::BookPageWithAuthor(u"Hašek").bytes());
  dir.write("obor.dat", testing_support::SectionNameRecord("Beletrie"));
  // The backup is made while obor.dat still says "Beletrie". Later the chooser says "Próza" and
  // the file "Jinak", so only a window that asks the desk can show "Próza".
  ASSERT_FALSE(backups::MakeBackup(dir.folder()).path.isEmpty());
  auto& chooser = forms::ShowModeless<shell::SectionChooser>(desk);
  chooser.textBox("Text1").setText(QStringLiteral("Próza"));
  dir.write("obor.dat", testing_support::SectionNameRecord("Jinak"));

  auto& intake = forms::ShowModeless<shell::IntakeWindow>(desk);
  const QStringList targets = intake.comboBox("Combo1").items();
  ASSERT_GE(targets.size(), 2);
  EXPECT_EQ(targets[0], QStringLiteral("Próza (kniho1.dat)")) << "Převzít";
  // Section 2 has no name in the chooser, so the number stands in for it.
  EXPECT_EQ(targets[1], QStringLiteral("Obor2 (Kniho2.dat)")) << "Převzít";
  intake.close();

  auto& backups = forms::ShowModeless<undo::BackupsWindow>(desk);
  const QTableWidget* list = backups.findChild<QTableWidget*>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rowCount(), 1);
  EXPECT_TRUE(list->item(0, 2)->text().startsWith(QStringLiteral("Próza 1")))
      << "Zálohy: " << list->item(0, 2)->text().toStdString();
  backups.close();

  QString announced;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    screens::ConflictCopyWindow* window = forms::Find<screens::ConflictCopyWindow>();
    // The timer may fire before the window is up or again after the answer. Waiting for a visible
    // window and an empty text makes sure that the button is pressed once.
    if (window == nullptr || !window->isVisible() || !announced.isEmpty()) return;
    announced = window->label("Label1").caption();
    window->button("Command7").click();  // later: everything stays
  });
  // Started before the offer, which shows its window and waits for an answer that only the timer
  // gives.
  driver.start(1);
  screens::OfferAllConflictCopies(desk);
  driver.stop();
  EXPECT_TRUE(announced.contains(QStringLiteral("katalogu „Próza“ (kniho1.dat)")))
      << "the window of conflict copies: " << announced.toStdString();
  // Putting the decision off must leave the catalogue byte for byte as it was.
  EXPECT_EQ(dir.read("kniho1.dat"), books);

  chooser.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
