// SPDX-License-Identifier: GPL-3.0-or-later
// The video, audio, CD and diskette screens: their files, what their boxes show and keep, their
// searches and number commands.
#include "screens/audio.h"
#include "screens/cd.h"
#include "screens/disk.h"
#include "screens/video.h"
#include "tests/screens/dialog_driver.h"
#include "tests/screens/page_screen_kinds.h"
#include "tests/screens/page_screen_probe.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/fake_system.h"
#include "tests/support/file_limits.h"
#include "tests/support/message_boxes.h"
#include "tests/support/record_texts.h"
#include "tests/support/tab_order.h"

namespace screens_test {
namespace {

using D = DialogDriver;
using records::AudioRecord;
using records::CdRecord;
using records::DiskPage;
using records::VideoPage;

// What each screen shows beside its fields: the labels of its page count, what its title box
// shows (nullptr: the screen has none), the length of its record, a page with blanks where they
// matter, and boxes with the widths of their fields.
struct ScreenLooks {
  // The file name is also the key by which EntryOf finds the entry of a screen kind, so it must
  // equal T::file() exactly.
  const char* file;
  const char* countLabel;
  const char* wordLabel;
  // Where this is null, box 1 is no title but the first field of the record, as the audio limits
  // show with box 1.
  const char* title;
  int record;
  // A function and not the bytes themselves, so a page is built when a test asks for it and not
  // while the static table is initialised. The leading and double blanks in the pages are there to
  // show that loading and writing keep them.
  QByteArray (*page)();
  // The widths count characters, not bytes. Box numbers run on through the rows: a video row has
  // five boxes starting at 2, so box 51 is the fifth field of row 10.
  std::vector<std::pair<int, int>> limits;  // box, width
};

// clang-format off
const ScreenLooks kLooks[] = {
  {"Video.dat", "Label8", "Label9",  "       Videokazety", 720,
   [] { return PageBytes<VideoPage>(
            {{"7", " 2", "1999", "  Pelíšky", "komedie  a  drama"}, {"17", "", "", "Kolja", ""}}); },
   {{2, 4}, {4, 6}, {5, 28}, {51, 30}}},
  {"Audio.dat", "Label9", "Label10", nullptr, 724,
   [] { return RecordBytes<AudioRecord>({"Kryl", " Bratříčku", "  Anděl", "Salome"}); },
   {{1, 22}, {22, 34}}},
  {"CD.dat", "Label7", "Label8", nullptr, 764,
   [] { return RecordBytes<CdRecord>({"Má vlast", "klasika", "Vyšehrad", "", " Vltava"}); },
   {{2, 22}, {3, 36}}},
  {"Disk.dat", "Label7", "Label8", "    Diskety", 1060,
   [] { return PageBytes<DiskPage>({{"3", " Hry", "  Tetris, Doom"}, {"13", "", "zálohy"}}); },
   {{2, 4}, {3, 32}, {31, 70}}},
};
// clang-format on

// The entry of a table that belongs to the screen kind T, found by its file.
template <typename T, typename Entry, size_t n>
const Entry& EntryOf(const Entry (&table)[n]) {
  for (const Entry& entry : table)
    if (T::file() == QLatin1String(entry.file)) return entry;
  // A missing entry fails the test but does not stop it. The first entry is returned so that the
  // caller still has a valid reference; whatever is checked against it afterwards means nothing.
  ADD_FAILURE() << "no entry for " << T::file().toStdString();
  return table[0];
}

class CatalogueTest : public ScreenTest {
 protected:
  // The search and number commands can leave the dialog loaded and hidden. It goes before the
  // screen does, so that no test inherits the text of the one before.
  void TearDown() override {
    forms::Unload<screens::Hled>();
    ScreenTest::TearDown();
  }
  // Chooses a menu item with the dialog answered as given; what the dialog showed.
  std::vector<DialogView> ask(const char* item, std::vector<D::Answer> answers) {
    // Besides the page number the driver is given the marked box, because these screens mark the
    // box of a hit. Both are read while the dialog is up; after choose returns, the scan is over
    // and the mark is gone.
    DialogDriver driver(
        std::move(answers), [this] { return pageNumber(); }, [this] { return markedBox(); });
    choose(item);
    return driver.seen;
  }
};

// The typed tests run once for each screen kind. Inside them the members of the base depend on the
// template parameter, which is why they are reached through this-> and openKind needs the word
// template.
template <typename T>
class EveryCatalogue : public CatalogueTest {};
TYPED_TEST_SUITE(EveryCatalogue, OtherCatalogueScreens, WindowNames);

// Opening creates the file but puts no page in it: the screen stands on page 1 while the count
// shows 0 and its word stays empty. The first page comes into being when it is written.
TYPED_TEST(EveryCatalogue, NewFileOpensOnAnEmptyFirstPage) {
  const ScreenLooks& c = EntryOf<TypeParam>(kLooks);
  screens::PageScreen& screen = this->template openKind<TypeParam>();
  EXPECT_TRUE(QFile::exists(this->dir_.filePath(TypeParam::file())));
  EXPECT_EQ(this->file().size(), 0);
  EXPECT_EQ(this->pageNumber(), "1");
  EXPECT_EQ(this->labelText(c.countLabel), "0");
  EXPECT_EQ(this->labelText(c.wordLabel), "");
  for (int number = TypeParam::firstBox; number <= TypeParam::lastBox; ++number)
    ASSERT_EQ(this->box(number), "") << number;
  if (c.title != nullptr) {
    EXPECT_EQ(this->box(1), QString::fromLatin1(c.title));
  }
  EXPECT_DOUBLE_EQ(screen.leftTwips(), (12000 - screen.widthTwips()) / 2) << "centred";
}

TYPED_TEST(EveryCatalogue, APageLoadedAndWrittenAgainKeepsItsBytes) {
  const ScreenLooks& c = EntryOf<TypeParam>(kLooks);
  const QByteArray page = c.page();
  const QByteArray zeros(c.record, '\0');
  // The second page is all zero bytes, not blanks. Blanks in its place after the test would mean
  // that merely moving to a page writes it.
  this->template openKind<TypeParam>(page + zeros);
  const int edited = TypeParam::firstBox + 1;
  const QString before = this->box(edited);
  // Typing and then restoring the text leaves the box as it was but the page marked as changed.
  // The mark is not a comparison of texts, so Command2 writes the page and the test can compare
  // what was written with what was loaded.
  this->type(edited, QStringLiteral("x"));
  this->textBox(edited).setText(before);
  ASSERT_TRUE(this->pageChanged());
  this->click("Command2");
  EXPECT_TRUE(SameBytes(this->file(), page + zeros, c.record))
      << "the second page is never written";
  EXPECT_EQ(this->pageNumber(), "2");
}

TYPED_TEST(EveryCatalogue, MenusAndPagingBarAreThoseOfEveryPageScreen) {
  this->template openKind<TypeParam>();
  const screens::PageScreen& screen = *this->screen_;
  EXPECT_EQ(screen.menuItem("meStr").caption(), QStringLiteral("Stránky"));
  EXPECT_EQ(screen.menuItem("miPri").caption(), QStringLiteral("Přidej"));
  EXPECT_EQ(screen.menuItem("miStr").caption(), QStringLiteral("Smaž "));
  EXPECT_EQ(screen.button("Command3").caption(), "Z");
  EXPECT_EQ(screen.button("Command1").caption(), "<<<");
  EXPECT_EQ(screen.button("Command2").caption(), ">>>");
  EXPECT_EQ(screen.button("Command4").caption(), "K");
}

// A box takes no more than its field stores, on every screen.
TYPED_TEST(EveryCatalogue, TypingStopsAtTheFieldAndThePageStoresWhatTheBoxShows) {
  for (const auto& [box, width] : EntryOf<TypeParam>(kLooks).limits) {
    SCOPED_TRACE(testing::Message() << "Text" << box);
    QFile::remove(this->dir_.filePath(TypeParam::file()));  // each box on a new file
    this->template openKind<TypeParam>();
    // The pattern has 16 letters, so six copies give 96, enough for the widest box: 70 plus the 6
    // that must be refused. It has no blanks, so the trimming below removes only padding.
    const QString typed = QStringLiteral("ŽluťoučkýKůňÚpěl").repeated(6).left(width + 6);
    this->type(box, typed);
    EXPECT_EQ(this->box(box), typed.left(width));
    // Command2 writes the page and Command3 shows the first page again, so the box is compared
    // with what the file gave back and not with what was typed.
    this->click("Command2");
    this->click("Command3");
    EXPECT_EQ(this->box(box).trimmed(), typed.left(width)) << "stored whole";
    this->closeScreen();
  }
}

// The four screens are different classes loaded one after another, so this is a plain test that
// takes each one as a form and needs no fixture.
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
      // A caption of "-" in the table stands for a separator line. It is wrapped in QByteArray
      // because == on two char pointers would compare addresses and not text.
      if (QByteArray(e.caption) == "-")
        EXPECT_TRUE(item.isSeparator()) << e.item;
      else
        EXPECT_EQ(item.caption(), QString::fromUtf8(e.caption)) << e.item;
    }
    // Each screen is closed before the next is loaded, as all of them use the same data directory.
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

// The video screen.

class VideoScreen : public CatalogueTest {
 protected:
  // Page 2 holds the cassettes 7 and 17, page 5 the cassette 70.
  QByteArray fivePages() const {
    // The filler page has no 7 in its cassette number, so pages 1, 3 and 4 give the number search
    // nothing. Page 2 also sets a trap: the year 1967 holds a 7 and must not count as a hit.
    const QByteArray other = PageBytes<VideoPage>({{"1", "1", "2001", "Kolja", "drama"}});
    return other +
           PageBytes<VideoPage>({{"7", "1", "1967", "Marketa Lazarová", "historický"},
                                 {"17", "2", "1999", "Pelíšky", "komedie, Hřebejk"}}) +
           other + other + PageBytes<VideoPage>({{"70", "1", "1985", "Vesničko", ""}});
  }
};

TEST_F(VideoScreen, NumberSearchStopsAtEveryCassetteNumberHoldingTheDigits) {
  openKind<VideoScreenKind>(fivePages());
  // The answers are for the question and the first two hits. Stop at the second hit does not end
  // the scan, so the third hit and the end text are still shown: 1 + 3 + 1 views.
  const std::vector<DialogView> seen =
      ask("miCis", {D::Type(QStringLiteral("7")), D::Press("Command1"), D::Press("Command2")});
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].catalogue, QStringLiteral("  Videokazety"));
  EXPECT_EQ(seen[0].message, QStringLiteral(" Zadej číslo kazety !"));
  // The page and the marked box of each hit. The number box of row r is 2 + 5 * (r - 1), which
  // gives box 2 for cassettes 7 and 70 in row 1 and box 7 for cassette 17 in row 2.
  const std::pair<const char*, int> hits[] = {{"2", 2}, {"2", 7}, {"5", 2}};
  // View 0 is the question, so hit i is in view i + 1.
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
  openKind<VideoScreenKind>(fivePages());
  screen_->textBox("Text2").setText(QStringLiteral("1"));  // a changed page is written first
  const std::vector<DialogView> seen = ask("miHle", {D::Type(QStringLiteral("hrebejk"))});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].catalogue, QStringLiteral("       Videokazety"));
  EXPECT_EQ(seen[1].message, QStringLiteral("Hledaný výraz je na řádku"));
  // The value is the number in row 1 of the page, padded to its field of four, although the hit is
  // in the row of cassette 17. Only the mark tells which row is meant.
  EXPECT_EQ(seen[1].value, "7   ");
  EXPECT_EQ(seen[1].markedBox, 11) << "the genre of row 2";
  EXPECT_EQ(seen[2].status, QStringLiteral("   HOTOVO !!! "));
  // The year 1967 is stored on page 2, so the two views, question and end, show that the scan
  // passed over it.
  EXPECT_EQ(ask("miHle", {D::Type(QStringLiteral("1967"))}).size(), 2u) << "years are not searched";
}

TEST_F(VideoScreen, AnEmptyNumberOrStopChangesNothing) {
  openKind<VideoScreenKind>(fivePages());
  // The edit is there to show the order of steps: Stop at the question comes before the page is
  // written, so the file keeps its bytes and the page remains marked as changed.
  type(5, QStringLiteral("x"));
  EXPECT_EQ(ask("miCis", {D::Press("Command2")}).size(), 1u);
  EXPECT_EQ(forms::Find<screens::Hled>(), nullptr) << "the dialog is unloaded";
  EXPECT_TRUE(SameBytes(file(), fivePages()));
  EXPECT_TRUE(pageChanged());
}

// Audio cassettes and CDs.

class TrackScreens : public CatalogueTest {
 protected:
  // Cassette 3 holds "Hutka" in its author, its second track and its last track.
  QByteArray cassettes(int count) const {
    QByteArray bytes;
    for (int i = 1; i <= count; ++i) {
      // A new record for each round, so the extra tracks of cassette 3 do not carry over into
      // cassette 4.
      AudioRecord cassette;
      cassette.setField(AudioRecord::Author, i == 3 ? u"Hutka" : u"Kryl");
      cassette.setField(AudioRecord::Title, u"Písně");
      cassette.setField(testing_support::TrackField(1), u"Anděl");
      // Tests that ask for fewer than three cassettes get none with "Hutka". The three places
      // differ in letter case and position, and the last track checks that the scan covers the
      // whole record.
      if (i == 3) {
        cassette.setField(testing_support::TrackField(2), u"Pochod Hutka");
        cassette.setField(testing_support::TrackField(20), u"hutka");
      }
      bytes += cassette.bytes();
    }
    return bytes;
  }
};

// Text22 holds the last track and comes right after the author, before the title in Text2. From
// Text21 the order runs through the four buttons and back to Text1.
TEST_F(TrackScreens, AudioTabOrderGoesFromTheAuthorToTheLastTrackThenTheTitle) {
  openKind<AudioScreenKind>();
  EXPECT_EQ(testing_support::TabVisits(*screen_, QStringLiteral("Text1"), 4),
            QStringList({"Text22", "Text2", "Text3", "Text4"}));
  EXPECT_EQ(testing_support::TabVisits(*screen_, QStringLiteral("Text21"), 5),
            QStringList({"Command1", "Command2", "Command3", "Command4", "Text1"}));
}

TEST_F(TrackScreens, AudioTextSearchReportsEveryBoxWithTheCassetteNumber) {
  openKind<AudioScreenKind>(cassettes(4));
  const std::vector<DialogView> seen = ask("miHle", {D::Type(QStringLiteral("HUTKA"))});
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].catalogue, QStringLiteral(" Audiokazety"));
  // Box 1 is the author and box 2 the title, and track n has box n + 2: tracks 2 and 20 give boxes
  // 4 and 22. One cassette is thus reported three times, each time with its record number 3.
  const int marked[] = {1, 4, 22};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(seen[i + 1].message, QStringLiteral("Výraz je na záznamu čís.:"));
    EXPECT_EQ(seen[i + 1].value, "3");
    EXPECT_EQ(seen[i + 1].markedBox, marked[i]);
  }
  EXPECT_EQ(seen[4].status, QStringLiteral("   HOTOVO !!! "));
  EXPECT_EQ(pageNumber(), "4");
}

// The number command of the audio and CD screens over five records: the catalogue the dialog
// names, its prompt, and for each typed text the page on screen afterwards and whether the user
// is told that the text is no number.
struct JumpCase {
  const char* typed;
  // The start is record 3 of 5, so a page of "3" means that the command did not move.
  const char* page;
  bool message;
};
struct NumberJumps {
  const char* file;
  const char* catalogue;
  const char* prompt;
  QByteArray (*record)();
  // Numbers are clamped to the records there are: 7 goes to 5 and -4 to 1, and 99999999999, too
  // large for 32 bits, also ends on 5. Blanks around a number are ignored, but "2a" is refused
  // whole and not read as 2. Zero differs between the screens: audio goes to record 1, while the
  // CD screen stays where it is.
  std::vector<JumpCase> cases;
};

// clang-format off
const NumberJumps kJumps[] = {
  {"Audio.dat", "  Audiokazety", " Zadej číslo kazety !", [] { return RecordBytes<AudioRecord>({"Kazeta"}); },
   {{"7", "5", false}, {"0", "1", false}, {" 2 ", "2", false}, {"-4", "1", false},
    {"99999999999", "5", false}, {"2a", "3", true}, {"čtyři", "3", true}}},
  {"CD.dat", "  CD disk", " Zadej číslo CD !", [] { return RecordBytes<CdRecord>({"CD"}); },
   {{"0", "3", false}, {"9", "5", false}, {"1", "1", false}}},
};
// clang-format on

template <typename T>
class NumberJump : public TrackScreens {};
using NumberScreens = ::testing::Types<AudioScreenKind, CdScreenKind>;
TYPED_TEST_SUITE(NumberJump, NumberScreens, WindowNames);

TYPED_TEST(NumberJump, ShowsTheRecordOfThatNumberClamped) {
  const NumberJumps& jumps = EntryOf<TypeParam>(kJumps);
  QByteArray bytes;
  // The five records are identical, so only the page number tells where the jump ended.
  for (int i = 0; i < 5; ++i) bytes += jumps.record();
  for (const JumpCase& c : jumps.cases) {
    SCOPED_TRACE(c.typed);
    this->template openKind<TypeParam>(bytes);
    this->click("Command2");
    this->click("Command2");  // record 3
    // Made anew for each case, so the count of messages covers this jump alone.
    testing_support::MessageBoxes boxes;
    const std::vector<DialogView> seen = this->ask("miCis", {D::Type(QString::fromUtf8(c.typed))});
    // The dialog is shown once whatever was typed: a refused text is told in a message box and
    // does not bring the question back.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].catalogue, QString::fromUtf8(jumps.catalogue));
    EXPECT_EQ(seen[0].message, QString::fromUtf8(jumps.prompt));
    EXPECT_EQ(this->pageNumber(), c.page);
    EXPECT_EQ(boxes.texts().size(), c.message ? 1 : 0);
    // The record length comes from the schema of the screen kind, as it differs between audio and
    // CD.
    EXPECT_TRUE(SameBytes(this->file(), bytes, records::FixedRecord(TypeParam::schema()).length()))
        << "nothing is written";
    // The command can leave the dialog loaded, so it is unloaded for the next case to begin with a
    // fresh one.
    forms::Unload<screens::Hled>();
    this->closeScreen();
  }
}

// On the CD screen zero ends the command before the write that precedes a real jump, so a pending
// edit stays in the box and out of the file.
TEST_F(TrackScreens, CdJumpToZeroLeavesTheDialogLoadedAndWritesNothing) {
  openKind<CdScreenKind>(RecordBytes<CdRecord>({"Má vlast"}));
  type(3, QStringLiteral("Vltava"));
  ask("miCis", {D::Type(QStringLiteral("0"))});
  ASSERT_NE(forms::Find<screens::Hled>(), nullptr);
  EXPECT_FALSE(forms::Find<screens::Hled>()->isVisible());
  EXPECT_TRUE(SameBytes(file(), RecordBytes<CdRecord>({"Má vlast"}), 764));
  EXPECT_EQ(box(3), "Vltava") << "the edit stays on screen";
}

TEST_F(TrackScreens, JumpWritesTheChangedRecordFirst) {
  openKind<AudioScreenKind>(cassettes(2));
  type(5, QStringLiteral("Salome"));
  ask("miCis", {D::Type(QStringLiteral("2"))});
  EXPECT_EQ(pageNumber(), "2");
  // Going back to record 1 reads it from the file, so the text in the box proves that the jump had
  // written it.
  click("Command3");
  EXPECT_EQ(box(5), "Salome");
}

TEST_F(TrackScreens, AFailedWriteCancelsTheJumpAndTheSearchAndKeepsTheEdit) {
  openKind<AudioScreenKind>();
  type(5, QStringLiteral("Salome"));
  testing_support::MessageBoxes boxes;
  {
    // The limit is below the 724 bytes of a cassette but above zero, so part of a record could be
    // written. The size of 0 checked at the end shows that no such part is left in the file.
    testing_support::FileSizeLimit limit(100);  // the file cannot take a cassette
    ASSERT_TRUE(limit.isSet());
    // One view means that only the question was shown. Both commands write the changed record
    // after the answer, and when that fails they go no further.
    EXPECT_EQ(ask("miCis", {D::Type(QStringLiteral("1"))}).size(), 1u);
    EXPECT_EQ(ask("miHle", {D::Type(QStringLiteral("Salome"))}).size(), 1u)
        << "no scan and no end text";
  }
  // One message for each of the two commands: the second tries the write again, because the edit
  // was kept after the first failure.
  EXPECT_EQ(boxes.texts().size(), 2);
  EXPECT_EQ(box(5), "Salome");
  EXPECT_TRUE(pageChanged());
  EXPECT_EQ(file().size(), 0);
}

// Command3 leads to the first record and leaves the focus in box 2, while Command2 and the adding
// of a page put it in box 1.
TEST_F(TrackScreens, FocusAfterPagingIsInTheFirstBoxAndAfterTheEndsInTheSecond) {
  openKind<CdScreenKind>(RecordBytes<CdRecord>({"a"}) + RecordBytes<CdRecord>({"b"}));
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
  // The zero-filled page comes first in the file and this one second, so the test can tell the
  // page that was written from the one that must keep its bytes.
  const QByteArray page = PageBytes<DiskPage>({{"3", "Hry", "Tetris"}});
  const QByteArray zeros(1060, '\0');
  dir.write(QStringLiteral("Disk.dat"), zeros + page);
  {
    screens::Disk& disk = forms::ShowModeless<screens::Disk>(dir.files());
    QApplication::setActiveWindow(&disk);
    // The title box is not part of the record, yet typing in it marks the page as changed. The
    // write that follows stores the same empty fields, and only the zero bytes turn into blanks.
    TypeInto(disk.textBox("Text1").widget(), QStringLiteral("moje"));
    EXPECT_TRUE(screens::PageScreenProbe::pageChanged(disk));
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
  // A new window shows the built-in title because the edited one was not stored anywhere.
  screens::Disk& again = forms::ShowModeless<screens::Disk>(dir.files());
  EXPECT_EQ(again.textBox("Text1").text(), QStringLiteral("    Diskety"));
  again.close();
  FlushDeletes();
}

// A disk row has three boxes, so the number of row 3 is in box 8 and the contents of row 2 in box
// 7. Searching for 3 finds the numbers 3, 13 and 30 but not the "13" within the contents.
TEST_F(CatalogueTest, DiskSearchesNumbersAsDigitsAndNamesWithContents) {
  openKind<DiskScreenKind>(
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
  // This is the number of the page in the file, not a diskette number: row 1 holds diskette 3 and
  // the hit is in the row of diskette 4.
  EXPECT_EQ(seen[1].value, "1");
  EXPECT_EQ(seen[1].markedBox, 7);
}

}  // namespace
}  // namespace screens_test
