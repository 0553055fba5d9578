// SPDX-License-Identifier: GPL-3.0-or-later
// The inventory written from the command line has no window: what went wrong goes to the
// standard error after the program's name, and the rest of the inventory is written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "tests/support/temp_data_dir.h"

namespace {

TEST(InventoryCommand, CatalogueThatCannotBeReadIsToldOnTheStandardError) {
  testing_support::TempDataDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("CD.dat")));
  const QString pdf = dir.filePath(QStringLiteral("inventar.pdf"));
  QProcess program;
  program.start(QStringLiteral(TAMVERO), {QStringLiteral("--tisk"), pdf, dir.path()});
  ASSERT_TRUE(program.waitForFinished(60000));
  const QString errors = QString::fromUtf8(program.readAllStandardError());
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
  EXPECT_EQ(program.exitCode(), 3) << errors.toStdString();
  EXPECT_TRUE(errors.contains(
      QStringLiteral("tamvero: Soubor „CD.dat“ nelze přečíst: je to složka (kód 21).\n")))
      << errors.toStdString();
  EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}

}  // namespace
