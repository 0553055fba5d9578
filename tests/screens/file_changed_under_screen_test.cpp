// SPDX-License-Identifier: GPL-3.0-or-later
// The file of an open book section changes under it in each way that a sync engine, a backup or
// another program changes a file, while the page on screen is unchanged or holds an edit not yet
// written: what the screen shows once its window is active again, what the file holds after the
// page is left, and what the user was told. Every page screen shares this page core; the others
// are tried with a file replaced under an edit.
#include <algorithm>
#include <cstdio>

#include "tests/screens/page_screen_kinds.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/message_boxes.h"

namespace screens_test {
namespace {

QByteArray Pages(std::initializer_list<const char*> authors) {
  QByteArray pages;
  for (const char* author : authors) pages += BookPageOf(author);
  return pages;
}

using screens::kFirstPage;
using screens::kNextPage;

const QString kFile = QStringLiteral("kniho1.dat");

struct Change {
  const char* name;
  QByteArray pages;  // what the file holds afterwards (it held A, B, C)
  bool renamed;      // written beside it and renamed over it, as a sync engine brings a version
};

struct Row {
  Change change;
  bool edited;        // "x" typed into page 2, which showed "B", before the change
  const char* keep;   // the button that answers the question which version stays
  const char* shown;  // page 2's first author once the window is active again
  int pageCount;      // and the page count it shows
  int presses;        // ">>>" until the page is written or the write given up
  QByteArray file;    // the file afterwards
  QStringList told;   // the beginnings of what the user was told
};

const char* const kMine = forms::kKeepMineButton;
const char* const kTheirs = forms::kTakeTheirsButton;
const char* const kBoth = forms::kKeepBothButton;

QString Asked(int page) {
  return QStringLiteral(
             "V souboru „kniho1.dat“ mezitím jiný program nebo jiný počítač změnil stránku %1, a "
             "vaše úprava ještě není zapsaná.")
      .arg(page);
}

QString CountChanged(int before, int now) {
  return QStringLiteral(
             "Soubor „kniho1.dat“ mezitím změnil jiný program: místo %1 záznamů jich má teď %2. "
             "Nic se nezapsalo; program počítá s novým počtem.")
      .arg(before)
      .arg(now);
}

class FileChangedUnderScreen : public BookScreenTest {
 protected:
  void change(const Change& change) {
    if (!change.renamed) {
      dir_.write(kFile, change.pages);
      return;
    }
    dir_.write(QStringLiteral("kniho1.dat.tmp"), change.pages);
    ASSERT_EQ(std::rename(QFile::encodeName(dir_.filePath(QStringLiteral("kniho1.dat.tmp"))),
                          QFile::encodeName(dir_.filePath(kFile))),
              0);
  }
  // The user comes back to the window from another one.
  void activateAgain() {
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(screen_);
    QCoreApplication::processEvents();
  }
};

TEST_F(FileChangedUnderScreen, EveryWayTheFileChangesWithAndWithoutAnEdit) {
  const Change renamedOther{"replaced by rename, page 1 changed", Pages({"A2", "B", "C"}), true};
  const Change renamedSame{"replaced by rename, page 2 changed", Pages({"A", "B2", "C"}), true};
  const Change inPlaceOther{"rewritten in place, page 1 changed", Pages({"A2", "B", "C"}), false};
  const Change inPlaceSame{"rewritten in place, page 2 changed", Pages({"A", "B2", "C"}), false};
  const Change grown{"grown", Pages({"A", "B", "C", "D"}), false};
  const Change shrunk{"shrunk", Pages({"A"}), false};
  const QByteArray mine = BookPageOf("xB");
  const Row rows[] = {
      // An unchanged screen shows the file as it is now.
      {renamedOther, false, kBoth, "B", 3, 1, renamedOther.pages, {}},
      {renamedSame, false, kBoth, "B2", 3, 1, renamedSame.pages, {}},
      {inPlaceOther, false, kBoth, "B", 3, 1, inPlaceOther.pages, {}},
      {inPlaceSame, false, kBoth, "B2", 3, 1, inPlaceSame.pages, {}},
      {grown, false, kBoth, "B", 4, 1, grown.pages, {}},
      {shrunk, false, kBoth, "A", 1, 1, shrunk.pages, {}},
      // An edit stays on screen and goes into the file now under the name, over what it showed.
      {renamedOther, true, kBoth, "xB", 3, 1, Pages({"A2"}) + mine + Pages({"C"}), {}},
      {renamedSame, true, kBoth, "xB", 3, 1, Pages({"A", "B2", "C"}) + mine, {Asked(2)}},
      {inPlaceOther, true, kBoth, "xB", 3, 1, Pages({"A2"}) + mine + Pages({"C"}), {}},
      {inPlaceSame, true, kMine, "xB", 3, 1, Pages({"A"}) + mine + Pages({"C"}), {Asked(2)}},
      {inPlaceSame, true, kTheirs, "xB", 3, 1, inPlaceSame.pages, {Asked(2)}},
      {inPlaceSame, true, kBoth, "xB", 3, 1, Pages({"A", "B2", "C"}) + mine, {Asked(2)}},
      // A changed count is told and nothing written; the next press writes.
      {grown,
       true,
       kBoth,
       "xB",
       3,
       2,
       Pages({"A"}) + mine + Pages({"C", "D"}),
       {CountChanged(3, 4)}},
      {shrunk, true, kBoth, "xB", 3, 2, Pages({"A"}) + mine, {CountChanged(3, 1)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message()
                 << row.change.name << (row.edited ? ", edited, " : ", ") << row.keep);
    open(Pages({"A", "B", "C"}));
    click(kNextPage);
    testing_support::MessageBoxes boxes;
    boxes.keepVersion(row.keep);
    if (row.edited) type(5, QStringLiteral("x"));
    change(row.change);
    activateAgain();
    EXPECT_EQ(box(5), QString::fromUtf8(row.shown));
    EXPECT_EQ(screen_->shownPageCount(), row.pageCount);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();
    for (int press = 0; press < row.presses; ++press) click(kNextPage);
    EXPECT_TRUE(SameBytes(file(), row.file));
    EXPECT_EQ(boxes.texts().size(), row.told.size()) << boxes.texts().join(u'\n').toStdString();
    for (int i = 0; i < std::min(row.told.size(), boxes.texts().size()); ++i)
      EXPECT_TRUE(boxes.texts()[i].startsWith(row.told[i])) << boxes.texts()[i].toStdString();
    // The screen reads the file now under the name.
    click(kFirstPage);
    EXPECT_EQ(box(5), row.file.left(720) == BookPageOf("A2") ? "A2" : "A");
    closeScreen();
    EXPECT_TRUE(SameBytes(file(), row.file)) << "closing writes nothing more";
  }
}

TEST_F(FileChangedUnderScreen, TheWatchOnTheFolderShowsTheChangeWithoutAnyStep) {
  for (const bool renamed : {false, true}) {
    SCOPED_TRACE(renamed ? "renamed over" : "in place");
    open(Pages({"A", "B"}));
    change({"", Pages({"A2", "B"}), renamed});
    EXPECT_TRUE(QTest::qWaitFor([&] { return box(5) == QStringLiteral("A2"); }));
    closeScreen();
  }
}

// Every page screen, the register and the notebook among them: an edit meets its file replaced
// under it by a copy of what it held (a backup copied back) and lands in the copy.
template <typename T>
class FileReplacedUnderEveryScreen : public ScreenTest {};
TYPED_TEST_SUITE(FileReplacedUnderEveryScreen, EveryPageScreen, WindowNames);

TYPED_TEST(FileReplacedUnderEveryScreen, TheEditGoesIntoTheFileNowUnderTheName) {
  const auto record = [](const QString& first) {
    records::FixedRecord r(TypeParam::schema());
    r.setField(0, first);
    return r.bytes();
  };
  const QString names[] = {QStringLiteral("one"), QStringLiteral("two")};
  const QString name = TypeParam::file();
  this->template openKind<TypeParam>(record(names[0]) + record(names[1]));
  const int page = this->screen_->currentPage();  // the register opens on its last page
  this->type(TypeParam::firstBox, QStringLiteral("x"));
  this->dir_.write(name + ".tmp", record(names[0]) + record(names[1]));
  ASSERT_EQ(std::rename(QFile::encodeName(this->dir_.filePath(name + ".tmp")),
                        QFile::encodeName(this->dir_.filePath(name))),
            0);
  testing_support::MessageBoxes boxes;
  this->click(screens::kFirstPage);
  EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();
  QByteArray expected = record(names[0]) + record(names[1]);
  expected.replace((page - 1) * record({}).size(), record({}).size(),
                   record(QStringLiteral("x") + names[page - 1]));
  EXPECT_TRUE(SameBytes(this->file(), expected, int(record({}).size())));
}

}  // namespace
}  // namespace screens_test
