// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a whole process: starting it shows its windows' pictures and icons from the
// drawings made when it was built, without loading Qt's SVG module or an image plugin.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTest>

#include "tests/support/temp_data_dir.h"

namespace {

TEST(StartUp, LoadsNeitherTheSvgModuleNorAnImagePlugin) {
  testing_support::TempDataDir dir;
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(TAMVERO), {dir.path()});
  ASSERT_TRUE(program.waitForStarted());
  // The lending register, loaded hidden with the main window, creates its file; by then every
  // picture of the two windows has been read.
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(QStringLiteral("Pujc.dat"))), 30000);
  QTest::qWait(500);
  QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  const QByteArray loaded = maps.readAll();
  program.kill();
  program.waitForFinished();
  EXPECT_TRUE(loaded.contains("libQt6Widgets")) << "the maps of the program were read";
  EXPECT_FALSE(loaded.contains("libQt6Svg"));
  EXPECT_FALSE(loaded.contains("/imageformats/"));
  EXPECT_FALSE(loaded.contains("/iconengines/"));
}

}  // namespace
