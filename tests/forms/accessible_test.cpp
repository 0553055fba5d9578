// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of a window's controls, read through Qt's accessibility interface.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>

#include "forms/form_registry.h"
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
