// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conditions that make writing to a file fail, set up for the lifetime of an object.

#include <sys/resource.h>

#include <csignal>
#include <string>

namespace testing_support {

// Root writes any file whatever its permission bits say. While this object lives, the calling
// thread gives up that privilege, so a read-only file or folder stops root as it stops anyone
// else. For other users it changes nothing.
class PermissionBitsEnforced {
 public:
  PermissionBitsEnforced();
  ~PermissionBitsEnforced();
  PermissionBitsEnforced(const PermissionBitsEnforced&) = delete;
  PermissionBitsEnforced& operator=(const PermissionBitsEnforced&) = delete;

  // False when the privilege could not be given up; `why()` says what went wrong.
  bool active() const { return active_; }
  const std::string& why() const { return why_; }

 private:
  bool active_ = false;
  bool dropped_ = false;
  std::string why_;
};

// Files of this process cannot grow beyond `bytes` while this object lives: a write past the
// limit writes what fits and then fails with EFBIG (the signal it would raise is ignored).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool isSet() const { return set_; }
  // Lifts the limit before the object goes away.
  void lift();

 private:
  rlimit former_{};
  struct sigaction formerSignal_ {};
  bool set_ = false;
};

}  // namespace testing_support
