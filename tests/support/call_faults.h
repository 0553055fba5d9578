// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Faults put in the way of the record layer's file calls: the n-th call fails with an errno,
// writes only part of its bytes before the next call fails, or the disk goes away for good; and
// the runs of one action with each of its calls failing in turn.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "records/file_calls.h"

namespace testing_support {

struct Fault {
  const char* name;
  int error;        // 0: the call is only cut short and the next one runs
  bool shortWrite;  // the n-th write writes half its bytes, then the next call fails
  bool forGood;     // every call from the n-th on fails
  // What the message may say about it (any one of them); none when the write must still land.
  QStringList shownReason;

  bool toldIn(const QString& message) const {
    for (const QString& reason : shownReason)
      if (message.contains(reason)) return true;
    return false;
  }
};

inline void PrintTo(const Fault& fault, std::ostream* out) {
  *out << fault.name;
}

// The faults that every write point is tried with.
const std::vector<Fault>& WriteFaults();

// Fails calls as `fault` says, counting from the moment it is made until it goes away.
class FailingCall : public records::os::CallFilter {
 public:
  FailingCall(int n, const Fault& fault);
  ~FailingCall() override;
  FailingCall(const FailingCall&) = delete;
  FailingCall& operator=(const FailingCall&) = delete;

  int intercept(records::os::Call call, size_t& length) override;
  // Whether the fault has struck: when it has not, there were fewer than n calls (or writes).
  bool struck() const { return struck_; }
  void lift();

 private:
  int n_;
  Fault fault_;
  int counted_ = 0;
  bool struck_ = false;
  bool failNext_ = false;
  bool installed_ = true;
};

// Every call of one kind fails with `error` while the object lives; the others run.
class FailingCallsOf : public records::os::CallFilter {
 public:
  FailingCallsOf(records::os::Call kind, int error);
  ~FailingCallsOf() override;
  FailingCallsOf(const FailingCallsOf&) = delete;
  FailingCallsOf& operator=(const FailingCallsOf&) = delete;

  int intercept(records::os::Call call, size_t& length) override;

 private:
  records::os::Call kind_;
  int error_;
};

// Does `step` before the first call of one kind while the object lives (every one of them, with
// `everyCall`), as someone else would at that moment; the calls themselves run. A call that the
// step makes itself does not start it again.
class StepAtCall : public records::os::CallFilter {
 public:
  StepAtCall(records::os::Call kind, std::function<void()> step, bool everyCall = false);
  ~StepAtCall() override;
  StepAtCall(const StepAtCall&) = delete;
  StepAtCall& operator=(const StepAtCall&) = delete;

  int intercept(records::os::Call call, size_t& length) override;

 private:
  records::os::Call kind_;
  std::function<void()> step_;
  bool everyCall_;
  bool done_ = false;
  bool inside_ = false;
};

// Runs one action again and again, its first file call failing as `fault` says, then its second,
// and so on, until a run in which the fault no longer struck: the action made fewer calls.
//
//   CallSweep sweep(fault);
//   while (sweep.next()) {
//     … set the case up …
//     sweep.strike([&] { … the action … });
//     … check what it left; sweep.failed() when the action failed …
//   }
//   EXPECT_TRUE(sweep.failedWhereItMust());
class CallSweep {
 public:
  explicit CallSweep(const Fault& fault) : fault_(fault) {}

  // Starts the next run (traced as "call n"); false after a run in which the fault did not strike.
  bool next();
  int call() const { return n_; }
  // Runs `action` with the run's call failing; whether the fault struck in it.
  bool strike(const std::function<void()>& action);
  bool struck() const { return struck_; }
  // Counts a run in which the action failed.
  void failed() { ++failures_; }
  // Whether some run failed, as one must for every fault with a reason to tell (an interrupted
  // call is repeated and may never show).
  ::testing::AssertionResult failedWhereItMust() const;

 private:
  Fault fault_;
  int n_ = 0;
  bool struck_ = true;
  int failures_ = 0;
  std::optional<::testing::ScopedTrace> trace_;
};

}  // namespace testing_support
