// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's writes with the n-th file call failing, for every n and every fault: the chooser's
// name and the instructions' store. The user is told in Czech, the typing stays in its box, the
// file keeps its bytes, and the next try writes it whole.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <cerrno>

#include "forms/form_registry.h"
#include "shell/catalogue_desk.h"
#include "shell/instructions_window.h"
#include "shell/section_chooser.h"
#include "tests/support/call_faults.h"
#include "tests/support/message_boxes.h"
#include "tests/support/section_name_record.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/typing.h"

namespace {

using shell::SectionChooser;
using testing_support::Fault;
using testing_support::SectionNameRecord;

// Each test sweeps one fault over the file calls of a single user action: a keystroke in the
// chooser, or the click that stores the instructions. Every pass of the loop sets up its own
// folder and window, runs only that action inside CallSweep::strike, and judges the outcome from
// the message boxes collected and the bytes on disk. A box marks the pass as failed; a further
// keystroke or click, with the fault lifted, must then write everything. The sweep ends after a
// pass that the fault did not reach.
class ChooserWriteFault : public ::testing::TestWithParam<Fault> {};

TEST_P(ChooserWriteFault, TypingIsKeptTheFileStaysAndTheNextKeystrokeWritesTheName) {
  const Fault& fault = GetParam();
  // The file holds one byte per letter: \xF3 is the ó that the chooser shows. The escape stops
  // there because z is not a hex digit; a letter from a to f in its place would be read as part of
  // it.
  const QByteArray before = SectionNameRecord("Beletrie") + SectionNameRecord("Pr\xF3za");
  testing_support::CallSweep sweep(fault);
  while (sweep.next()) {
    testing_support::TempDataDir dir;
    shell::CatalogueDesk desk(dir.files());
    dir.write("obor.dat", before);
    testing_support::MessageBoxes boxes;
    SectionChooser& chooser = forms::ShowModeless<SectionChooser>(desk);
    QWidget* box = chooser.textBox("Text2").widget();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);

    // Only this keystroke runs under the fault, so the calls made while loading the window are not
    // counted.
    sweep.strike([&] { testing_support::TypeInto(box, QStringLiteral("x")); });
    EXPECT_EQ(chooser.sectionName(2), QStringLiteral("Prózax"));
    // A box, not sweep.struck(), decides the branch: a fault can strike and still be overcome, as
    // a short write is when the rest follows, and then the whole name must be on disk.
    const bool failed = !boxes.texts().isEmpty();
    if (failed) {
      sweep.failed();
      EXPECT_EQ(boxes.texts().size(), 1);
      EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("Soubor „obor.dat“")) ||
                  boxes.texts()[0].startsWith(QStringLiteral("Při práci se souborem „obor.dat“")))
          << boxes.texts()[0].toStdString();
      EXPECT_TRUE(fault.toldIn(boxes.texts()[0])) << boxes.texts()[0].toStdString();
      EXPECT_FALSE(fault.shownReason.isEmpty()) << "this fault heals";
      // With a lasting fault every later call fails as well, so the bytes are not compared at this
      // point; the next keystroke must still bring the file right.
      if (!fault.forGood) {
        EXPECT_EQ(dir.read("obor.dat"), before);
      }
    } else {
      EXPECT_EQ(dir.read("obor.dat"),
                SectionNameRecord("Beletrie") + SectionNameRecord("Pr\xF3zax"));
    }

    // strike() has lifted the fault by now. The expected name ends in xy, so this write must also
    // carry the x that may have been refused before.
    testing_support::TypeInto(box, QStringLiteral("y"));
    EXPECT_EQ(dir.read("obor.dat"),
              SectionNameRecord("Beletrie") + SectionNameRecord("Pr\xF3zaxy"));
    EXPECT_EQ(boxes.texts().size(), failed ? 1 : 0) << "the retry needs no word";
    forms::Unload<SectionChooser>();
    // Delivers deletions still waiting in the queue, while this pass's desk and folder exist; the
    // loop never returns to an event loop that would do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dir.read("obor.dat"),
              SectionNameRecord("Beletrie") + SectionNameRecord("Pr\xF3zaxy"));
  }
  EXPECT_TRUE(sweep.failedWhereItMust());
}

class InstructionsWriteFault : public ::testing::TestWithParam<Fault> {};

TEST_P(InstructionsWriteFault, TypingIsKeptTheFileStaysAndTheNextStoreWritesTheText) {
  const Fault& fault = GetParam();
  const QByteArray before = "\"P\xF9vodn\xED\"\r\n";
  const QByteArray after = "\"P\xF9vodn\xEDx\"\r\n";
  testing_support::CallSweep sweep(fault);
  while (sweep.next()) {
    testing_support::TempDataDir dir;
    dir.write("napo.dat", before);
    testing_support::MessageBoxes boxes;
    shell::InstructionsWindow& napo = forms::ShowModeless<shell::InstructionsWindow>(dir.folder());
    QWidget* box = napo.textBox("Text1").widget();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    // Typing stays outside strike() here, since the store happens on the button; the sweep
    // therefore counts the calls of the click alone.
    testing_support::TypeInto(box, QStringLiteral("x"));

    sweep.strike([&] { napo.button("Command2").click(); });
    EXPECT_EQ(napo.textBox("Text1").text(), QStringLiteral("Původníx"));
    if (!boxes.texts().isEmpty()) {
      sweep.failed();
      EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("„napo.dat“")))
          << boxes.texts()[0].toStdString();
      EXPECT_TRUE(fault.toldIn(boxes.texts()[0])) << boxes.texts()[0].toStdString();
      EXPECT_FALSE(fault.shownReason.isEmpty()) << "this fault heals";
      // Stricter than for the chooser: the old bytes must survive even a fault that lasts.
      EXPECT_EQ(dir.read("napo.dat"), before);
      // A disk that fails for good takes away no copy begun beside the file either.
      if (!fault.forGood) {
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"napo.dat"});
      }
      // Only a failed pass needs the second click. Otherwise the first one has already stored the
      // text, and both paths meet in the same checks below.
      napo.button("Command2").click();
    }
    EXPECT_EQ(dir.read("napo.dat"), after);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"napo.dat"});
    forms::Unload<shell::InstructionsWindow>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_TRUE(sweep.failedWhereItMust());
}

// The fault's name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores; hence spellings such as short_then_EIO.
INSTANTIATE_TEST_SUITE_P(EveryFault, InstructionsWriteFault,
                         testing::ValuesIn(testing_support::WriteFaults()),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(EveryFault, ChooserWriteFault,
                         testing::ValuesIn(testing_support::WriteFaults()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
