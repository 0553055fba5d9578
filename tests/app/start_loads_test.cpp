// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a whole process: starting it shows its windows' pictures and icons from the
// drawings made when it was built, without loading Qt's SVG module or an image plugin, and loads
// the libraries of backups and workbooks only when the first zip or workbook is made or read.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTest>

#include "tests/support/temp_data_dir.h"

namespace {

// Processor ticks that the process has used so far (user and system).
qint64 TicksOf(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray line = stat.readAll();
  // The fields after the command's name, which is in parentheses and may hold blanks.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// What the program has loaded once its start is over: the main window shown, with the return
// dates checked before it (the maps of the process once it has used no processor time for a
// second and a half).
QByteArray LoadedAtStart() {
  testing_support::TempDataDir dir;
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(TAMVERO), {dir.path()});
  if (!program.waitForStarted()) {
    ADD_FAILURE() << "the program did not start";
    return {};
  }
  qint64 ticks = -1;
  int still = 0;
  for (int wait = 0; wait < 240 && still < 6 && program.state() == QProcess::Running; ++wait) {
    QTest::qWait(250);
    const qint64 now = TicksOf(program.processId());
    still = now > 0 && now == ticks ? still + 1 : 0;
    ticks = now;
  }
  QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
  const QByteArray loaded =
      still >= 6 && maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
  if (loaded.isEmpty()) ADD_FAILURE() << "the program did not come to rest within a minute";
  program.kill();
  program.waitForFinished();
  return loaded;
}

TEST(StartUp, LoadsNeitherTheSvgModuleNorAnImagePlugin) {
  const QByteArray loaded = LoadedAtStart();
  EXPECT_TRUE(loaded.contains("libQt6Widgets")) << "the maps of the program were read";
  EXPECT_FALSE(loaded.contains("libQt6Svg"));
  EXPECT_FALSE(loaded.contains("/imageformats/"));
  EXPECT_FALSE(loaded.contains("/iconengines/"));
}

TEST(StartUp, LeavesTheZipAndWorkbookLibrariesToTheirFirstUse) {
  const QByteArray loaded = LoadedAtStart();
  ASSERT_TRUE(loaded.contains("libQt6Widgets")) << "the maps of the program were read";
  EXPECT_FALSE(loaded.contains("libzip.so"));
  EXPECT_FALSE(loaded.contains("libxlsxwriter.so"));
  EXPECT_FALSE(loaded.contains("libcrypto.so"));
}

}  // namespace
