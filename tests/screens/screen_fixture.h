#pragma once
// Book section screens driven as a user drives them, on real widgets, over files in a fresh
// temporary folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "forms/form_registry.h"
#include "forms/screen.h"
#include "records/record_types.h"
#include "screens/book_section.h"
#include "tests/support/qt_print.h"
#include "tests/support/temp_data_dir.h"

namespace screens_test {

using Section1 = screens::Obor<1>;

// A book page whose rows hold the given cells, row by row: {order, location, year, author, title}.
inline QByteArray BookPageBytes(std::initializer_list<std::array<const char*, 5>> rows) {
  records::BookPage page;
  int r = 0;
  for (const auto& row : rows) {
    for (int c = 0; c < 5; ++c) page.setCell(r, c, QString::fromUtf8(row[c]));
    ++r;
  }
  return page.bytes();
}

// A page with one author in row 1, so that pages can be told apart.
inline QByteArray BookPageOf(const char* author) {
  return BookPageBytes({{"1", "", "", author, ""}});
}

// Equal bytes, or where they first differ.
inline ::testing::AssertionResult SameBytes(const QByteArray& actual, const QByteArray& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  qsizetype at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return ::testing::AssertionFailure()
         << "lengths " << actual.size() << " and " << expected.size()
         << ", first difference at byte " << at << " (record " << at / 720 + 1 << ", byte "
         << at % 720 << "): " << actual.mid(at, 16).toHex(' ').toStdString() << " instead of "
         << expected.mid(at, 16).toHex(' ').toStdString();
}

inline void TypeInto(QWidget* widget, const QString& text) {
  widget->setFocus();
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::KeyAction::Click, widget, Qt::Key_unknown, QString(c),
                        Qt::NoModifier);
}

inline void FlushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class BookScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { forms::SetScreenSizeTwips({12000, 9000}); }
  void TearDown() override {
    closeScreen();
    forms::SetScreenSizeTwips({});
  }

  // Opens section 1 over the file "kniho1.dat" holding these pages.
  Section1& open(const QByteArray& fileBytes = {}) {
    if (!fileBytes.isNull()) dir_.write(QStringLiteral("kniho1.dat"), fileBytes);
    screen_ = &forms::Load<Section1>();
    screen_->showModeless();
    QApplication::setActiveWindow(screen_);
    return *screen_;
  }
  void closeScreen() {
    if (forms::Find<Section1>() != nullptr) forms::Find<Section1>()->close();
    FlushDeletes();
    screen_ = nullptr;
  }
  QByteArray file() const { return dir_.read(QStringLiteral("kniho1.dat")); }
  QString box(int number) const {
    return screen_->textBox(QStringLiteral("Text%1").arg(number)).text();
  }
  void type(int number, const QString& text) {
    TypeInto(screen_->textBox(QStringLiteral("Text%1").arg(number)).widget(), text);
  }
  void click(const char* button) {
    QTest::mouseClick(screen_->button(QString::fromLatin1(button)).widget(), Qt::LeftButton);
  }
  QString labelText(const char* name) const {
    return screen_->label(QString::fromLatin1(name)).caption();
  }
  QString pageNumber() const { return labelText("Label2"); }

  testing_support::TempDataDir dir_;
  Section1* screen_ = nullptr;
};

}  // namespace screens_test
