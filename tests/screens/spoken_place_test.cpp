// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told on every page screen after each move: the control that has the
// focus, the place it speaks ("Videokazety, stránka 2 z 3") and the events that carry it there.
#include <QAccessible>
#include <QApplication>

#include "forms/focus_speech.h"
#include "tests/screens/dialog_driver.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/section_name_record.h"

namespace screens_test {
namespace {

using D = DialogDriver;

class SpokenPlace;

struct PlaceCase {
  std::string name;
  const records::CatalogueSchema* schema;
  const char* spokenName;
  const char* openFocus;    // the control that has the focus when the screen opens
  int openPage;             // the page it opens on, of three
  const char* pagingFocus;  // after ">>>"
  const char* addFocus;     // after "Přidej"
  int searchedField;        // a field the text search looks into; -1: the screen has no search
  const char* searchItem;
  screens::PageScreen& (*open)(SpokenPlace&, const QByteArray& bytes);
};

// The screen of the kind T (tests/screens/page_screen_kinds.h) and what it is heard to say.
template <typename T>
PlaceCase Case(const char* spokenName, const char* openFocus, int openPage, const char* pagingFocus,
               const char* addFocus, int searchedField, const char* searchItem);

// clang-format off
const PlaceCase kCases[] = {
  Case<BookSectionScreen<1>>("Obor1",       "Text2",    1, "Text2", "Text2", 3, "miHled"),
  Case<VideoScreenKind>(     "Videokazety", "Command1", 1, "Text2", "Text2", 3, "miHle"),
  Case<AudioScreenKind>(     "Audiokazety", "Text1",    1, "Text1", "Text1", 2, "miHle"),
  Case<CdScreenKind>(        "CD",          "Text1",    1, "Text1", "Text1", 0, "miHle"),
  Case<DiskScreenKind>(      "Diskety",     "Text1",    1, "Text1", "Text1", 1, "miHle"),
  Case<RegisterScreenKind>(  "Půjčovna",    "Text1",    3, "Text1", "Text1", 3, "miHle"),
  Case<NotebookScreenKind>(  "Poznámky",    "Text1",    1, "Text1", "Text1", -1, nullptr),
};
// clang-format on

// Every focus change, with the description its control has then: a screen reader is told of each
// and speaks the control with that description.
struct FocusEvent {
  QString control;
  QString description;
  bool operator==(const FocusEvent&) const = default;
};

class SpokenPlace : public ScreenTest, public ::testing::WithParamInterface<PlaceCase> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    QObject::connect(qApp, &QApplication::focusChanged, &watch_, [this](QWidget*, QWidget* now) {
      if (now != nullptr) focusEvents_.push_back({now->objectName(), now->accessibleDescription()});
    });
  }

  template <typename T>
  static screens::PageScreen& Open(SpokenPlace& test, const QByteArray& bytes) {
    return test.openKind<T>(bytes);
  }

  // Three pages, the second holding "hledané" in the searched field.
  static QByteArray ThreePages(const PlaceCase& c) {
    QByteArray bytes;
    for (int page = 1; page <= 3; ++page) {
      records::FixedRecord record(*c.schema);
      if (page == 2 && c.searchedField >= 0)
        record.setField(c.searchedField, QStringLiteral("hledané"));
      bytes += record.bytes();
    }
    return bytes;
  }

  // The control with the focus and what it speaks besides its name.
  std::pair<QString, QString> spoken() const {
    QWidget* focused = screen_->focusWidget();
    if (focused == nullptr) return {};
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(focused);
    return {focused->objectName(), node->text(QAccessible::Description)};
  }
  QString place(const PlaceCase& c, int page, int pages) const {
    return QStringLiteral("%1, stránka %2 z %3")
        .arg(QString::fromUtf8(c.spokenName))
        .arg(page)
        .arg(pages);
  }

  std::vector<FocusEvent> focusEvents_;
  QObject watch_;

  template <typename T>
  friend PlaceCase Case(const char*, const char*, int, const char*, const char*, int, const char*);
};

template <typename T>
PlaceCase Case(const char* spokenName, const char* openFocus, int openPage, const char* pagingFocus,
               const char* addFocus, int searchedField, const char* searchItem) {
  return {T::window().toStdString(),
          &T::schema(),
          spokenName,
          openFocus,
          openPage,
          pagingFocus,
          addFocus,
          searchedField,
          searchItem,
          &SpokenPlace::Open<T>};
}

TEST_P(SpokenPlace, EveryMoveIsSpokenByTheControlThatHasTheFocus) {
  const PlaceCase& c = GetParam();
  c.open(*this, ThreePages(c));
  EXPECT_EQ(screen_->accessibleName(), QString::fromUtf8(c.spokenName));
  EXPECT_EQ(spoken(), std::pair(QString(c.openFocus), place(c, c.openPage, 3))) << "opened";

  click("Command3");  // "Z"
  focusEvents_.clear();
  click("Command2");  // ">>>"
  EXPECT_EQ(spoken(), std::pair(QString(c.pagingFocus), place(c, 2, 3))) << ">>>";
  // The focus change itself carries the new place.
  EXPECT_EQ(focusEvents_,
            (std::vector<FocusEvent>{{"Command2", ""}, {c.pagingFocus, place(c, 2, 3)}}));

  choose("miPri");
  EXPECT_EQ(spoken(), std::pair(QString(c.addFocus), place(c, 4, 4))) << "Přidej";

  // "Smaž " leaves the focus where it is; the control is given the focus again once the page
  // has settled, so that the reader speaks it.
  QCoreApplication::processEvents();  // the next command is an event of its own
  focusEvents_.clear();
  choose("miStr");
  EXPECT_EQ(spoken(), std::pair(QString(c.addFocus), place(c, 4, 4))) << "Smaž";
  EXPECT_TRUE(focusEvents_.empty());
  QTest::qWait(forms::FocusSpeech::kSettleMs + forms::FocusSpeech::kRestMs + 100);
  const QString client = screen_->clientArea()->objectName();
  EXPECT_EQ(focusEvents_, (std::vector<FocusEvent>{{client, ""}, {c.addFocus, place(c, 4, 4)}}))
      << "Smaž";

  if (c.searchItem == nullptr) return;
  std::vector<std::pair<QString, QString>> heard;  // in the dialog, at each showing
  auto hear = [&heard](screens::Hled& dialog) {
    QWidget* focused = dialog.focusWidget();
    heard.emplace_back(focused->objectName(), focused->accessibleDescription());
  };
  DialogDriver driver({[&](screens::Hled& d) {
                         hear(d);
                         D::Type("hledané")(d);
                       },
                       [&](screens::Hled& d) {
                         hear(d);
                         d.button("Command1").click();
                       },
                       [&](screens::Hled& d) {
                         hear(d);
                         d.button("Command1").click();
                       }},
                      [this] { return pageNumber(); });
  choose(c.searchItem);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].first, "Text1") << "asked";
  EXPECT_EQ(heard[1].first, "Command1") << "the hit";
  EXPECT_TRUE(heard[1].second.endsWith(place(c, 2, 4))) << heard[1].second.toStdString();
  EXPECT_EQ(heard[2], std::pair(QStringLiteral("Command1"), QStringLiteral("HOTOVO !!!")));
  // Back on the screen, which shows the last page.
  EXPECT_EQ(spoken().second, place(c, 4, 4)) << "after the search";
}

INSTANTIATE_TEST_SUITE_P(Screens, SpokenPlace, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(BookScreenTest, ASectionIsCalledByTheNameTheChooserGivesIt) {
  dir_.write("obor.dat", testing_support::SectionNameRecord("Beletrie"));
  Section1& screen = open(BookPageOf("Čapek") + BookPageOf("Hašek"));
  EXPECT_EQ(screen.accessibleName(), "Beletrie");
  EXPECT_EQ(screen.spokenPlace(), "Beletrie, stránka 1 z 2");
  EXPECT_EQ(screen.label("Label2").accessibleName(), "Číslo stránky: 1");
  EXPECT_EQ(screen.label("Label9").accessibleName(), "Počet stránek: 2");
}

}  // namespace
}  // namespace screens_test
