// SPDX-License-Identifier: GPL-3.0-or-later
// A page left while the n-th file call of its write fails, for every n and every fault: the user
// is told in Czech, the edit stays on screen, the file holds its former bytes or those of a write
// that landed, and doing the same again lands. The book section is left in every way; the other
// page screens, which share its page core, by ">>>" and by closing.
#include <gtest/gtest.h>

#include <QPointer>
#include <cerrno>
#include <tuple>

#include "lending/pujc.h"
#include "lending/zapis.h"
#include "screens/audio.h"
#include "screens/cd.h"
#include "screens/disk.h"
#include "screens/video.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/call_faults.h"
#include "tests/support/message_boxes.h"

namespace screens_test {
namespace {

using testing_support::Fault;

enum class Kind { Book, Video, Audio, CD, Disk, Register, Notebook };

struct Screen {
  Kind kind;
  const char* name;
  const char* file;
  int box;  // the box typed into
  QByteArray (*record)(const char* first);
};

template <typename Record>
QByteArray FirstFieldRecord(const char* first) {
  return RecordBytes<Record>({first});
}

// clang-format off
const Screen kBook{Kind::Book, "Book", "kniho1.dat", 6, FirstFieldRecord<records::BookPage>};
const Screen kOthers[] = {
    {Kind::Video, "Video", "Video.dat", 3, FirstFieldRecord<records::VideoPage>},
    {Kind::Audio, "Audio", "Audio.dat", 2, FirstFieldRecord<records::AudioRecord>},
    {Kind::CD,    "CD",    "CD.dat",    2, FirstFieldRecord<records::CdRecord>},
    {Kind::Disk,  "Disk",  "Disk.dat",  3, FirstFieldRecord<records::DiskPage>},
    {Kind::Register, "Register", "Pujc.dat", 1, FirstFieldRecord<records::LoanRecord>},
    {Kind::Notebook, "Notebook", "zapis.dat", 1, FirstFieldRecord<records::NotesPage>},
};
// clang-format on

class PageWriteFault
    : public ScreenTest,
      public ::testing::WithParamInterface<std::tuple<Screen, const char*, Fault>> {
 protected:
  const Screen& screen() const { return std::get<0>(GetParam()); }
  QByteArray before() const {
    return screen().record("one") + screen().record("two") + screen().record("three");
  }
  // Opens the screen on its second page and types into a box there; what the box then shows.
  QString openChanged() {
    const QString file = QString::fromLatin1(screen().file);
    switch (screen().kind) {
      case Kind::Book:
        openScreen<Section1>(file, before());
        break;
      case Kind::Video:
        openScreen<screens::Video>(file, before());
        break;
      case Kind::Audio:
        openScreen<screens::Audio>(file, before());
        break;
      case Kind::CD:
        openScreen<screens::CD>(file, before());
        break;
      case Kind::Disk:
        openScreen<screens::Disk>(file, before());
        break;
      case Kind::Register:
        openScreen<lending::Pujc>(file, before());
        break;
      case Kind::Notebook:
        openScreen<lending::Zapis>(file, before());
        break;
    }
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
    dir_.write(QString::fromLatin1(screen().file), before());
    openChanged();
    leave(way);
    const QByteArray bytes = file();
    closeScreen();
    return bytes;
  }
};

TEST_P(PageWriteFault, EditStaysTheFileHoldsOnlyWhatLandedAndTheRetryLands) {
  const Fault& fault = std::get<2>(GetParam());
  const QByteArray expected = withoutFault(std::get<1>(GetParam()));
  const QByteArray saved = withoutFault("Command2");  // the changed page written, nothing else
  const int length = int(before().size() / 3);

  testing_support::CallSweep sweep(fault);
  while (sweep.next()) {
    dir_.write(QString::fromLatin1(screen().file), before());
    const QString typed = openChanged();
    testing_support::MessageBoxes boxes;
    sweep.strike([&] { leave(); });
    for (const QString& message : boxes.texts())
      EXPECT_TRUE(message.contains(QString::fromLatin1(screen().file))) << message.toStdString();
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
      EXPECT_TRUE(screen_->pageChanged());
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
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param) + "_" +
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
