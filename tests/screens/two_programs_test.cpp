// SPDX-License-Identifier: GPL-3.0-or-later
// Two programs on one data folder: the one that opens a book section file first keeps it; the
// other shows it read-only, says so before anything is typed, and writes nothing into it.
#include <QProcess>

#include "tests/screens/screen_fixture.h"
#include "tests/support/message_boxes.h"

namespace screens_test {
namespace {

const QString kHeld =
    QStringLiteral("Soubor kniho1.dat má otevřený jiný program; změny nelze uložit.");

// The other program: a process that opens kniho1.dat of the folder as a book screen does.
class OtherProgram {
 public:
  explicit OtherProgram(const QString& folder) {
    process_.start(QStringLiteral(BOOK_FILE_HOLDER), {folder, QStringLiteral("kniho1.dat")});
    opened_ = reply();
  }
  ~OtherProgram() { end(); }
  // What it said when it opened the file: "opened COUNT ok" or "opened COUNT MESSAGE".
  const QString& opened() const { return opened_; }
  QString put(int page, const QString& author) {
    process_.write(QStringLiteral("put %1 %2\n").arg(page).arg(author).toUtf8());
    return reply();
  }
  void end() {
    process_.closeWriteChannel();
    process_.waitForFinished(10000);
  }
  void kill() {
    process_.kill();
    process_.waitForFinished(10000);
  }

 private:
  QString reply() {
    while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
    }
    return QString::fromUtf8(process_.readLine()).trimmed();
  }

  QProcess process_;
  QString opened_;
};

class TwoPrograms : public BookScreenTest {
 protected:
  void TearDown() override {
    boxes_.giveUpUnwrittenChanges(true);
    BookScreenTest::TearDown();
  }
  testing_support::MessageBoxes boxes_;
};

TEST_F(TwoPrograms, SecondOneIsReadOnlyAndToldOnceAndEveryPageOfTheFirstIsKept) {
  dir_.write(QStringLiteral("kniho1.dat"), BookPageOf("one") + BookPageOf("two"));
  OtherProgram first(dir_.path());
  ASSERT_EQ(first.opened(), QStringLiteral("opened 2 ok"));

  open();
  ASSERT_EQ(boxes_.texts(), QStringList{kHeld});
  EXPECT_EQ(box(5), QStringLiteral("one")) << "its pages can be read";
  EXPECT_EQ(first.put(3, QStringLiteral("three")), QStringLiteral("put ok"));

  EXPECT_TRUE(screen_->windowTitle().endsWith(QStringLiteral("  (jen pro čtení)")));
  type(5, QStringLiteral("x"));
  EXPECT_EQ(box(5), QStringLiteral("one")) << "a box takes no typing that could not be saved";
  choose("miPri");
  choose("miStr");
  const QString refused =
      kHeld + QStringLiteral(
                  "\n\nKatalog je otevřen jen pro čtení: stránky nelze přidávat ani "
                  "mazat.");
  EXPECT_EQ(boxes_.texts(), (QStringList{kHeld, refused, refused})) << "refused at once";
  EXPECT_EQ(pageNumber(), "1");
  EXPECT_EQ(box(5), QStringLiteral("one"));
  click("Command2");
  EXPECT_EQ(pageNumber(), "2") << "paging still works";
  screen_->close();
  EXPECT_EQ(forms::Find<Section1>(), nullptr) << "nothing was typed, so nothing is asked";
  EXPECT_EQ(boxes_.texts().size(), 3);

  EXPECT_EQ(first.put(1, QStringLiteral("first")), QStringLiteral("put ok"));
  first.end();
  const QByteArray firstPages = BookPageOf("first") + BookPageOf("two") + BookPageOf("three");
  EXPECT_TRUE(SameBytes(file(), firstPages));

  // Opened again with the first program gone, the file is this one's to write.
  const int told = boxes_.texts().size();
  open();
  type(5, QStringLiteral("!"));
  click("Command2");
  EXPECT_EQ(boxes_.texts().size(), told);
  EXPECT_TRUE(SameBytes(file(), BookPageOf("!first") + BookPageOf("two") + BookPageOf("three")));
}

TEST_F(TwoPrograms, ProgramThatOpensSecondIsRefusedEveryWrite) {
  open(BookPageOf("one"));
  OtherProgram second(dir_.path());
  EXPECT_EQ(second.opened(), QStringLiteral("opened 1 ") + kHeld);
  for (int page : {1, 2})
    EXPECT_EQ(second.put(page, QStringLiteral("other")), QStringLiteral("put refused ") + kHeld);
  second.end();
  EXPECT_TRUE(SameBytes(file(), BookPageOf("one")));
  EXPECT_TRUE(boxes_.texts().isEmpty());
}

TEST_F(TwoPrograms, LockOfAKilledProgramIsGone) {
  dir_.write(QStringLiteral("kniho1.dat"), BookPageOf("one"));
  OtherProgram killed(dir_.path());
  ASSERT_EQ(killed.opened(), QStringLiteral("opened 1 ok"));
  killed.kill();
  open();
  type(5, QStringLiteral("!"));
  click("Command2");
  EXPECT_TRUE(boxes_.texts().isEmpty());
  EXPECT_TRUE(SameBytes(file(), BookPageOf("!one")));
}

}  // namespace
}  // namespace screens_test
