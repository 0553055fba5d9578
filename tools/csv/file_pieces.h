// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file read a piece at a time through the file calls, for the readers of tables and
// collections that never hold a whole file.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>

#include "records/file_calls.h"
#include "records/file_status.h"
#include "records/link_rule.h"

namespace csv {

class FilePieces {
 public:
  static constexpr qsizetype kPiece = 64 * 1024;

  explicit FilePieces(const QString& path) : path_(path) {
    // Another user's link is refused as every file's is (records/link_rule.h).
    const records::FileStatus opened = records::OpenForReading(path, path, fd_);
    if (!opened.ok())
      problem_ = opened.message();
    else if (fd_ < 0)
      problem_ = records::FileStatus::Failure(records::FileStatus::Problem::NotOpen, path, ENOENT)
                     .message();
  }
  ~FilePieces() {
    if (fd_ >= 0) records::os::Close(fd_);
  }
  FilePieces(const FilePieces&) = delete;
  FilePieces& operator=(const FilePieces&) = delete;

  // The next piece; empty at the end or on a failure (problem() then says why).
  QByteArray next() {
    if (fd_ < 0) return {};
    QByteArray bytes(kPiece, Qt::Uninitialized);
    size_t done = 0;
    if (const int error = records::os::ReadFully(fd_, offset_, bytes.data(), kPiece, done);
        error != 0) {
      problem_ = records::FileStatus::FromErrno(error, path_).message();
      return {};
    }
    offset_ += off_t(done);
    bytes.truncate(qsizetype(done));
    return bytes;
  }
  const QString& problem() const { return problem_; }

 private:
  QString path_;
  int fd_ = -1;
  off_t offset_ = 0;
  QString problem_;
};

}  // namespace csv
