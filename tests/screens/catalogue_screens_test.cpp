// SPDX-License-Identifier: GPL-3.0-or-later
// The video, audio, CD and diskette screens: their files, what their boxes show and keep, their
// searches and number commands.
#include "screens/audio.h"
#include "screens/cd.h"
#include "screens/disk.h"
#include "screens/video.h"
#include "tests/screens/dialog_driver.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/fake_system.h"
#include "tests/support/file_limits.h"
#include "tests/support/message_boxes.h"
#include "tests/support/tab_order.h"

namespace screens_test {
namespace {

using D = DialogDriver;
using records::AudioRecord;
using records::CdRecord;
using records::DiskPage;
using records::VideoPage;

enum class Catalogue { Video, Audio, CD, Disk };

struct CatalogueInfo {
  Catalogue catalogue;
  const char* name;
  const char* file;
  int record;
  int firstBox;
  int lastBox;
  const char* countLabel;
  const char* wordLabel;
  const char* title;  // what the title box shows; nullptr: the screen has none
};

// clang-format off
const CatalogueInfo kCatalogues[] = {
  {Catalogue::Video, "Video", "Video.dat", 720,  2, 51, "Label8", "Label9",  "       Videokazety"},
  {Catalogue::Audio, "Audio", "Audio.dat", 724,  1, 22, "Label9", "Label10", nullptr},
  {Catalogue::CD,    "CD",    "CD.dat",    764,  1, 22, "Label7", "Label8",  nullptr},
  {Catalogue::Disk,  "Disk",  "Disk.dat",  1060, 2, 31, "Label7", "Label8",  "    Diskety"},
};
// clang-format on

const CatalogueInfo& Info(Catalogue catalogue) {
  return kCatalogues[int(catalogue)];
}

class CatalogueTest : public ScreenTest {
 protected:
  void TearDown() override {
    forms::Unload<screens::Hled>();
    ScreenTest::TearDown();
  }
  screens::PageScreen& open(Catalogue catalogue, const QByteArray& bytes = {}) {
    const QString file = QString::fromLatin1(Info(catalogue).file);
    switch (catalogue) {
      case Catalogue::Video:
        return openScreen<screens::Video>(file, bytes);
      case Catalogue::Audio:
        return openScreen<screens::Audio>(file, bytes);
      case Catalogue::CD:
        return openScreen<screens::CD>(file, bytes);
      case Catalogue::Disk:
        break;
    }
    return openScreen<screens::Disk>(file, bytes);
  }
  // Chooses a menu item with the dialog answered as given; what the dialog showed.
  std::vector<DialogView> ask(const char* item, std::vector<D::Answer> answers) {
    DialogDriver driver(
        std::move(answers), [this] { return pageNumber(); }, [this] { return markedBox(); });
    choose(item);
    return driver.seen;
  }
};

class EveryCatalogue : public CatalogueTest, public ::testing::WithParamInterface<CatalogueInfo> {};

TEST_P(EveryCatalogue, NewFileOpensOnAnEmptyFirstPage) {
  const CatalogueInfo& c = GetParam();
  screens::PageScreen& screen = open(c.catalogue);
  EXPECT_TRUE(QFile::exists(dir_.filePath(QString::fromLatin1(c.file))));
  EXPECT_EQ(file().size(), 0);
  EXPECT_EQ(pageNumber(), "1");
  EXPECT_EQ(labelText(c.countLabel), "0");
  EXPECT_EQ(labelText(c.wordLabel), "");
  for (int number = c.firstBox; number <= c.lastBox; ++number) ASSERT_EQ(box(number), "") << number;
  if (c.title != nullptr) {
    EXPECT_EQ(box(1), QString::fromLatin1(c.title));
  }
  EXPECT_DOUBLE_EQ(screen.leftTwips(), (12000 - screen.widthTwips()) / 2) << "centred";
}

TEST_P(EveryCatalogue, APageLoadedAndWrittenAgainKeepsItsBytes) {
  const CatalogueInfo& c = GetParam();
  QByteArray page;
  switch (c.catalogue) {
    case Catalogue::Video:
      page = PageBytes<VideoPage>(
          {{"7", " 2", "1999", "  Pelíšky", "komedie  a  drama"}, {"17", "", "", "Kolja", ""}});
      break;
    case Catalogue::Disk:
      page = PageBytes<DiskPage>({{"3", " Hry", "  Tetris, Doom"}, {"13", "", "zálohy"}});
      break;
    case Catalogue::Audio:
      page = RecordBytes<AudioRecord>({"Kryl", " Bratříčku", "  Anděl", "Salome"});
      break;
    case Catalogue::CD:
      page = RecordBytes<CdRecord>({"Má vlast", "klasika", "Vyšehrad", "", " Vltava"});
      break;
  }
  const QByteArray zeros(c.record, '\0');
  open(c.catalogue, page + zeros);
  const int edited = c.firstBox + 1;
  const QString before = box(edited);
  type(edited, QStringLiteral("x"));
  textBox(edited).setText(before);
  ASSERT_TRUE(screen_->pageChanged());
  click("Command2");
  EXPECT_TRUE(SameBytes(file(), page + zeros, c.record)) << "the second page is never written";
  EXPECT_EQ(pageNumber(), "2");
}

TEST_P(EveryCatalogue, MenusAndPagingBarAreThoseOfEveryPageScreen) {
  const CatalogueInfo& c = GetParam();
  open(c.catalogue);
  EXPECT_EQ(screen_->menuItem("meStr").caption(), QStringLiteral("Stránky"));
  EXPECT_EQ(screen_->menuItem("miPri").caption(), QStringLiteral("Přidej"));
  EXPECT_EQ(screen_->menuItem("miStr").caption(), QStringLiteral("Smaž "));
  EXPECT_EQ(screen_->button("Command3").caption(), "Z");
  EXPECT_EQ(screen_->button("Command1").caption(), "<<<");
  EXPECT_EQ(screen_->button("Command2").caption(), ">>>");
  EXPECT_EQ(screen_->button("Command4").caption(), "K");
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryCatalogue, ::testing::ValuesIn(kCatalogues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CatalogueMenus, CaptionsAndSeparatorsOfEachScreen) {
  testing_support::FakeSystem system;
  testing_support::TempDataDir dir;
  struct Expected {
    const char* item;
    const char* caption;
  };
  auto check = [](forms::Form& screen, const QString& caption,
                  std::initializer_list<Expected> items) {
    EXPECT_EQ(screen.windowTitle(), caption);
    for (const Expected& e : items) {
      const forms::MenuItem& item = screen.menuItem(QString::fromLatin1(e.item));
      if (QByteArray(e.caption) == "-")
        EXPECT_TRUE(item.isSeparator()) << e.item;
      else
        EXPECT_EQ(item.caption(), QString::fromUtf8(e.caption)) << e.item;
    }
    screen.close();
    FlushDeletes();
  };
  check(forms::Load<screens::Video>(dir.files()), QString(40, u' ') + QStringLiteral("Videokazety"),
        {{"miLine", "-"},
         {"miH", "Hledej"},
         {"miHle", "Hledej text "},
         {"miLine2", "-"},
         {"miCis", "Hledej kazetu číslo"}});
  check(forms::Load<screens::Audio>(dir.files()), QString(51, u' ') + QStringLiteral("Audio"),
        {{"miLine2", "-"},
         {"miH", "Hledej "},
         {"miHle", "Hledej text"},
         {"miLine", "-"},
         {"miCis", "Hledej kazetu číslo"}});
  check(forms::Load<screens::CD>(dir.files()), QStringLiteral("CD"),
        {{"miH", "Hledej"},
         {"miHle", "Hledej text"},
         {"miLine2", "-"},
         {"miCis", "Hledej Cd číslo"}});
  check(forms::Load<screens::Disk>(dir.files()), QString(38, u' ') + QStringLiteral("Diskety"),
        {{"miLine", "-"},
         {"miH", "Hledej"},
         {"miHle", "Hledej text"},
         {"miLine2", "-"},
         {"miCis", "Hledej stránku"}});
}

// A box takes no more than its field stores, on every screen.
struct LimitCase {
  Catalogue catalogue;
  int box;
  int width;
};

class FieldLimit : public CatalogueTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(FieldLimit, TypingStopsAtTheFieldAndThePageStoresWhatTheBoxShows) {
  const LimitCase& c = GetParam();
  open(c.catalogue);
  const QString typed = QStringLiteral("ŽluťoučkýKůňÚpěl").repeated(6).left(c.width + 6);
  type(c.box, typed);
  EXPECT_EQ(box(c.box), typed.left(c.width));
  click("Command2");
  click("Command3");
  EXPECT_EQ(box(c.box).trimmed(), typed.left(c.width)) << "stored whole";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fields, FieldLimit, ::testing::Values(
  LimitCase{Catalogue::Video, 2, 4},  LimitCase{Catalogue::Video, 4, 6},
  LimitCase{Catalogue::Video, 5, 28}, LimitCase{Catalogue::Video, 51, 30},
  LimitCase{Catalogue::Audio, 1, 22}, LimitCase{Catalogue::Audio, 22, 34},
  LimitCase{Catalogue::CD, 2, 22},    LimitCase{Catalogue::CD, 3, 36},
  LimitCase{Catalogue::Disk, 2, 4},   LimitCase{Catalogue::Disk, 3, 32},
  LimitCase{Catalogue::Disk, 31, 70}));
// clang-format on

// The video screen.

class VideoScreen : public CatalogueTest {
 protected:
  // Page 2 holds the cassettes 7 and 17, page 5 the cassette 70.
  QByteArray fivePages() const {
    const QByteArray other = PageBytes<VideoPage>({{"1", "1", "2001", "Kolja", "drama"}});
    return other +
           PageBytes<VideoPage>({{"7", "1", "1967", "Marketa Lazarová", "historický"},
                                 {"17", "2", "1999", "Pelíšky", "komedie, Hřebejk"}}) +
           other + other + PageBytes<VideoPage>({{"70", "1", "1985", "Vesničko", ""}});
  }
};

TEST_F(VideoScreen, NumberSearchStopsAtEveryCassetteNumberHoldingTheDigits) {
  open(Catalogue::Video, fivePages());
  const std::vector<DialogView> seen =
      ask("miCis", {D::Type(QStringLiteral("7")), D::Press("Command1"), D::Press("Command2")});
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].catalogue, QStringLiteral("  Videokazety"));
  EXPECT_EQ(seen[0].message, QStringLiteral(" Zadej číslo kazety !"));
  const std::pair<const char*, int> hits[] = {{"2", 2}, {"2", 7}, {"5", 2}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(seen[i + 1].pageOnScreen, hits[i].first) << i;
    EXPECT_EQ(seen[i + 1].markedBox, hits[i].second) << "the cassette number of the hit";
    EXPECT_EQ(seen[i + 1].message, "");
    EXPECT_EQ(seen[i + 1].value, "");
  }
  EXPECT_EQ(seen[4].status, QStringLiteral("   HOTOVO !!! "));
  EXPECT_EQ(pageNumber(), "5");
  EXPECT_EQ(markedBox(), 0) << "the mark goes with the scan";
}

TEST_F(VideoScreen, TextSearchLooksInTitlesAndGenresOnly) {
  open(Catalogue::Video, fivePages());
  screen_->textBox("Text2").setText(QStringLiteral("1"));  // a changed page is written first
  const std::vector<DialogView> seen = ask("miHle", {D::Type(QStringLiteral("hrebejk"))});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].catalogue, QStringLiteral("       Videokazety"));
  EXPECT_EQ(seen[1].message, QStringLiteral("Hledaný výraz je na řádku"));
  EXPECT_EQ(seen[1].value, "7   ");
  EXPECT_EQ(seen[1].markedBox, 11) << "the genre of row 2";
  EXPECT_EQ(seen[2].status, QStringLiteral("   HOTOVO !!! "));
  EXPECT_EQ(ask("miHle", {D::Type(QStringLiteral("1967"))}).size(), 2u) << "years are not searched";
}

TEST_F(VideoScreen, AnEmptyNumberOrStopChangesNothing) {
  open(Catalogue::Video, fivePages());
  type(5, QStringLiteral("x"));
  EXPECT_EQ(ask("miCis", {D::Press("Command2")}).size(), 1u);
  EXPECT_EQ(forms::Find<screens::Hled>(), nullptr) << "the dialog is unloaded";
  EXPECT_TRUE(SameBytes(file(), fivePages()));
  EXPECT_TRUE(screen_->pageChanged());
}

// Audio cassettes and CDs.

class TrackScreens : public CatalogueTest {
 protected:
  // Cassette 3 holds "Hutka" in its author, its second track and its last track.
  QByteArray cassettes(int count) const {
    QByteArray bytes;
    for (int i = 1; i <= count; ++i) {
      AudioRecord cassette;
      cassette.setField(AudioRecord::Author, i == 3 ? u"Hutka" : u"Kryl");
      cassette.setField(AudioRecord::Title, u"Písně");
      cassette.setField(AudioRecord::trackField(1), u"Anděl");
      if (i == 3) {
        cassette.setField(AudioRecord::trackField(2), u"Pochod Hutka");
        cassette.setField(AudioRecord::trackField(20), u"hutka");
      }
      bytes += cassette.bytes();
    }
    return bytes;
  }
};

TEST_F(TrackScreens, AudioTabOrderGoesFromTheAuthorToTheLastTrackThenTheTitle) {
  open(Catalogue::Audio);
  EXPECT_EQ(testing_support::TabVisits(*screen_, QStringLiteral("Text1"), 4),
            QStringList({"Text22", "Text2", "Text3", "Text4"}));
  EXPECT_EQ(testing_support::TabVisits(*screen_, QStringLiteral("Text21"), 5),
            QStringList({"Command1", "Command2", "Command3", "Command4", "Text1"}));
}

TEST_F(TrackScreens, AudioTextSearchReportsEveryBoxWithTheCassetteNumber) {
  open(Catalogue::Audio, cassettes(4));
  const std::vector<DialogView> seen = ask("miHle", {D::Type(QStringLiteral("HUTKA"))});
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].catalogue, QStringLiteral(" Audiokazety"));
  const int marked[] = {1, 4, 22};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(seen[i + 1].message, QStringLiteral("Výraz je na záznamu čís.:"));
    EXPECT_EQ(seen[i + 1].value, "3");
    EXPECT_EQ(seen[i + 1].markedBox, marked[i]);
  }
  EXPECT_EQ(seen[4].status, QStringLiteral("   HOTOVO !!! "));
  EXPECT_EQ(pageNumber(), "4");
}

struct JumpCase {
  Catalogue catalogue;
  const char* typed;
  const char* page;  // the page on screen afterwards
  bool message;      // the user is told that the text is no number
};

class NumberJump : public TrackScreens, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(NumberJump, ShowsTheRecordOfThatNumberClamped) {
  const JumpCase& c = GetParam();
  const bool cd = c.catalogue == Catalogue::CD;
  QByteArray bytes;
  for (int i = 0; i < 5; ++i)
    bytes += cd ? RecordBytes<CdRecord>({"CD"}) : RecordBytes<AudioRecord>({"Kazeta"});
  open(c.catalogue, bytes);
  click("Command2");
  click("Command2");  // cassette 3
  testing_support::MessageBoxes boxes;
  const std::vector<DialogView> seen = ask("miCis", {D::Type(QString::fromUtf8(c.typed))});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].catalogue, cd ? QStringLiteral("  CD disk") : QStringLiteral("  Audiokazety"));
  EXPECT_EQ(seen[0].message,
            cd ? QStringLiteral(" Zadej číslo CD !") : QStringLiteral(" Zadej číslo kazety !"));
  EXPECT_EQ(pageNumber(), c.page);
  EXPECT_EQ(boxes.texts().size(), c.message ? 1 : 0);
  EXPECT_TRUE(SameBytes(file(), bytes, Info(c.catalogue).record)) << "nothing is written";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, NumberJump, ::testing::Values(
  JumpCase{Catalogue::Audio, "7", "5", false},          JumpCase{Catalogue::Audio, "0", "1", false},
  JumpCase{Catalogue::Audio, " 2 ", "2", false},        JumpCase{Catalogue::Audio, "-4", "1", false},
  JumpCase{Catalogue::Audio, "99999999999", "5", false}, JumpCase{Catalogue::Audio, "2a", "3", true},
  JumpCase{Catalogue::Audio, "čtyři", "3", true},
  JumpCase{Catalogue::CD, "0", "3", false},             JumpCase{Catalogue::CD, "9", "5", false},
  JumpCase{Catalogue::CD, "1", "1", false}));
// clang-format on

TEST_F(TrackScreens, CdJumpToZeroLeavesTheDialogLoadedAndWritesNothing) {
  open(Catalogue::CD, RecordBytes<CdRecord>({"Má vlast"}));
  type(3, QStringLiteral("Vltava"));
  ask("miCis", {D::Type(QStringLiteral("0"))});
  ASSERT_NE(forms::Find<screens::Hled>(), nullptr);
  EXPECT_FALSE(forms::Find<screens::Hled>()->isVisible());
  EXPECT_TRUE(SameBytes(file(), RecordBytes<CdRecord>({"Má vlast"}), 764));
  EXPECT_EQ(box(3), "Vltava") << "the edit stays on screen";
}

TEST_F(TrackScreens, JumpWritesTheChangedRecordFirst) {
  open(Catalogue::Audio, cassettes(2));
  type(5, QStringLiteral("Salome"));
  ask("miCis", {D::Type(QStringLiteral("2"))});
  EXPECT_EQ(pageNumber(), "2");
  click("Command3");
  EXPECT_EQ(box(5), "Salome");
}

TEST_F(TrackScreens, AFailedWriteCancelsTheJumpAndTheSearchAndKeepsTheEdit) {
  open(Catalogue::Audio);
  type(5, QStringLiteral("Salome"));
  testing_support::MessageBoxes boxes;
  {
    testing_support::FileSizeLimit limit(100);  // the file cannot take a cassette
    ASSERT_TRUE(limit.isSet());
    EXPECT_EQ(ask("miCis", {D::Type(QStringLiteral("1"))}).size(), 1u);
    EXPECT_EQ(ask("miHle", {D::Type(QStringLiteral("Salome"))}).size(), 1u)
        << "no scan and no end text";
  }
  EXPECT_EQ(boxes.texts().size(), 2);
  EXPECT_EQ(box(5), "Salome");
  EXPECT_TRUE(screen_->pageChanged());
  EXPECT_EQ(file().size(), 0);
}

TEST_F(TrackScreens, FocusAfterPagingIsInTheFirstBoxAndAfterTheEndsInTheSecond) {
  open(Catalogue::CD, RecordBytes<CdRecord>({"a"}) + RecordBytes<CdRecord>({"b"}));
  click("Command2");
  EXPECT_EQ(focusedBox(), 1);
  click("Command3");
  EXPECT_EQ(focusedBox(), 2);
  choose("miPri");
  EXPECT_EQ(focusedBox(), 1);
  EXPECT_EQ(pageNumber(), "3");
}

// The diskette screen.

TEST(DiskTitle, EditingOnlyTheTitleWritesThePageUnchangedAndReopeningShowsTheTitleAgain) {
  testing_support::FakeSystem system;
  testing_support::TempDataDir dir;
  const QByteArray page = PageBytes<DiskPage>({{"3", "Hry", "Tetris"}});
  const QByteArray zeros(1060, '\0');
  dir.write(QStringLiteral("Disk.dat"), zeros + page);
  {
    screens::Disk& disk = forms::ShowModeless<screens::Disk>(dir.files());
    QApplication::setActiveWindow(&disk);
    TypeInto(disk.textBox("Text1").widget(), QStringLiteral("moje"));
    EXPECT_TRUE(disk.pageChanged());
    disk.button("Command2").click();
    EXPECT_TRUE(
        SameBytes(dir.read(QStringLiteral("Disk.dat")), PageBytes<DiskPage>({}) + page, 1060))
        << "the zero-filled page is written back as blanks";
    EXPECT_TRUE(disk.textBox("Text1").hasFocus());
    disk.button("Command3").click();
    EXPECT_TRUE(disk.textBox("Text2").hasFocus());
    disk.close();
    FlushDeletes();
  }
  screens::Disk& again = forms::ShowModeless<screens::Disk>(dir.files());
  EXPECT_EQ(again.textBox("Text1").text(), QStringLiteral("    Diskety"));
  again.close();
  FlushDeletes();
}

TEST_F(CatalogueTest, DiskSearchesNumbersAsDigitsAndNamesWithContents) {
  open(Catalogue::Disk,
       PageBytes<DiskPage>({{"3", "Hry", ""}, {"4", "", "13 her"}, {"13", "", ""}}) +
           PageBytes<DiskPage>({{"30", "Texty", "dopisy"}}));
  std::vector<DialogView> seen = ask("miCis", {D::Type(QStringLiteral("3"))});
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].catalogue, QStringLiteral("  Diskety"));
  EXPECT_EQ(seen[0].message, QStringLiteral(" Zadej číslo diskety !"));
  EXPECT_EQ(seen[1].markedBox, 2);
  EXPECT_EQ(seen[2].markedBox, 8) << "13 in row 3, not the contents of row 2";
  EXPECT_EQ(seen[3].pageOnScreen, "2");
  seen = ask("miHle", {D::Type(QStringLiteral("her"))});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].catalogue, QStringLiteral(" Diskety"));
  EXPECT_EQ(seen[1].message, QStringLiteral("Výraz je na záznamu čís.:"));
  EXPECT_EQ(seen[1].value, "1");
  EXPECT_EQ(seen[1].markedBox, 7);
}

}  // namespace
}  // namespace screens_test
