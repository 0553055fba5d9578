// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lending register opened over "Pujc.dat" in a fresh folder, with today's date set.

#include "lending/face_picture.h"
#include "lending/lending_register.h"
#include "tests/lending/loan_pages.h"
#include "tests/screens/screen_fixture.h"

namespace lending_test {

using namespace std::chrono;

inline constexpr year_month_day kToday = 2024y / March / 15d;
inline const char* const kPast = "14.3.2024";
inline const char* const kFuture = "16.3.2024";

// The same pixels.
inline bool SamePicture(const QPixmap& a, const QPixmap& b) {
  return !a.isNull() && a.toImage().convertToFormat(QImage::Format_ARGB32) ==
                            b.toImage().convertToFormat(QImage::Format_ARGB32);
}

class RegisterTest : public screens_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    system_.setToday(kToday);
  }
  void TearDown() override { ScreenTest::TearDown(); }
  lending::LendingRegister& open(const QByteArray& fileBytes = {}) {
    due_ = false;
    return openScreen<lending::LendingRegister>(
        QStringLiteral("Pujc.dat"), fileBytes, [this](lending::LendingRegister& pujc) {
          QObject::connect(&pujc, &lending::LendingRegister::returnDatesChecked, &pujc,
                           [this](bool anyDue) { due_ = anyDue; });
        });
  }
  lending::LendingRegister& reg() const { return static_cast<lending::LendingRegister&>(*screen_); }
  bool showsFace(bool due) const {
    return SamePicture(reg().picture(QStringLiteral("Picture1")).picture(),
                       lending::FacePicture(dir_.folder(), due));
  }

  bool due_ = false;  // what the register's last check of the return dates told
};

}  // namespace lending_test
