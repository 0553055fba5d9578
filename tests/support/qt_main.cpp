// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry point: one QApplication for the whole test program, on the offscreen platform
// unless a real display is asked for.
#include <gtest/gtest.h>

#include <QApplication>

// Allocations that the system libraries under Qt keep until the process ends. Built into the
// test programs so that test discovery, which runs them too, sees the same list.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libdbus\nleak:libglib\n";
}

extern "C" const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}

int main(int argc, char** argv) {
  // Offscreen unless the test runs in an X session of its own (tests/support/x_session.sh).
  const QByteArray platform = qgetenv("TAMVERO_TEST_PLATFORM");
  qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
