// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data file opened only for reading, for looking through it without any chance of changing
// it: a missing file stays missing.

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "records/data_folder.h"
#include "records/file_status.h"

namespace records {

class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(DataFolder folder) : folder_(std::move(folder)) {}
  ~ReadOnlyFile() { close(); }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // Opens `name` in the file's folder (DataFolder::resolve) under the rule on links (link_rule.h).
  // Fails only when the file exists but cannot be read (NotRead) or is reached through another
  // user's link (ForeignLink); a missing file succeeds and stays closed.
  FileStatus open(const QString& name);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  // The length of the open file in bytes (0 for a device or a closed file).
  std::int64_t size() const { return size_; }
  // Reads `length` bytes at `offset` into `out`; what lies beyond the end reads as zero.
  // Safe to call from several threads at once. `read`, when given, tells how many came from the
  // file.
  FileStatus readAt(std::int64_t offset, qsizetype length, char* out,
                    qsizetype* read = nullptr) const;
  // The file as another program left it, shorter than at opening: FileChanged with its records
  // of `recordLength` bytes at opening and now, as a record file reports it.
  FileStatus cutShort(int recordLength) const;

  // Maps the open plain file, up to the length it had when opened, so that lookAt hands on its
  // bytes where they lie in the system's cache instead of a copy. A file that cannot be mapped
  // (a share that refuses it, a filter in the way) is read with readAt.
  void map();
  bool isMapped() const { return mapped_ != nullptr; }

  // A mapped file is looked at in spans of this many bytes, each starting at a multiple of it.
  static constexpr std::int64_t kSpan = std::int64_t(1) << 21;

  // Hands `look` the `length` bytes at `offset` of a mapped file, which lie within the file and
  // within one span, where they lie in the mapping; afterwards the span's pages leave the
  // program's memory again (the system's cache keeps them). A file that another program cut short
  // meanwhile is FileChanged (cutShort), and `look` may have seen only the bytes before the first
  // page that is gone; it must own nothing that needs destroying (see ReadGuarded). Safe to call
  // from several threads at once, for different spans.
  template <class Look>
  FileStatus lookAt(std::int64_t offset, qsizetype length, int recordLength, Look& look) const {
    return lookAt(
        offset, length, recordLength,
        [](void* context, const char* bytes) { (*static_cast<Look*>(context))(bytes); }, &look);
  }

 private:
  FileStatus lookAt(std::int64_t offset, qsizetype length, int recordLength,
                    void (*look)(void* context, const char* bytes), void* context) const;

  DataFolder folder_;
  int fd_ = -1;
  QString name_;
  std::int64_t size_ = 0;
  const char* mapped_ = nullptr;  // size_ bytes
};

}  // namespace records
