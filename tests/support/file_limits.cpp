// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/file_limits.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace testing_support {

namespace {

// Changes what the kernel lets this process write and puts it back when the guarding object goes
// away. Root's override privileges leave only the thread's effective set and stay in the permitted
// one, which is what allows them to be raised again. The size limit likewise lowers only the soft
// value.
constexpr unsigned kOverrides = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH;

bool SetOverrides(bool enabled, std::string& why) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &header, data) != 0) {
    why = std::string("capget: ") + std::strerror(errno);
    return false;
  }
  if (enabled) {
    // Masked with the permitted set, since capset refuses an effective capability that is not
    // permitted.
    data[0].effective |= kOverrides & data[0].permitted;
  } else {
    data[0].effective &= ~kOverrides;
  }
  if (syscall(SYS_capset, &header, data) != 0) {
    why = std::string("capset: ") + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

PermissionBitsEnforced::PermissionBitsEnforced() {
  // Other users are already bound by permission bits; dropped_ stays false, so the destructor
  // raises nothing.
  if (geteuid() != 0) {
    active_ = true;
    return;
  }
  dropped_ = SetOverrides(false, why_);
  active_ = dropped_;
}

PermissionBitsEnforced::~PermissionBitsEnforced() {
  std::string ignored;
  if (dropped_) SetOverrides(true, ignored);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  // Ignored before the limit is set, because SIGXFSZ ends the process by default.
  sigaction(SIGXFSZ, &ignore, &formerSignal_);
  getrlimit(RLIMIT_FSIZE, &former_);
  rlimit limit = former_;
  limit.rlim_cur = bytes;
  set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
  lift();
  sigaction(SIGXFSZ, &formerSignal_, nullptr);
}

void FileSizeLimit::lift() {
  if (set_) setrlimit(RLIMIT_FSIZE, &former_);
  // Makes a second call do nothing, as when the destructor follows an explicit lift().
  set_ = false;
}

}  // namespace testing_support
