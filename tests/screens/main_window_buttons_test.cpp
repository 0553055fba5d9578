// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's buttons 2 to 5 open the video, audio, CD and diskette screens without
// blocking, each at most once, and each on its catalogue's one record file.
#include "lending/notebook.h"
#include "screens/audio.h"
#include "screens/cd.h"
#include "screens/disk.h"
#include "screens/video.h"
#include "shell/catalogue_desk.h"
#include "shell/main_window.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/fake_system.h"

namespace screens_test {
namespace {

class MainWindowButtons : public ::testing::Test {
 protected:
  // Declared first, so it is built before the desk and destroyed after it.
  testing_support::FakeSystem system_;

  void SetUp() override { main_ = &forms::ShowModeless<shell::MainWindow>(desk_); }
  // Unloads the main window and runs the deferred deletions while the desk it was made with still
  // exists; the members are destroyed only after TearDown.
  void TearDown() override {
    forms::Unload<shell::MainWindow>();
    FlushDeletes();
  }
  template <typename Screen>
  void opensOnce(const char* button) {
    main_->button(QString::fromLatin1(button)).click();
    Screen* first = forms::Find<Screen>();
    ASSERT_NE(first, nullptr) << button;
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isShownModally()) << "the main window stays usable";
    // The second press has to find the very window of the first, so the pointers are compared and
    // not just the type.
    main_->button(QString::fromLatin1(button)).click();
    EXPECT_EQ(forms::Find<Screen>(), first) << "asking again brings the same window forward";
  }
  // The screen that the button opens has the folder's record file of its catalogue open, and
  // closes it when it closes.
  template <typename Screen>
  void worksOn(const char* button, records::RecordFile& file) {
    SCOPED_TRACE(button);
    main_->button(QString::fromLatin1(button)).click();
    Screen* screen = forms::Find<Screen>();
    ASSERT_NE(screen, nullptr);
    // Compares addresses: a second RecordFile object on the same path would fail here.
    EXPECT_EQ(&screen->file(), &file);
    EXPECT_TRUE(file.isOpen());
    screen->close();
    // Pending deletions of the closed screen run before the file is checked, so that nothing of
    // the screen is left to hold it open.
    FlushDeletes();
    EXPECT_FALSE(file.isOpen());
  }

  // The order of these members matters: desk_ is built from dir_.files(), so the folder has to
  // come first and go last.
  testing_support::TempDataDir dir_;
  shell::CatalogueDesk desk_{dir_.files()};
  shell::MainWindow* main_ = nullptr;
};

// The four screens are open together when the main window closes, which shows that their lifetime
// does not hang on it.
TEST_F(MainWindowButtons, OpenEachCatalogueOnceAndLeaveItOpenWhenTheMainWindowCloses) {
  opensOnce<screens::Video>("Command2");
  opensOnce<screens::Audio>("Command3");
  opensOnce<screens::CD>("Command4");
  opensOnce<screens::Disk>("Command5");
  main_->close();
  FlushDeletes();
  ASSERT_NE(forms::Find<screens::Video>(), nullptr) << "screens opened without blocking stay";
  EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("CD.dat"))));
  // The element type is spelled out because the four finds return different pointer types, from
  // which no common list type could be deduced. All four are looked up before the first one
  // closes.
  for (forms::Form* screen : std::initializer_list<forms::Form*>{
           forms::Find<screens::Video>(), forms::Find<screens::Audio>(), forms::Find<screens::CD>(),
           forms::Find<screens::Disk>()})
    screen->close();
  FlushDeletes();
}

TEST_F(MainWindowButtons, EachScreenWorksOnItsCataloguesOneRecordFile) {
  records::CatalogueFiles& files = dir_.files();
  worksOn<screens::Video>("Command2", files.video());
  worksOn<screens::Audio>("Command3", files.audio());
  worksOn<screens::CD>("Command4", files.cds());
  worksOn<screens::Disk>("Command5", files.disks());
  // The notebook is covered only here; the test above keeps to the four catalogue screens.
  worksOn<lending::Notebook>("Command6", files.notes());
}

}  // namespace
}  // namespace screens_test
