// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A power cut played on a few files: their bytes kept as they were before every file call that
// the filter lets through (what the disk holds when the power goes just then), and torn between
// two such states (a file that changed holding the first half of its change); a kept state is
// put back as after a restart, each file keeping its inode.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "records/file_calls.h"

namespace testing_support {

// The files by path; a path missing is no file.
using KeptFiles = std::map<QString, QByteArray>;

KeptFiles KeepFiles(const QStringList& paths);
void RestoreFiles(const QStringList& paths, const KeptFiles& files);
KeptFiles TornBetween(const KeptFiles& before, const KeptFiles& after);

class PowerCuts : public records::os::CallFilter {
 public:
  explicit PowerCuts(QStringList paths);
  ~PowerCuts() override;
  PowerCuts(const PowerCuts&) = delete;
  PowerCuts& operator=(const PowerCuts&) = delete;
  int intercept(records::os::Call call, size_t& length) override;

  std::vector<KeptFiles> states_;  // before each call
  std::vector<records::os::Call> calls_;

 private:
  QStringList paths_;
};

}  // namespace testing_support
