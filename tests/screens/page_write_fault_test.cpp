// SPDX-License-Identifier: GPL-3.0-or-later
// A page left while the n-th file call of its write fails, for every n and every fault: the user
// is told in Czech, the edit stays on screen, the file holds its former bytes or those of a write
// that landed, and doing the same again lands. The book section is left in every way; the other
// page screens, which share its page core, by ">>>" and by closing.
#include <gtest/gtest.h>

#include <QPointer>
#include <cerrno>
#include <string>
#include <tuple>

#include "records/fixed_record.h"
#include "tests/screens/page_screen_kinds.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/call_faults.h"
#include "tests/support/message_boxes.h"

namespace screens_test {
namespace {

using testing_support::Fault;

class PageWriteFault;

// A page screen whose page is left while the write fails, the box typed into there, and how the
// test opens it.
struct Screen {
  std::string name;
  QString file;
  const records::CatalogueSchema* schema;
  int box;
  void (*open)(PageWriteFault& test, const QByteArray& bytes);
};

class PageWriteFault
    : public ScreenTest,
      public ::testing::WithParamInterface<std::tuple<Screen, const char*, Fault>> {
 public:
  // Opens the screen of the kind T over its file holding `bytes`.
  template <typename T>
  static void Open(PageWriteFault& test, const QByteArray& bytes) {
    test.openKind<T>(bytes);
  }

 protected:
  const Screen& screen() const { return std::get<0>(GetParam()); }
  // A record of the screen's catalogue whose first field holds `first`.
  QByteArray record(const char* first) const {
    records::FixedRecord record(*screen().schema);
    record.setField(0, QString::fromUtf8(first));
    return record.bytes();
  }
  QByteArray before() const { return record("one") + record("two") + record("three"); }
  // Opens the screen on its second page and types into a box there; what the box then shows.
  QString openChanged() {
    screen().open(*this, before());
    window_ = screen_;
    click("Command2");
    type(screen().box, QStringLiteral("Babička"));
    return box(screen().box);
  }
  void leave(const char* way) {
    const QString how = QString::fromLatin1(way);
    if (how == "close") {
      screen_->close();
      FlushDeletes();
    } else if (how.startsWith(u'm')) {
      screen_->menuItem(how).click();
    } else {
      click(way);
    }
  }
  void leave() { leave(std::get<1>(GetParam())); }

  QPointer<QWidget> window_;
  bool screenOpen() const { return !window_.isNull(); }
  // The file as leaving the page in `way` without a fault leaves it.
  QByteArray withoutFault(const char* way) {
    dir_.write(screen().file, before());
    openChanged();
    leave(way);
    const QByteArray bytes = file();
    closeScreen();
    return bytes;
  }
};

template <typename T>
Screen ScreenCase(int box) {
  return {T::window().toStdString(), T::file(), &T::schema(), box, &PageWriteFault::Open<T>};
}

const Screen kBook = ScreenCase<BookSectionScreen<1>>(6);
const Screen kOthers[] = {
    ScreenCase<VideoScreenKind>(3),    ScreenCase<AudioScreenKind>(2),
    ScreenCase<CdScreenKind>(2),       ScreenCase<DiskScreenKind>(3),
    ScreenCase<RegisterScreenKind>(1), ScreenCase<NotebookScreenKind>(1),
};

TEST_P(PageWriteFault, EditStaysTheFileHoldsOnlyWhatLandedAndTheRetryLands) {
  const Fault& fault = std::get<2>(GetParam());
  const QByteArray expected = withoutFault(std::get<1>(GetParam()));
  const QByteArray saved = withoutFault("Command2");  // the changed page written, nothing else
  const int length = int(before().size() / 3);

  testing_support::CallSweep sweep(fault);
  while (sweep.next()) {
    dir_.write(screen().file, before());
    const QString typed = openChanged();
    testing_support::MessageBoxes boxes;
    sweep.strike([&] { leave(); });
    for (const QString& message : boxes.texts())
      EXPECT_TRUE(message.contains(screen().file)) << message.toStdString();
    // A fault after the write has landed (reading the page moved to) may still be told.
    if (file() != expected) {
      sweep.failed();
      ASSERT_FALSE(boxes.texts().isEmpty()) << "a write that did not land is told";
      const QString& message = boxes.texts()[0];
      EXPECT_TRUE(fault.toldIn(message)) << message.toStdString();
      EXPECT_FALSE(fault.shownReason.isEmpty()) << "this fault heals";
      ASSERT_TRUE(screenOpen()) << "a page that could not be written keeps its window";
      // "Smaž " blanks the page on screen first; the blank page is the edit that waits.
      const bool blanking = std::get<1>(GetParam()) == std::string("miStr");
      EXPECT_EQ(box(screen().box), blanking ? QString() : typed) << "the edit stays on screen";
      EXPECT_TRUE(pageChanged());
      if (!fault.forGood) {
        EXPECT_TRUE(file() == before() || file() == saved)
            << SameBytes(file(), before(), length).message();
      }
      leave();
      EXPECT_TRUE(SameBytes(file(), expected, length)) << "the same way again lands";
    }
    closeScreen();
    EXPECT_TRUE(SameBytes(file(), expected, length));
  }
  EXPECT_TRUE(sweep.failedWhereItMust());
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Screen, const char*, Fault>>& info) {
  return std::get<0>(info.param).name + "_" + std::get<1>(info.param) + "_" +
         std::get<2>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(BookEveryWay, PageWriteFault,
                         ::testing::Combine(::testing::Values(kBook),
                                            ::testing::Values("Command1", "Command2", "Command3",
                                                              "Command4", "miPri", "miStr",
                                                              "close"),
                                            ::testing::ValuesIn(testing_support::WriteFaults())),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(OtherCatalogues, PageWriteFault,
                         ::testing::Combine(::testing::ValuesIn(kOthers),
                                            ::testing::Values("Command2", "close"),
                                            ::testing::ValuesIn(testing_support::WriteFaults())),
                         CaseName);

}  // namespace
}  // namespace screens_test
