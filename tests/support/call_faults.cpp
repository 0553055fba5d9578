// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/call_faults.h"

#include <cerrno>

namespace testing_support {

using records::os::Call;

// Supplies the table of write faults and the filters that carry them out. Each filter registers
// itself with the record layer when made, and its intercept() is then asked about the calls: 0
// lets a call run, an errno makes it fail, and a changed length cuts it short. Going away clears
// the filter instead of restoring an earlier one, so two must not be nested. CallSweep makes a
// FailingCall for each run and moves the failing position on by one.
const std::vector<Fault>& WriteFaults() {
  static const std::vector<Fault> faults = {
      {"ENOSPC", ENOSPC, false, false, {"disk je plný (kód 28)"}},
      {"EDQUOT", EDQUOT, false, false, {"překročena kvóta disku (kód 122)"}},
      // Creating a file that the folder refuses names the folder.
      {"EROFS", EROFS, false, false, {"disk je jen pro čtení (kód 30)"}},
      {"EACCES",
       EACCES,
       false,
       false,
       {"chybí oprávnění k zápisu (kód 13)", "přístup odepřen (kód 13)"}},
      {"EIO", EIO, false, false, {"chyba vstupu/výstupu (kód 5)"}},
      {"EFBIG", EFBIG, false, false, {"soubor by byl příliš velký (kód 27)"}},
      {"EBUSY", EBUSY, false, false, {"zaneprázdněn (kód 16)"}},
      {"EINTR", EINTR, false, false, {"operace byla přerušena (kód 4)"}},
      {"short", 0, true, false, {}},
      {"short_then_EIO", EIO, true, false, {"chyba vstupu/výstupu (kód 5)"}},
      {"short_then_ENOSPC", ENOSPC, true, false, {"disk je plný (kód 28)"}},
      {"EIO_for_good", EIO, false, true, {"chyba vstupu/výstupu (kód 5)"}},
      {"short_then_EIO_for_good", EIO, true, true, {"chyba vstupu/výstupu (kód 5)"}},
  };
  return faults;
}

FailingCall::FailingCall(int n, const Fault& fault) : n_(n), fault_(fault) {
  records::os::SetCallFilter(this);
}

FailingCall::~FailingCall() {
  lift();
}

void FailingCall::lift() {
  // Clears the filter once only, so the destructor of an object already lifted does not remove a
  // filter installed since.
  if (installed_) records::os::SetCallFilter(nullptr);
  installed_ = false;
}

int FailingCall::intercept(Call call, size_t& length) {
  // After the strike, a lasting fault fails every call, while a short write fails just the next
  // one, of whatever kind. With n = 2 and short_then_EIO, the second write of 10 bytes is cut to
  // 5, the call after it gets EIO, and the rest run.
  if (struck_ && (fault_.forGood || failNext_)) {
    failNext_ = false;
    return fault_.error;
  }
  if (struck_) return 0;
  // Short faults count writes alone, so n is then the n-th write and not the n-th call.
  if (fault_.shortWrite && call != Call::Write) return 0;
  if (++counted_ < n_) return 0;
  struck_ = true;
  if (!fault_.shortWrite) return fault_.error;
  // A single byte stays whole, as halving would make it a write of nothing.
  length = length > 1 ? length / 2 : length;
  failNext_ = fault_.error != 0;
  return 0;
}

FailingCallsOf::FailingCallsOf(Call kind, int error) : kind_(kind), error_(error) {
  records::os::SetCallFilter(this);
}

FailingCallsOf::~FailingCallsOf() {
  records::os::SetCallFilter(nullptr);
}

int FailingCallsOf::intercept(Call call, size_t&) {
  return call == kind_ ? error_ : 0;
}

StepAtCall::StepAtCall(Call kind, std::function<void()> step, bool everyCall)
    : kind_(kind), step_(std::move(step)), everyCall_(everyCall) {
  records::os::SetCallFilter(this);
}

StepAtCall::~StepAtCall() {
  records::os::SetCallFilter(nullptr);
}

int StepAtCall::intercept(Call call, size_t&) {
  if (call != kind_ || inside_ || (done_ && !everyCall_)) return 0;
  done_ = inside_ = true;
  step_();
  inside_ = false;
  return 0;
}

bool CallSweep::next() {
  trace_.reset();
  // struck_ starts out true to let the first run begin. An action of three calls gets four runs:
  // the fourth goes through undisturbed and ends the sweep here. A run that never calls strike()
  // ends it too.
  if (!struck_) return false;
  ++n_;
  struck_ = false;
  trace_.emplace(__FILE__, __LINE__, ::testing::Message() << "call " << n_);
  return true;
}

bool CallSweep::strike(const std::function<void()>& action) {
  FailingCall failing(n_, fault_);
  action();
  failing.lift();
  struck_ = failing.struck();
  return struck_;
}

::testing::AssertionResult CallSweep::failedWhereItMust() const {
  if (fault_.shownReason.isEmpty() || fault_.error == EINTR || failures_ > 0)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the fault " << fault_.name << " never made it fail";
}

}  // namespace testing_support
