// SPDX-License-Identifier: GPL-3.0-or-later
// The chooser's obor.dat and the instructions' napo.dat changed under their open windows: a
// file renamed over the name is followed, what was not edited is shown as the file holds it
// once the window is active again, and a write over a change made elsewhere asks which version
// stays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "forms/form_registry.h"
#include "shell/catalogue_desk.h"
#include "shell/instructions_window.h"
#include "shell/main_window.h"
#include "shell/section_chooser.h"
#include "tests/support/fake_system.h"
#include "tests/support/message_boxes.h"
#include "tests/support/section_name_record.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/typing.h"

namespace {

using testing_support::SectionNameRecord;

// Holds a data folder, a desk over it and the recorded message boxes. The order of the members
// matters: the desk is built from the folder's files, so dir_ stands before desk_, and TearDown
// unloads the windows while the desk they were given still exists.
class ChangedElsewhere : public ::testing::Test {
 protected:
  testing_support::FakeSystem system_;

  // Widgets handed to deleteLater() normally go when an event loop runs. None runs here, so the
  // deferred deletions are carried out by hand before the fixture's members are destroyed.
  void TearDown() override {
    forms::Unload<shell::SectionChooser>();
    forms::Unload<shell::InstructionsWindow>();
    forms::Unload<shell::MainWindow>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The rename puts a different file under the name. A handle opened earlier still refers to the
  // old file, so the program notices the new one only by going back to the name. dir_.write()
  // alone changes the file in place instead.
  void replace(const QString& name, const QByteArray& bytes) {
    dir_.write(name + ".tmp", bytes);
    ASSERT_EQ(std::rename(QFile::encodeName(dir_.filePath(name + ".tmp")).constData(),
                          QFile::encodeName(dir_.filePath(name)).constData()),
              0);
  }
  // The window is made inactive first, because making an already active window active would be no
  // change and would trigger nothing.
  static void ActivateAgain(QWidget& window) {
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
  }

  testing_support::TempDataDir dir_;
  shell::CatalogueDesk desk_{dir_.files()};
  testing_support::MessageBoxes boxes_;
};

TEST_F(ChangedElsewhere, ChooserFollowsObor) {
  const QString obor = QStringLiteral("obor.dat");
  dir_.write(obor, SectionNameRecord("Beletrie") + SectionNameRecord("Poezie") +
                       SectionNameRecord("Cestopisy"));
  shell::SectionChooser& chooser = forms::ShowModeless<shell::SectionChooser>(desk_);
  // The literal is split after \x9A, the letter š in code page 1250. A hex escape takes every hex
  // digit that follows, and the "e" would be read as one more.
  replace(obor, SectionNameRecord("Beletrie") +
                    SectionNameRecord("Ver\x9A"
                                      "e") +
                    SectionNameRecord("Cestopisy"));
  ActivateAgain(chooser);
  EXPECT_EQ(chooser.sectionName(2), QStringLiteral("Verše"));
  // The typed sign lands in front of the name, giving "!Beletrie". Had it gone to the file that
  // was renamed over, reading obor.dat by name would not show it.
  testing_support::TypeInto(chooser.textBox("Text1").widget(), QStringLiteral("!"));
  EXPECT_EQ(dir_.read(obor), SectionNameRecord("!Beletrie") +
                                 SectionNameRecord("Ver\x9A"
                                                   "e") +
                                 SectionNameRecord("Cestopisy"))
      << "written into the file now under the name";

  // Changed in place while the user types into the same name: asked, the other version taken.
  dir_.write(obor, SectionNameRecord("!Beletrie") +
                       SectionNameRecord("Ver\x9A"
                                         "e") +
                       SectionNameRecord("Cesty"));
  // The answer is set beforehand because the question comes up during the typing. The box would
  // hold "?Cestopisy" while the file says "Cesty"; taking the other version drops the typed sign
  // as well and leaves the file as it is.
  boxes_.keepVersion(forms::kTakeTheirsButton);
  testing_support::TypeInto(chooser.textBox("Text3").widget(), QStringLiteral("?"));
  ASSERT_EQ(boxes_.texts().size(), 1);
  EXPECT_TRUE(boxes_.texts()[0].startsWith(
      QStringLiteral("V souboru „obor.dat“ mezitím jiný program nebo jiný počítač změnil název "
                     "oddílu 3, a vaše úprava ještě není zapsaná.")))
      << boxes_.texts()[0].toStdString();
  EXPECT_EQ(chooser.sectionName(3), QStringLiteral("Cesty"));
  EXPECT_EQ(dir_.read(obor), SectionNameRecord("!Beletrie") +
                                 SectionNameRecord("Ver\x9A"
                                                   "e") +
                                 SectionNameRecord("Cesty"));
}

TEST_F(ChangedElsewhere, InstructionsFollowNapo) {
  const QString napo = QStringLiteral("napo.dat");
  dir_.write(napo, "\"Star\xE9\"\r\n");
  shell::MainWindow& main = forms::Load<shell::MainWindow>(desk_);
  std::function<void()> step;
  QTimer poll;
  // The instructions window is modal, so the click on the menu item below does not return until it
  // is closed. The steps therefore run from a timer inside the window's own event loop.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* window = forms::Find<shell::InstructionsWindow>();
    if (window == nullptr || QApplication::activeModalWidget() != window) return;
    // Stopped before the first step, so that the steps run once only.
    poll.stop();
    forms::TextBox& box = window->textBox("Text1");
    replace(napo, "\"Nov\xE9\"\r\n");
    ActivateAgain(*window);
    EXPECT_EQ(box.text(), QStringLiteral("Nové")) << "not edited: shown as the file holds it";
    testing_support::TypeInto(box.widget(), QStringLiteral("Moje "));
    // The window is not activated again after this change, so the box still holds the edited "Moje
    // Nové" when Command2 is clicked, and the two versions meet there.
    dir_.write(napo, "\"Jejich\"\r\n");
    window->button("Command2").click();  // both kept, as the question offers first
    // The other version comes first, then an empty line, then the user's own text.
    EXPECT_EQ(box.text(), QStringLiteral("Jejich\r\n\r\nMoje Nové"));
    window->close();
  });
  poll.start(0);
  main.menuItem("miIns").click();
  ASSERT_EQ(boxes_.texts().size(), 1);
  EXPECT_TRUE(boxes_.texts()[0].startsWith(
      QStringLiteral("V souboru „napo.dat“ mezitím jiný program nebo jiný počítač změnil text "
                     "instrukcí")));
  // The whole text is one quoted value: the line breaks between the two versions lie inside the
  // quotes, and only the last one ends the line. The letter é is the single byte E9.
  EXPECT_EQ(dir_.read(napo), QByteArray("\"Jejich\r\n\r\nMoje Nov\xE9\"\r\n"));
}

}  // namespace
