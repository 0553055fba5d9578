// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Page screens driven as a user drives them, on real widgets, over files in a fresh temporary
// folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "forms/form_registry.h"
#include "records/record_types.h"
#include "screens/book_section.h"
#include "tests/screens/page_screen_kinds.h"
#include "tests/screens/page_screen_probe.h"
#include "tests/support/fake_system.h"
#include "tests/support/qt_print.h"
#include "tests/support/record_texts.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/typing.h"

namespace screens_test {

using Section1 = screens::Obor<1>;

using testing_support::PageBytes;
using testing_support::RecordBytes;

// A book page whose rows hold the given cells, row by row: {order, location, year, author, title}.
inline QByteArray BookPageBytes(std::initializer_list<std::initializer_list<const char*>> rows) {
  return PageBytes<records::BookPage>(rows);
}

// A page with one author in row 1, so that pages can be told apart.
inline QByteArray BookPageOf(const char* author) {
  return BookPageBytes({{"1", "", "", author, ""}});
}

// Equal bytes, or where they first differ (`record` bytes a record).
inline ::testing::AssertionResult SameBytes(const QByteArray& actual, const QByteArray& expected,
                                            int record = 720) {
  if (actual == expected) return ::testing::AssertionSuccess();
  qsizetype at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return ::testing::AssertionFailure()
         << "lengths " << actual.size() << " and " << expected.size()
         << ", first difference at byte " << at << " (record " << at / record + 1 << ", byte "
         << at % record << "): " << actual.mid(at, 16).toHex(' ').toStdString() << " instead of "
         << expected.mid(at, 16).toHex(' ').toStdString();
}

using testing_support::TypeInto;

inline void FlushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Any page screen, opened over its file in a fresh folder and driven as the user drives it.
class ScreenTest : public ::testing::Test {
 protected:
  testing_support::FakeSystem system_;

  void TearDown() override { closeScreen(); }

  // Opens the screen of type S over its file `fileName`, which holds `fileBytes` (no file when
  // they are null); `beforeLoading` runs on it before it loads, to hear what it tells then.
  template <typename S>
  S& openScreen(
      const QString& fileName, const QByteArray& fileBytes = {},
      const std::function<void(S&)>& beforeLoading = [](S&) {}) {
    fileName_ = fileName;
    if (!fileBytes.isNull()) dir_.write(fileName, fileBytes);
    S& screen = forms::LoadThen<S>(beforeLoading, MadeFrom<S>(desk_));
    screen_ = &screen;
    closer_ = [] {
      if (S* open = forms::Find<S>()) open->close();
    };
    screen.showModeless();
    QApplication::setActiveWindow(&screen);
    return screen;
  }
  // Opens the screen of the kind T (tests/screens/page_screen_kinds.h) over its file.
  template <typename T>
  typename T::Screen& openKind(const QByteArray& fileBytes = {}) {
    return openScreen<typename T::Screen>(T::file(), fileBytes);
  }
  void closeScreen() {
    if (closer_) closer_();
    FlushDeletes();
    screen_ = nullptr;
  }
  QByteArray file() const { return dir_.read(fileName_); }
  forms::TextBox& textBox(int number) const {
    return screen_->textBox(QStringLiteral("Text%1").arg(number));
  }
  QString box(int number) const { return textBox(number).text(); }
  void type(int number, const QString& text) { TypeInto(textBox(number).widget(), text); }
  void click(const char* button) {
    QTest::mouseClick(screen_->button(QString::fromLatin1(button)).widget(), Qt::LeftButton);
  }
  void choose(const char* menuItem) { screen_->menuItem(QString::fromLatin1(menuItem)).click(); }
  QString labelText(const char* name) const {
    return screen_->label(QString::fromLatin1(name)).caption();
  }
  QString pageNumber() const { return labelText("Label2"); }
  bool pageChanged() const { return screens::PageScreenProbe::pageChanged(*screen_); }
  bool pageUnreadable() const { return screens::PageScreenProbe::pageUnreadable(*screen_); }
  // The boxes that have the focus or are marked, by number; 0 for none.
  int focusedBox() const {
    return boxWhere([](forms::TextBox& b) { return b.hasFocus(); });
  }
  int markedBox() const {
    return boxWhere([](forms::TextBox& b) { return b.isMarked(); });
  }

  testing_support::TempDataDir dir_;
  screens::Desk desk_{dir_.files()};
  screens::PageScreen* screen_ = nullptr;

 private:
  int boxWhere(const std::function<bool(forms::TextBox&)>& test) const {
    for (int number = 1; number <= 60; ++number) {
      const QString name = QStringLiteral("Text%1").arg(number);
      if (screen_->findChild<QWidget*>(name) == nullptr) continue;
      if (test(screen_->textBox(name))) return number;
    }
    return 0;
  }

  QString fileName_;
  std::function<void()> closer_;
};

// Section 1 of the books over "kniho1.dat".
class BookScreenTest : public ScreenTest {
 protected:
  Section1& open(const QByteArray& fileBytes = {}) {
    return openScreen<Section1>(QStringLiteral("kniho1.dat"), fileBytes);
  }
};

}  // namespace screens_test
