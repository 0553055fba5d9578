// A book section page left in every way while the n-th file call of its write fails, for every n
// and every fault: the user is told in Czech, the edit stays on screen, the file holds its former
// bytes or those of a write that landed, and doing the same again lands.
#include <gtest/gtest.h>

#include <cerrno>
#include <tuple>

#include "tests/screens/screen_fixture.h"
#include "tests/support/call_faults.h"
#include "tests/support/message_boxes.h"

namespace screens_test {
namespace {

using testing_support::FailingCall;
using testing_support::Fault;

const QByteArray kBefore = BookPageOf("one") + BookPageOf("two") + BookPageOf("three");
// The file once the changed second page has been written.
const QByteArray kSaved =
    BookPageOf("one") + BookPageBytes({{"1", "", "", "two", "Babička"}}) + BookPageOf("three");

class BookWriteFault : public BookScreenTest,
                       public ::testing::WithParamInterface<std::tuple<const char*, Fault>> {
 protected:
  // Opens the section on its second page and changes a title there.
  void openChanged() {
    open(kBefore);
    click("Command2");
    type(6, QStringLiteral("Babička"));
  }
  void leave() {
    const QString how = QString::fromLatin1(std::get<0>(GetParam()));
    if (how == "close") {
      screen_->close();
      FlushDeletes();
    } else if (how.startsWith(u'm')) {
      screen_->menuItem(how).click();
    } else {
      click(std::get<0>(GetParam()));
    }
  }
  bool screenOpen() const { return forms::Find<Section1>() != nullptr; }
};

TEST_P(BookWriteFault, EditStaysTheFileHoldsOnlyWhatLandedAndTheRetryLands) {
  const Fault& fault = std::get<1>(GetParam());
  // The file as leaving the page without a fault leaves it.
  openChanged();
  leave();
  const QByteArray expected = file();
  closeScreen();

  int failures = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE(testing::Message() << "call " << n);
    dir_.write(QStringLiteral("kniho1.dat"), kBefore);
    openChanged();
    testing_support::MessageBoxes boxes;
    FailingCall failing(n, fault);
    leave();
    failing.lift();
    const bool struck = failing.struck();
    for (const QString& message : boxes.texts())
      EXPECT_TRUE(message.contains(QStringLiteral("kniho1.dat"))) << message.toStdString();
    // A fault after the write has landed (reading the page moved to) may still be told.
    if (file() != expected) {
      ++failures;
      ASSERT_FALSE(boxes.texts().isEmpty()) << "a write that did not land is told";
      const QString& message = boxes.texts()[0];
      EXPECT_TRUE(message.contains(fault.shownReason)) << message.toStdString();
      EXPECT_FALSE(fault.shownReason.isEmpty()) << "this fault heals";
      ASSERT_TRUE(screenOpen()) << "a page that could not be written keeps its window";
      // "Smaž " blanks the page on screen first; the blank page is the edit that waits.
      const bool blanking = std::get<0>(GetParam()) == std::string("miStr");
      EXPECT_EQ(box(6), blanking ? QString() : QStringLiteral("Babička"))
          << "the edit stays on screen";
      EXPECT_TRUE(screen_->pageChanged());
      if (!fault.forGood) {
        EXPECT_TRUE(file() == kBefore || file() == kSaved) << SameBytes(file(), kBefore).message();
      }
      leave();
      EXPECT_TRUE(SameBytes(file(), expected)) << "the same way again lands";
    }
    closeScreen();
    EXPECT_TRUE(SameBytes(file(), expected));
    if (!struck) break;
  }
  if (!fault.shownReason.isEmpty() && fault.error != EINTR) {
    EXPECT_GT(failures, 0) << "the fault never made the write fail";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWayAndFault, BookWriteFault,
                         ::testing::Combine(::testing::Values("Command1", "Command2", "Command3",
                                                              "Command4", "miPri", "miStr",
                                                              "close"),
                                            ::testing::ValuesIn(testing_support::WriteFaults())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace screens_test
