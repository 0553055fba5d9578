// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/power_cuts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>

namespace testing_support {

// Copies a set of files into memory, puts such a copy back on disk, and blends two copies into a
// half-finished change. From construction to destruction a PowerCuts object is the installed call
// filter, and each intercepted call adds one entry to states_ and one to calls_, so equal indices
// belong together.
KeptFiles KeepFiles(const QStringList& paths) {
  KeptFiles files;
  for (const QString& path : paths) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) files[path] = file.readAll();
  }
  return files;
}

void RestoreFiles(const QStringList& paths, const KeptFiles& files) {
  for (const QString& path : paths) {
    const auto kept = files.find(path);
    // A path without kept bytes could not be opened when the state was taken, so whatever has
    // appeared there since is removed.
    if (kept == files.end()) {
      QFile::remove(path);
      continue;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(kept->second), kept->second.size());
  }
}

KeptFiles TornBetween(const KeptFiles& before, const KeptFiles& after) {
  KeptFiles torn = before;
  for (const auto& [path, bytes] : after) {
    const QByteArray old = before.count(path) != 0 ? before.at(path) : QByteArray();
    if (old == bytes) continue;
    qsizetype from = 0;
    while (from < std::min(old.size(), bytes.size()) && old[from] == bytes[from]) ++from;
    // With old "abcd" and new "abXYZW", from is 2 and half is 2 + (6 - 2) / 2 = 4, which gives
    // "abXY".
    const qsizetype half = from + (std::max(old.size(), bytes.size()) - from) / 2;
    QByteArray mix = bytes.left(half);
    if (old.size() > half) mix += old.mid(half);
    torn[path] = mix;
  }
  return torn;
}

PowerCuts::PowerCuts(QStringList paths) : paths_(std::move(paths)) {
  records::os::SetCallFilter(this);
}

PowerCuts::~PowerCuts() {
  records::os::SetCallFilter(nullptr);
}

int PowerCuts::intercept(records::os::Call call, size_t&) {
  states_.push_back(KeepFiles(paths_));
  calls_.push_back(call);
  return 0;
}

}  // namespace testing_support
