// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shortens every read of the record layer's file calls while it lives, and so refuses every
// mapping (os::MapForReading): a search reads the files into memory instead of looking at them
// where they lie. Header only, for the tests and the fuzz targets alike.

#include "records/file_calls.h"

namespace testing_support {

class HalvedReads : public records::os::CallFilter {
 public:
  HalvedReads() { records::os::SetCallFilter(this); }
  ~HalvedReads() override { records::os::SetCallFilter(nullptr); }
  HalvedReads(const HalvedReads&) = delete;
  HalvedReads& operator=(const HalvedReads&) = delete;
  int intercept(records::os::Call call, size_t& length) override {
    if (call == records::os::Call::Read && length > 1) length /= 2;
    return 0;
  }
};

}  // namespace testing_support
