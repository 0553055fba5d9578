// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of a window's controls, read through Qt's accessibility interface.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "forms/form_registry.h"
#include "forms/quiet_text_changes.h"
#include "tests/forms/probe_forms.h"

namespace {

QAccessibleInterface* InterfaceOf(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// A window that is unloaded takes its controls out of the accessibility interface's records: a
// later window never meets a stale record of an earlier one, which a client would get as an
// object that no longer exists.
TEST(Accessible, UnloadedWindowLeavesNoStaleRecords) {
  probe::First& first = forms::Load<probe::First>();
  std::vector<QAccessible::Id> ids;
  for (const char* name : {"Text1", "Command1"})
    ids.push_back(QAccessible::uniqueId(InterfaceOf(first.control(name).widget())));
  forms::Unload<probe::First>();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (const QAccessible::Id id : ids) EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);

  probe::Second& second = forms::Load<probe::Second>();
  QAccessibleInterface* box = InterfaceOf(second.control("Text1").widget());
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isValid());
  EXPECT_EQ(box->object(), second.control("Text1").widget());
  forms::Unload<probe::Second>();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

namespace {

std::vector<QAccessible::Event>* told = nullptr;

void Tell(QAccessibleEvent* event) {
  if (told != nullptr) told->push_back(event->type());
}

// While a page fills its boxes, their text changes are kept from a screen reader and every other
// event goes on to it. (Without a screen reader the events never reach the handler, so it is
// called here as Qt would call it.)
TEST(Accessible, QuietTextChangesKeepOnlyTheTextEventsBack) {
  std::vector<QAccessible::Event> events;
  told = &events;
  const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(Tell);
  QLineEdit box;
  {
    const forms::QuietTextChanges quiet;
    const forms::QuietTextChanges nested;
    const QAccessible::UpdateHandler filter = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(filter);
    ASSERT_NE(filter, &Tell);
    QAccessibleTextInsertEvent inserted(&box, 0, QStringLiteral("x"));
    QAccessibleTextRemoveEvent removed(&box, 0, QStringLiteral("x"));
    QAccessibleTextCursorEvent caret(&box, 1);
    QAccessibleEvent focus(&box, QAccessible::Focus);
    for (QAccessibleEvent* event :
         std::initializer_list<QAccessibleEvent*>{&inserted, &removed, &caret, &focus})
      filter(event);
  }
  EXPECT_EQ(events, std::vector<QAccessible::Event>{QAccessible::Focus});
  // Afterwards the handler that was there before is back.
  EXPECT_EQ(QAccessible::installUpdateHandler(before), &Tell);
  told = nullptr;
}

}  // namespace

namespace {

// What is said with a control that has the focus already is spoken when the control is given the
// focus again: the focus rests on the window's plain area for a moment and comes back. A key
// pressed in that moment is not lost: it goes to the control, which takes the focus back at once.
TEST(Accessible, FocusIsGivenAgainAndAKeyInBetweenReachesTheControl) {
  probe::First& window = forms::ShowModeless<probe::First>();
  QApplication::setActiveWindow(&window);
  QWidget* box = window.control("Text1").widget();
  box->setFocus();
  std::vector<QWidget*> focused;
  QObject watch;
  QObject::connect(qApp, &QApplication::focusChanged, &watch,
                   [&](QWidget*, QWidget* now) { focused.push_back(now); });

  QCoreApplication::processEvents();  // the box took the focus in an earlier event
  window.speech().say(QStringLiteral("stránka 2 z 3"));
  EXPECT_EQ(box->accessibleDescription(), "stránka 2 z 3");
  QTest::qWait(forms::FocusSpeech::kSettleMs + forms::FocusSpeech::kRestMs + 100);
  EXPECT_EQ(focused, (std::vector<QWidget*>{window.clientArea(), box}));
  EXPECT_EQ(box->accessibleDescription(), "stránka 2 z 3") << "kept while the box has the focus";

  focused.clear();
  QCoreApplication::processEvents();
  window.speech().say(QStringLiteral("stránka 3 z 3"));
  QTest::qWait(forms::FocusSpeech::kSettleMs + 50);
  ASSERT_EQ(QApplication::focusWidget(), window.clientArea());
  QTest::sendKeyEvent(QTest::KeyAction::Click, window.clientArea(), Qt::Key_A, QStringLiteral("a"),
                      Qt::NoModifier);
  EXPECT_TRUE(box->hasFocus());
  EXPECT_EQ(window.textBox("Text1").text(), "a");

  // Taking the focus in the same event, the box is read with the new text anyway: nothing more.
  window.control("Command1").setFocus();
  QCoreApplication::processEvents();
  focused.clear();
  box->setFocus();
  window.speech().say(QStringLiteral("stránka 1 z 3"));
  QTest::qWait(forms::FocusSpeech::kSettleMs + forms::FocusSpeech::kRestMs + 100);
  EXPECT_EQ(focused, std::vector<QWidget*>{box});

  // Said once: when the focus leaves, the box no longer carries it.
  window.control("Command1").setFocus();
  EXPECT_EQ(box->accessibleDescription(), QString());
  forms::Unload<probe::First>();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A list whose choice the user changes by a key, with the list closed, is given the focus again,
// so that a screen reader speaks it with its label, which now ends in the new choice; a choice
// the program makes is not spoken.
TEST(Accessible, AChoiceChangedByAKeyIsSpokenAgainWithTheListsLabel) {
  constexpr forms::FormLayout kLayout{.name = "Choice", .rect = {0, 0, 4000, 2000}};
  constexpr forms::ControlLayout kControls[] = {
      {.kind = forms::Kind::ComboBox,
       .name = "Combo1",
       .rect = {120, 120, 2400, 330},
       .accessibleName = "Pořadí"},
      {.kind = forms::Kind::TextBox, .name = "Text1", .rect = {120, 600, 2400, 285}},
  };
  forms::Form window(kLayout, kControls);
  forms::ComboBox& list = window.comboBox("Combo1");
  list.setItems({QStringLiteral("jak jsou zapsány"), QStringLiteral("podle názvu"),
                 QStringLiteral("podle autora")});
  window.show();
  QApplication::setActiveWindow(&window);
  list.setFocus();
  QCoreApplication::processEvents();
  std::vector<QWidget*> focused;
  QObject watch;
  QObject::connect(qApp, &QApplication::focusChanged, &watch,
                   [&](QWidget*, QWidget* now) { focused.push_back(now); });
  const auto labels = InterfaceOf(list.widget())->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);

  QTest::keyClick(list.widget(), Qt::Key_Down);
  EXPECT_EQ(list.currentIndex(), 1);
  QTest::qWait(forms::FocusSpeech::kSettleMs + forms::FocusSpeech::kRestMs + 100);
  EXPECT_EQ(focused, (std::vector<QWidget*>{window.clientArea(), list.widget()}));
  EXPECT_EQ(labels.front().first->text(QAccessible::Name), "Pořadí, podle názvu");

  focused.clear();
  list.setCurrentIndex(2);
  QTest::qWait(forms::FocusSpeech::kSettleMs + forms::FocusSpeech::kRestMs + 100);
  EXPECT_TRUE(focused.empty()) << "the program's choice";
  EXPECT_EQ(labels.front().first->text(QAccessible::Name), "Pořadí, podle autora");
}

}  // namespace
