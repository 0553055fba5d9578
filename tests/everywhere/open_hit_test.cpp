// SPDX-License-Identifier: GPL-3.0-or-later
// A hit opened from the list lands on its screen, at its page, with its box marked and the
// focus in it, on every kind of screen; a screen that cannot write its changed page stays on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "everywhere/results_model.h"
#include "everywhere/search_everywhere.h"
#include "forms/form_registry.h"
#include "records/codepage.h"
#include "records/record_types.h"
#include "records/section_names_file.h"
#include "screens/page_screen.h"
#include "screens/video.h"
#include "shell/catalogue_desk.h"
#include "shell/main_window.h"
#include "shell/section_chooser.h"
#include "tests/everywhere/search_window.h"
#include "tests/screens/page_screen_probe.h"
#include "tests/support/fake_system.h"
#include "tests/support/file_limits.h"
#include "tests/support/message_boxes.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/typing.h"

namespace {

using everywhere::SearchEverywhere;

// A record of type R with the given fields set; `pages` blank records before it.
template <typename R>
QByteArray File(int blankBefore, std::initializer_list<std::pair<int, const char*>> fields) {
  R blank;
  QByteArray bytes;
  for (int p = 0; p < blankBefore; ++p) bytes += blank.bytes();
  R record;
  for (const auto& [k, text] : fields) record.setField(k, QString::fromUtf8(text));
  return bytes + record.bytes();
}

screens::PageScreen* ScreenNamed(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* screen = qobject_cast<screens::PageScreen*>(widget);
    if (screen != nullptr && screen->formName() == name && !screen->isUnloading()) return screen;
  }
  return nullptr;
}

// What the screen shows once the hit is opened.
struct Landing {
  int page = 0;
  QString marked;   // the marked box
  QString focused;  // the box with the focus
  bool modal = false;
};

Landing LandingOn(screens::PageScreen& screen) {
  Landing seen{screen.currentPage(), {}, {}, screen.isShownModally()};
  for (int n = 1; n <= 60; ++n) {
    const QString name = QStringLiteral("Text%1").arg(n);
    if (screen.findChild<QWidget*>(name) == nullptr) continue;
    if (screen.textBox(name).isMarked()) seen.marked = name;
    if (screen.focusWidget() == screen.textBox(name).widget()) seen.focused = name;
  }
  return seen;
}

class OpenHitTest : public testing::Test {
 protected:
  testing_support::FakeSystem system_;

  void TearDown() override {
    forms::Unload<SearchEverywhere>();
    forms::Unload<shell::MainWindow>();
    forms::Unload<shell::SectionChooser>();
    for (const char* name : {"Obor1", "Video", "Audio", "CD", "Disk", "Zapis", "Pujc"})
      if (screens::PageScreen* screen = ScreenNamed(QString::fromLatin1(name))) screen->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Searches for the text in Hledej všude, opened from the main window's menu, and opens the
  // first row with Enter; the screen named `window` is looked at once it shows the hit (and
  // closed when it shows it modally).
  Landing openFirstHit(shell::CatalogueDesk& desk, const QString& text, const QString& window) {
    forms::Load<shell::MainWindow>(desk).menuItem("miVsu").click();
    SearchEverywhere& search = *forms::Find<SearchEverywhere>();
    search.textBox("Text1").setText(QString());
    testing_support::TypeInto(search.textBox("Text1").widget(), text);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return !everywhere_testing::StillSearching(search) &&
                 everywhere_testing::RowsOf(search).rowCount() > 0;
        },
        10000));
    Landing seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      screens::PageScreen* screen = ScreenNamed(window);
      if (screen == nullptr || !screen->isShownModally()) return;
      seen = LandingOn(*screen);
      screen->close();
    });
    poll.start(1);
    everywhere_testing::ListOf(search).setCurrentIndex(
        everywhere_testing::ListOf(search).model()->index(0, 0));
    QTest::keyClick(&everywhere_testing::ListOf(search), Qt::Key_Return);
    poll.stop();
    if (seen.page == 0)
      if (screens::PageScreen* screen = ScreenNamed(window)) seen = LandingOn(*screen);
    return seen;
  }
};

TEST_F(OpenHitTest, EveryKindOfScreenShowsThePageWithTheBoxMarked) {
  using namespace records;
  struct Case {
    const char* file;
    QByteArray bytes;
    const char* window;
    int page;
    const char* box;
    bool modal;
  };
  const Case cases[] = {
      {"kniho1.dat", File<BookPage>(1, {{5 * 2 + 3, "Hvězdy"}}), "Obor1", 2, "Text15", true},
      {"Video.dat", File<VideoPage>(1, {{5 * 1 + 4, "sci-fi, Hvězdy"}}), "Video", 2, "Text11",
       false},
      {"Audio.dat", File<AudioRecord>(0, {{testing_support::TrackField(15), "Hvězdy"}}), "Audio", 1,
       "Text17", false},
      {"CD.dat", File<CdRecord>(1, {{CdRecord::RecordingType, "Hvězdy"}}), "CD", 2, "Text2", false},
      {"Disk.dat", File<DiskPage>(0, {{3 * 2 + 2, "Hvězdy"}}), "Disk", 1, "Text10", false},
      {"zapis.dat", File<NotesPage>(2, {{0, "Hvězdy nad námi"}}), "Zapis", 3, "Text1", false},
      {"Pujc.dat", File<LoanRecord>(1, {{LoanRecord::titleField(4), "Hvězdy"}}), "Pujc", 2, "Text7",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    testing_support::TempDataDir dir;
    dir.write(QString::fromLatin1(c.file), c.bytes);
    // The chooser, which a book section opens over, and the register, which the main window
    // loads, would otherwise create their files.
    ASSERT_TRUE(records::SectionNamesFile(dir.folder()).writeName(1, u"Beletrie").ok());
    if (!QFile::exists(dir.filePath("Pujc.dat"))) dir.write("Pujc.dat", {});
    const auto before = dir.snapshot();
    shell::CatalogueDesk desk(dir.files());
    const Landing seen =
        openFirstHit(desk, QStringLiteral("hvezdy"), QString::fromLatin1(c.window));
    EXPECT_EQ(seen.page, c.page);
    EXPECT_EQ(seen.marked, QString::fromLatin1(c.box));
    EXPECT_EQ(seen.focused, QString::fromLatin1(c.box));
    EXPECT_EQ(seen.modal, c.modal);
    // A book section opens over the chooser, as from the chooser's button.
    if (c.file == std::string("kniho1.dat")) {
      EXPECT_NE(forms::Find<shell::SectionChooser>(), nullptr);
    }
    TearDown();
    SetUp();
    EXPECT_EQ(dir.snapshot(), before);
  }
}

TEST_F(OpenHitTest, OpenScreenWritesItsChangedPageFirstAndStaysWhenThatFails) {
  testing_support::TempDataDir dir;
  dir.write("Video.dat", File<records::VideoPage>(1, {{3, "Hvězdy"}}));
  shell::CatalogueDesk desk(dir.files());
  forms::ShowModeless<screens::Video>(dir.files());
  screens::PageScreen& video = *ScreenNamed(QStringLiteral("Video"));
  video.textBox("Text5").setText(QStringLiteral("Změněno"));

  // The changed page is written, then the hit's page is shown.
  Landing seen = openFirstHit(desk, QStringLiteral("hvezdy"), QStringLiteral("Video"));
  EXPECT_EQ(seen.page, 2);
  EXPECT_EQ(seen.marked, QStringLiteral("Text5"));
  EXPECT_EQ(dir.read("Video.dat").mid(14, 7), records::EncodeText(u"Změněno"));

  // A new page that cannot be written: the move is refused with the file's message and the
  // edit stays on screen.
  video.menuItem("miPri").click();
  video.textBox("Text5").setText(QStringLiteral("Nový"));
  testing_support::MessageBoxes boxes;
  testing_support::FileSizeLimit limit(dir.size("Video.dat"));
  EXPECT_TRUE(limit.isSet());
  seen = openFirstHit(desk, QStringLiteral("hvezdy"), QStringLiteral("Video"));
  EXPECT_EQ(seen.page, 3);
  EXPECT_EQ(seen.marked, QString());
  EXPECT_EQ(video.textBox("Text5").text(), QStringLiteral("Nový"));
  EXPECT_TRUE(screens::PageScreenProbe::pageChanged(video));
  EXPECT_EQ(boxes.texts().size(), 1);
  EXPECT_TRUE(boxes.texts().value(0).contains(QStringLiteral("Video.dat")));
  EXPECT_EQ(dir.size("Video.dat"), 2 * 720);
  // Closed while its folder is still there, with the limit gone: the new page is written.
  limit.lift();
  EXPECT_TRUE(video.unload());
  EXPECT_EQ(dir.size("Video.dat"), 3 * 720);
  // The other windows work on the folder's files too: they close before it goes.
  TearDown();
}

}  // namespace
