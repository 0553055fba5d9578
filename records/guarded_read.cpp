// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/guarded_read.h"

#include <setjmp.h>
#include <signal.h>

#include <cstdint>
#include <mutex>

namespace records {

namespace {

struct Guard {
  sigjmp_buf back;
  std::uintptr_t begin;
  std::uintptr_t end;
};

// The guard of this thread's look, if it is looking.
thread_local Guard* current = nullptr;
struct sigaction before {};

void OnBusError(int signal, siginfo_t* info, void* context) {
  Guard* guard = current;
  const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
  if (guard != nullptr && info->si_code > 0 && at >= guard->begin && at < guard->end) {
    current = nullptr;
    siglongjmp(guard->back, 1);
  }
  // Any other bus error is what it was without the guard: the handler before it takes this one,
  // for a fault when the instruction runs again, for a signal sent on purpose at once.
  if ((before.sa_flags & SA_SIGINFO) != 0 && before.sa_sigaction != nullptr) {
    before.sa_sigaction(signal, info, context);
    return;
  }
  sigaction(SIGBUS, &before, nullptr);
  if (info->si_code <= 0) raise(signal);
}

void InstallHandler() {
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  // Not blocked while handled: the look jumps out of the handler and may be guarded again at
  // once, without a call to restore the signal mask on every look.
  action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, &before);
}

}  // namespace

bool ReadGuarded(const char* begin, size_t length, void (*look)(void* context), void* context) {
  static std::once_flag installed;
  std::call_once(installed, InstallHandler);
  Guard guard;
  guard.begin = reinterpret_cast<std::uintptr_t>(begin);
  guard.end = guard.begin + length;
  if (sigsetjmp(guard.back, 0) != 0) return false;
  current = &guard;
  look(context);
  current = nullptr;
  return true;
}

}  // namespace records
