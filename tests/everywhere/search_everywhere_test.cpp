// SPDX-License-Identifier: GPL-3.0-or-later
// The window that searches every catalogue: typing, the results, their count, a file that
// cannot be read, an empty folder, a changed page on screen, a keystroke during a search.
#include "everywhere/search_everywhere.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <cerrno>
#include <map>

#include "everywhere/results_model.h"
#include "forms/form_registry.h"
#include "records/file_status.h"
#include "records/record_types.h"
#include "records/section_names_file.h"
#include "screens/book_section.h"
#include "shell/catalogue_desk.h"
#include "shell/main_window.h"
#include "shell/section_chooser.h"
#include "tests/everywhere/search_window.h"
#include "tests/support/fake_system.h"
#include "tests/support/focus_speech_probe.h"
#include "tests/support/main_menu_bar.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/typing.h"

namespace {

using testing_support::TypeInto;

using everywhere::ResultsModel;
using everywhere::SearchEverywhere;

// Builds the bytes of one book page. Each entry names its row counting from 1 and gives that row's
// five cells, and SetCell counts rows from 0, hence the "row - 1". Rows without an entry stay as a
// new page has them, so joining two results with "+" gives a two-page file.
QByteArray BookPage(std::initializer_list<std::pair<int, std::array<const char*, 5>>> rows) {
  records::BookPage page;
  for (const auto& [row, cells] : rows)
    for (int c = 0; c < 5; ++c)
      testing_support::SetCell(page, row - 1, c, QString::fromUtf8(cells[size_t(c)]));
  return page.bytes();
}

// The author of an audio cassette is shown with the blanks that fill its field.
const std::string kGott = "Audiokazety 1 Autor: Karel Gott" + std::string(12, ' ');

// The fixture gives each test a folder with a named book section of two pages and one audio
// cassette, and a desk that works on it. TearDown compares the folder with before_, so a test that
// adds a file must take the snapshot again before it searches.
class VsudeTest : public testing::Test {
 protected:
  testing_support::FakeSystem system_;

  void SetUp() override {
    records::SectionNamesFile names(dir_.folder());
    ASSERT_TRUE(names.writeName(1, u"Beletrie").ok());
    names.close();
    // The hits sit on page 1, row 1 and page 2, row 3, so a mix-up of page and row, or a count
    // from the wrong start, shows in the expected "1/1" and "2/3".
    dir_.write("kniho1.dat",
               BookPage({{1, {"1", "A-1", "1936", "Čapek Karel", "Válka s mloky"}}}) +
                   BookPage({{3, {"7", "C", "1920", "Josef Čapek", "Stín kapradiny"}}}));
    records::AudioRecord audio;
    audio.setField(0, u"Karel Gott");
    // This track holds "Čapkovy", which is close to the searched name but no match, and then a
    // plain "capek". It tells a search typed with accents from one typed without.
    audio.setField(testing_support::TrackField(3), u"Písně Čapkovy, capek");
    dir_.write("Audio.dat", audio.bytes());
    // Taken last, once every file of the fixture is written.
    before_ = dir_.snapshot();
  }

  // The windows go first, while the desk and the folder still exist, and the deferred deletes are
  // run by hand because no event loop does it here. The comparison comes after that, so it also
  // covers what a window writes while closing.
  void TearDown() override {
    forms::Unload<SearchEverywhere>();
    forms::Unload<shell::MainWindow>();
    forms::Unload<shell::SectionChooser>();
    forms::Unload<screens::Obor<1>>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No search writes, creates or removes a file.
    EXPECT_EQ(dir_.snapshot(), before_);
  }

  SearchEverywhere& open() {
    SearchEverywhere& window = forms::ShowModeless<SearchEverywhere>(desk_);
    // Focus belongs to the active window, so the focus checks and the key presses of the tests
    // depend on this.
    QApplication::setActiveWindow(&window);
    return window;
  }

  // Types the text into the emptied box and waits until its search has finished.
  void search(SearchEverywhere& window, const QString& text) {
    window.textBox("Text1").setText(QString());
    TypeInto(window.textBox("Text1").widget(), text);
    // The caption must also be non-empty: StillSearching knows only two wordings and answers false
    // for an empty count line, which would end the wait before the search has reported anything.
    QTRY_VERIFY_WITH_TIMEOUT(
        !everywhere_testing::StillSearching(window) && !window.label("Label2").caption().isEmpty(),
        10000);
  }

  // The rows as "catalogue page/row column: text".
  static std::vector<std::string> Rows(const SearchEverywhere& window) {
    const QAbstractItemModel& model = everywhere_testing::RowsOf(window);
    std::vector<std::string> rows;
    for (int r = 0; r < model.rowCount(); ++r) {
      auto cell = [&](int c) { return model.index(r, c).data().toString(); };
      QString row = cell(ResultsModel::Catalogue) + u' ' + cell(ResultsModel::Page);
      // A hit outside the numbered rows has an empty Row cell and gets no slash: "Audiokazety 1
      // Autor: ..." against "Beletrie 2/3 Autor: ...".
      if (!cell(ResultsModel::Row).isEmpty()) row += u'/' + cell(ResultsModel::Row);
      rows.push_back(
          (row + u' ' + cell(ResultsModel::Field) + QStringLiteral(": ") + cell(ResultsModel::Text))
              .toStdString());
    }
    return rows;
  }

  // dir_ must stay declared before desk_, which is initialised from dir_.files(); members are
  // built in this order and destroyed in the reverse one.
  testing_support::TempDataDir dir_;
  shell::CatalogueDesk desk_{dir_.files()};
  std::map<QString, QByteArray> before_;
};

TEST_F(VsudeTest, ResultsAndTheirCountFollowTheTyping) {
  SearchEverywhere& window = open();
  search(window, QStringLiteral("čapek"));
  // An accent that is typed must match: the cassette's plain "capek" is not a hit for "čapek".
  // Typed without the accent, as in the next search, the word finds both spellings.
  EXPECT_EQ(Rows(window), (std::vector<std::string>{"Beletrie 1/1 Autor: Čapek Karel",
                                                    "Beletrie 2/3 Autor: Josef Čapek"}));
  EXPECT_EQ(window.label("Label2").caption(), QStringLiteral("Nalezeno 2 v 1 katalogu"));

  search(window, QStringLiteral("capek"));
  EXPECT_EQ(Rows(window), (std::vector<std::string>{
                              "Beletrie 1/1 Autor: Čapek Karel", "Beletrie 2/3 Autor: Josef Čapek",
                              "Audiokazety 1/3 Strana A: Písně Čapkovy, capek"}));
  EXPECT_EQ(window.label("Label2").caption(), QStringLiteral("Nalezeno 3 v 2 katalozích"));
  // The mark is a point whose x is where the match starts and whose y is its length. "Písně
  // Čapkovy, " takes 15 characters and "capek" 5, which gives (15, 5); "Čapkovy" is passed over
  // because its fifth letter differs.
  const QPoint mark = everywhere_testing::RowsOf(window)
                          .index(2, ResultsModel::Text)
                          .data(ResultsModel::kMarkRole)
                          .toPoint();
  EXPECT_EQ(mark, QPoint(15, 5));
  EXPECT_FALSE(window.label("Label3").widget()->isVisible());

  search(window, QStringLiteral("x"));
  EXPECT_TRUE(Rows(window).empty());
  EXPECT_EQ(window.label("Label2").caption(), QStringLiteral("Nic nenalezeno."));
}

TEST_F(VsudeTest, MainWindowOpensItFromItsMenuAndByCtrlF) {
  // The register, which the main window loads, would otherwise create its file.
  dir_.write("Pujc.dat", {});
  // Pujc.dat is new since SetUp, so TearDown would report it against the old snapshot.
  before_ = dir_.snapshot();
  shell::MainWindow& main = forms::Load<shell::MainWindow>(desk_);
  QApplication::setActiveWindow(&main);
  testing_support::ExpectMainMenuBar(main);

  main.menuItem("miVsu").click();
  SearchEverywhere* window = forms::Find<SearchEverywhere>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isShownModally());
  main.menuItem("miVsu").click();
  EXPECT_EQ(forms::Find<SearchEverywhere>(), window);  // one instance, brought forward

  // The first window has to be really gone, deferred delete included, so that the one found below
  // can only come from Ctrl+F. The main window is then made active again, as a shortcut needs.
  window->unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::setActiveWindow(&main);
  QTest::keyClick(&main, Qt::Key_F, Qt::ControlModifier);
  ASSERT_NE(forms::Find<SearchEverywhere>(), nullptr);
  EXPECT_TRUE(forms::Find<SearchEverywhere>()->isVisible());
}

TEST_F(VsudeTest, FileThatCannotBeReadIsNamedAndAnEmptyFolderSaysSo) {
  // A folder under the file's name makes reading fail with EISDIR whatever rights the user running
  // the test has.
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("CD.dat")));
  before_ = dir_.snapshot();
  SearchEverywhere& window = open();
  search(window, QStringLiteral("gott"));
  // The unreadable catalogue does not stop the others: the hit in the cassette is still listed.
  EXPECT_EQ(Rows(window), std::vector<std::string>{kGott});
  EXPECT_TRUE(window.label("Label3").widget()->isVisible());
  EXPECT_TRUE(window.label("Label3").caption().contains(
      QStringLiteral("„CD.dat“ (%1)").arg(records::FileStatus::Reason(EISDIR))))
      << window.label("Label3").caption().toStdString();

  testing_support::TempDataDir empty;
  const shell::CatalogueDesk emptyDesk(empty.files());
  // The window on the full folder is closed and deleted first, so that the next ShowModeless
  // builds one on emptyDesk.
  window.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  SearchEverywhere& inEmpty = forms::ShowModeless<SearchEverywhere>(emptyDesk);
  search(inEmpty, QStringLiteral("a"));
  EXPECT_TRUE(Rows(inEmpty).empty());
  EXPECT_TRUE(inEmpty.label("Label3").caption().contains(QStringLiteral("neobsahuje")));
  EXPECT_TRUE(QDir(empty.path()).entryList(QDir::Files).isEmpty());
  // Closed here because emptyDesk and its folder end with this test's body, before TearDown
  // unloads the windows.
  inEmpty.close();
}

TEST_F(VsudeTest, ChangedPageOnAScreenIsSearchedAsTheScreenShowsIt) {
  // The edit exists only on the screen, while the file still says "Čapek Karel". "neruda" must
  // therefore be found on the page, and "karel" below must find the cassette alone.
  auto& section = forms::Load<screens::Obor<1>>(desk_);
  section.textBox("Text5").setText(QStringLiteral("Jan Neruda"));
  SearchEverywhere& window = open();
  search(window, QStringLiteral("neruda"));
  EXPECT_EQ(Rows(window), std::vector<std::string>{"Beletrie 1/1 Autor: Jan Neruda"});
  search(window, QStringLiteral("karel"));
  EXPECT_EQ(Rows(window), std::vector<std::string>{kGott});
  // Back as the file holds it, so that closing the screen writes the same bytes.
  section.textBox("Text5").setText(QStringLiteral("Čapek Karel"));
}

TEST_F(VsudeTest, KeystrokeCancelsTheRunningSearch) {
  records::NotesPage note;
  // The match stands behind 2000 dots on each of 20000 pages, so the search has much to read and
  // is still running when its first rows arrive.
  note.setField(0, QString(2000, u'.') + QStringLiteral("Hus"));
  QByteArray notes;
  for (int p = 0; p < 20000; ++p) notes += note.bytes();
  dir_.write("zapis.dat", notes);
  before_ = dir_.snapshot();

  SearchEverywhere& window = open();
  system_.setCores(1);
  TypeInto(window.textBox("Text1").widget(), QStringLiteral("hus"));
  QTRY_VERIFY_WITH_TIMEOUT(everywhere_testing::RowsOf(window).rowCount() > 0, 10000);
  // Guards the premise: had the search already finished, the keystroke below would cancel nothing
  // and the test would prove nothing.
  ASSERT_TRUE(everywhere_testing::StillSearching(window));
  // The box is not emptied first, so the text becomes "husx", which no page contains.
  TypeInto(window.textBox("Text1").widget(), QStringLiteral("x"));
  // Checked without waiting: the old rows go with the keystroke itself, not when the new search
  // ends.
  EXPECT_EQ(everywhere_testing::RowsOf(window).rowCount(), 0);
  QTRY_VERIFY_WITH_TIMEOUT(
      !everywhere_testing::StillSearching(window) && !window.label("Label2").caption().isEmpty(),
      10000);
  QTest::qWait(50);  // rows of the cancelled search would have arrived by now
  EXPECT_EQ(everywhere_testing::RowsOf(window).rowCount(), 0);
  EXPECT_EQ(window.label("Label2").caption(), QStringLiteral("Nic nenalezeno."));
}

}  // namespace

namespace {

// Without sight: the box and the list are named, the count is said with the search text, the
// keys lead out of the list, and each cell is read with its column's name.
TEST_F(VsudeTest, ListIsNoKeyboardTrapAndSpeaksItsCountAndColumns) {
  SearchEverywhere& window = open();
  QWidget* box = window.textBox("Text1").widget();
  QTableView& list = everywhere_testing::ListOf(window);
  EXPECT_EQ(box->accessibleName(), "Hledaný text");
  EXPECT_EQ(list.accessibleName(), "Nalezené záznamy");

  search(window, QStringLiteral("čapek"));
  // The count is attached to the box, where the user is typing, and the list carries the same
  // words as its description.
  EXPECT_EQ(forms::FocusSpeechProbe::speaker(window.speech()), box);
  EXPECT_EQ(forms::FocusSpeechProbe::pending(window.speech()), "Nalezeno 2 v 1 katalogu");
  EXPECT_EQ(list.accessibleDescription(), "Nalezeno 2 v 1 katalogu");

  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&list);
  // Row 1 is the second hit, Josef Čapek. Its cells are read as "column: value", so a listener
  // knows the column without seeing the header.
  QAccessibleInterface* cell = table->tableInterface()->cellAt(1, ResultsModel::Catalogue);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text(QAccessible::Name), "Katalog: Beletrie");
  EXPECT_EQ(table->tableInterface()->cellAt(1, ResultsModel::Text)->text(QAccessible::Name),
            "Text: Josef Čapek");

  // Tab goes from the box into the list and on out of it, Shift+Tab back; Escape and Ctrl+F
  // return to the box.
  list.setCurrentIndex(list.model()->index(0, 0));
  // Each key is meant to take the focus out of the list, so the list is given it again before the
  // next key is tried.
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_Tab);
  EXPECT_FALSE(list.hasFocus()) << "Tab";
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(box->hasFocus()) << "Shift+Tab";
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_Escape);
  EXPECT_TRUE(box->hasFocus()) << "Escape";
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(box->hasFocus()) << "Ctrl+F";

  // A new keystroke takes the count back until its own search has one.
  TypeInto(box, QStringLiteral("x"));
  // Read straight after the keystroke, before the new search can report; otherwise the count for
  // "čapek" could be spoken for a text that is no longer in the box.
  EXPECT_EQ(forms::FocusSpeechProbe::pending(window.speech()), QString());
}

}  // namespace
