// SPDX-License-Identifier: GPL-3.0-or-later
// A library loaded at its first call: its calls work as linked ones, and a library or a call
// that is missing leaves the table incomplete instead of a call into nothing.
#include "records/late_library.h"

#include <gtest/gtest.h>
#include <string.h>

namespace {

struct TextCalls {
  explicit TextCalls(const records::LateLibrary& library) : library(library) {}
  const records::LateLibrary& library;
  TAMVERO_LATE_CALL(strlen);
  TAMVERO_LATE_CALL(strspn);
};

TEST(LateLibrary, ItsCallsWorkAsTheLinkedOnes) {
  const records::LateLibrary library("libc.so.6");
  const TextCalls calls(library);
  ASSERT_TRUE(library.complete());
  EXPECT_EQ(calls.strlen("Půjčovna"), strlen("Půjčovna"));
  EXPECT_EQ(calls.strspn("kniho1.dat", "hikno"), 5u);
}

TEST(LateLibrary, AMissingLibraryOrCallLeavesItIncomplete) {
  const records::LateLibrary missing("libtamvero-none.so.0");
  const TextCalls none(missing);
  EXPECT_FALSE(missing.complete());
  EXPECT_EQ(none.strlen, nullptr);

  const records::LateLibrary library("libc.so.6");
  EXPECT_TRUE(library.complete());
  EXPECT_EQ(library.call<void (*)()>("tamvero_no_such_call"), nullptr);
  EXPECT_FALSE(library.complete());
}

}  // namespace
