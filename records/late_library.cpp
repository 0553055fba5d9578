// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/late_library.h"

#include <dlfcn.h>

namespace records {

// Bound at once and kept to itself: a missing function shows at loading, and the library's
// names do not mix with the program's.
LateLibrary::LateLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}

void* LateLibrary::address(const char* name) const {
  void* found = handle_ != nullptr ? dlsym(handle_, name) : nullptr;
  if (found == nullptr) missing_ = true;
  return found;
}

}  // namespace records
