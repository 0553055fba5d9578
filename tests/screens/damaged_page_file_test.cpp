// SPDX-License-Identifier: GPL-3.0-or-later
// A book section opened over a damaged or unusual file and paged from end to end: it opens or
// says why, never crashes, and leaves the folder as it was.
#include <gtest/gtest.h>

#include "tests/screens/screen_fixture.h"
#include "tests/support/damaged_files.h"
#include "tests/support/file_limits.h"
#include "tests/support/message_boxes.h"

namespace screens_test {
namespace {

using testing_support::Damage;

class DamagedPageFile : public BookScreenTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPageFile, OpensOrSaysWhyPagesThroughAndChangesNothing) {
  const Damage& damage = GetParam();
  testing_support::PermissionBitsEnforced enforced;
  if (damage.needsPermissionBits && !enforced.active()) GTEST_SKIP() << enforced.why();
  damage.make(dir_, QStringLiteral("kniho1.dat"));
  const QStringList before = testing_support::FolderContents(dir_);

  testing_support::MessageBoxes boxes;
  open(QByteArray());
  for (const char* button : {"Command2", "Command2", "Command4", "Command1", "Command3"})
    click(button);
  closeScreen();
  EXPECT_EQ(forms::Find<Section1>(), nullptr) << "nothing changed, so nothing keeps it open";

  if (damage.shownReason.isEmpty()) {
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(' ').toStdString();
  } else {
    ASSERT_FALSE(boxes.texts().isEmpty());
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("„kniho1.dat“")));
    EXPECT_TRUE(boxes.texts()[0].contains(damage.shownReason)) << boxes.texts()[0].toStdString();
  }
  EXPECT_EQ(testing_support::FolderContents(dir_), before);
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, DamagedPageFile,
                         ::testing::ValuesIn(testing_support::DamagedFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screens_test
