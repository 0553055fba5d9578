// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, showing, modal nesting and unloading of windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "forms/form_registry.h"
#include "tests/forms/probe_forms.h"

namespace {

using probe::Events;
using probe::First;
using probe::Second;

// Opens, hides and closes the probe windows through the registry and compares the log in Events()
// with the expected order of loads and unloads. The log and the registry are shared by the tests,
// so the fixture empties the log before each test and unloads both windows after it. Deferred
// deletions are delivered by hand, as no event loop runs between the steps. showModal() blocks its
// caller, so whatever must happen meanwhile is queued on a zero timer beforehand.
void FlushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FormLifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Events().clear(); }
  void TearDown() override {
    forms::Unload<First>();
    forms::Unload<Second>();
    FlushDeletes();
  }
};

TEST_F(FormLifecycle, WindowExistsOnceAndShowingLoadsItFirst) {
  First& shown = forms::ShowModeless<First>();
  EXPECT_TRUE(shown.isVisible());
  First& again = forms::ShowModeless<First>();
  EXPECT_EQ(&shown, &again);
  EXPECT_EQ(&shown, &forms::Load<First>());
  EXPECT_EQ(Events(), QStringList{"First load"});
}

TEST_F(FormLifecycle, CloseBoxUnloadsAndTheNextAccessLoadsAFreshWindow) {
  // A QPointer turns null when its object is destroyed, which lets the test see the deletion
  // without touching a dead window.
  QPointer<First> first = &forms::ShowModeless<First>();
  first->textBox("Text1").setText(QStringLiteral("typed"));
  first->close();
  EXPECT_EQ(forms::Find<First>(), nullptr);
  FlushDeletes();
  EXPECT_TRUE(first.isNull());
  First& fresh = forms::Load<First>();
  EXPECT_EQ(fresh.textBox("Text1").text(), QString());
  EXPECT_EQ(Events(), (QStringList{"First load", "First unload", "First load"}));
}

TEST_F(FormLifecycle, WindowThatRefusesToGoStaysOpenOnItsCloseBox) {
  First& first = forms::ShowModeless<First>();
  probe::refuseUnload = true;
  first.close();
  // The flag outlives the test, so it is cleared at once; left set, it would also refuse the
  // second close.
  probe::refuseUnload = false;
  EXPECT_EQ(forms::Find<First>(), &first);
  EXPECT_TRUE(first.isVisible());
  EXPECT_EQ(Events(), QStringList{"First load"});
  first.close();
  EXPECT_EQ(forms::Find<First>(), nullptr);
}

TEST_F(FormLifecycle, ModalShowingNestsAndReturnsWhenHiddenOrUnloaded) {
  // Queued before the first window is shown modally, this runs inside that window's loop; the
  // inner timer likewise runs inside the second's.
  QTimer::singleShot(0, [] {
    Events() << QStringLiteral("in first");
    QTimer::singleShot(0, [] {
      Events() << QStringLiteral("in second");
      EXPECT_TRUE(forms::Find<Second>()->isShownModally());
      forms::Find<Second>()->hide();
    });
    forms::Load<Second>().showModal();
    Events() << QStringLiteral("second returned");
    EXPECT_NE(forms::Find<Second>(), nullptr) << "hiding keeps the window loaded";
    // Unloading the first window from within its own modal loop ends the outer showModal(), hence
    // "First unload" comes before "first returned".
    forms::Unload<First>();
  });
  forms::Load<First>().showModal();
  Events() << QStringLiteral("first returned");
  EXPECT_EQ(Events(), (QStringList{"First load", "in first", "Second load", "in second",
                                   "second returned", "First unload", "first returned"}));
  EXPECT_EQ(forms::Find<First>(), nullptr);
}

TEST_F(FormLifecycle, ModalWindowClosedByItsCloseBoxReturnsToTheCaller) {
  QTimer::singleShot(0, [] { forms::Find<First>()->close(); });
  forms::Load<First>().showModal();
  EXPECT_EQ(forms::Find<First>(), nullptr);
  EXPECT_EQ(Events(), (QStringList{"First load", "First unload"}));
}

TEST_F(FormLifecycle, ModelessWindowShownModallyBlocksUntilHidden) {
  First& first = forms::ShowModeless<First>();
  QTimer::singleShot(0, [&first] {
    // Checked from the timer because the modality holds only while showModal() blocks; afterwards
    // the window is NonModal again.
    EXPECT_EQ(first.windowModality(), Qt::ApplicationModal);
    first.hide();
  });
  first.showModal();
  EXPECT_FALSE(first.isVisible());
  EXPECT_EQ(first.windowModality(), Qt::NonModal);
}

}  // namespace
