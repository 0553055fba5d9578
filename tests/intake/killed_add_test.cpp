// SPDX-License-Identifier: GPL-3.0-or-later
// tamvero-csv add killed (SIGKILL) at random moments: at the next opening the section holds its
// old pages byte for byte, with either none of the new pages or all of them.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <random>

#include "records/record_file.h"
#include "tests/intake/intake_folder.h"

namespace {

using namespace intake_testing;

constexpr int kRows = 10000;
constexpr int kRounds = 8;

TEST(KilledAdd, LeavesTheOldPagesAndNoneOrAllOfTheNewOnes) {
  QTemporaryDir sources;
  const QString table = sources.filePath(QStringLiteral("knihy.csv"));
  {
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Autor;Název;Rok\n");
    for (int n = 0; n < kRows; ++n)
      file.write(QStringLiteral("Čapek %1.;Kniha číslo %2;19%3\n")
                     .arg(QChar(u'A' + n % 26))
                     .arg(n)
                     .arg(n % 100, 2, 10, QLatin1Char('0'))
                     .toUtf8());
  }
  std::mt19937 random(20270103);
  int whole = 0, none = 0, cutBack = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    testing_support::TempDataDir dir;
    dir.write("kniho1.dat", BooksBefore());
    QProcess add;
    add.start(QStringLiteral(TAMVERO_CSV), {QStringLiteral("add"), table, dir.path()});
    ASSERT_TRUE(add.waitForStarted());
    QThread::msleep(std::uniform_int_distribution<int>(0, 4000)(random));
    add.kill();
    ASSERT_TRUE(add.waitForFinished());

    // Pages of a run that did not finish are cut off at the next opening.
    if (add.exitStatus() == QProcess::CrashExit && dir.size("kniho1.dat") > BooksBefore().size())
      ++cutBack;
    records::RecordFileOf<records::BookPage> books(dir.folder(), QStringLiteral("kniho1.dat"));
    ASSERT_TRUE(books.OpenRecordFile().ok());
    const QByteArray now = dir.read("kniho1.dat");
    ASSERT_EQ(now.first(std::min(now.size(), BooksBefore().size())), BooksBefore());
    if (now.size() == BooksBefore().size()) {
      ++none;
    } else {
      // Finished, or killed once its pages were all down.
      EXPECT_EQ(now.size(), BooksBefore().size() + kRows / 10 * 720) << "all of the new pages";
      ++whole;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("kniho1.dat-journal-run")));
  }
  EXPECT_GT(none, 0) << "no kill struck in the middle of an add";
  std::printf("killed before the end: %d (of them in the middle of writing: %d), finished: %d\n",
              none, cutBack, whole);
}

}  // namespace
