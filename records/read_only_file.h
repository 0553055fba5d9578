// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data file opened only for reading, for looking through it without any chance of changing
// it: a missing file stays missing.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace records {

class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  ~ReadOnlyFile() { close(); }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // Opens `name` in the data directory (ResolveDataFile). Returns 0, or the system's error
  // number when the file exists but cannot be read; a missing file gives 0 and stays closed.
  int open(const QString& name);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  // The length of the open file in bytes (0 for a device or a closed file).
  std::int64_t size() const { return size_; }
  // Reads `length` bytes at `offset` into `out`; what lies beyond the end reads as zero.
  // Returns 0 or the system's error number. Safe to call from several threads at once.
  int readAt(std::int64_t offset, qsizetype length, char* out) const;

 private:
  int fd_ = -1;
  std::int64_t size_ = 0;
};

}  // namespace records
