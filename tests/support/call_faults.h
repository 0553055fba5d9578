// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Faults put in the way of the record layer's file calls: the n-th call fails with an errno,
// writes only part of its bytes before the next call fails, or the disk goes away for good.

#include <QString>
#include <QStringList>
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

}  // namespace testing_support
