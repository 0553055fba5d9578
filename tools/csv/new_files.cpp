// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/csv/new_files.h"

#include <QDir>
#include <QFile>

#include "records/file_calls.h"

namespace csv {

namespace {

// Writes a set of files through one shared buffer: begin() creates a file, write() gathers bytes
// and passes them on once at least 1 MiB is waiting, and end() writes the rest. begin() empties
// the buffer, so without an end() before it the last bytes of the previous file are lost.
// putInPlace() comes after the last end().
constexpr qsizetype kBuffer = 1 << 20;

using records::FileStatus;

}  // namespace

NewFiles::NewFiles(QString folder, Mode mode) : folder_(std::move(folder)), mode_(mode) {}

NewFiles::~NewFiles() {
  discard();
}

void NewFiles::discard() {
  files_.clear();
  buffer_.clear();
}

FileStatus NewFiles::begin(const QString& name) {
  auto file = std::make_unique<records::NewFile>(
      folder_, name,
      mode_ == Mode::Create ? records::Placing::NoReplace : records::Placing::ReplaceOwn, 0666);
  if (FileStatus created = file->create(); !created.ok()) return created;
  files_.push_back(std::move(file));
  buffer_.clear();
  return FileStatus::Success();
}

FileStatus NewFiles::flush() {
  if (buffer_.isEmpty()) return FileStatus::Success();
  // Needs a file begun before, since back() on an empty vector is undefined.
  const FileStatus written = files_.back()->write(buffer_);
  buffer_.clear();
  return written;
}

FileStatus NewFiles::write(QByteArrayView bytes) {
  buffer_.append(bytes);
  return buffer_.size() >= kBuffer ? flush() : FileStatus::Success();
}

FileStatus NewFiles::end() {
  return flush();
}

FileStatus NewFiles::putInPlace() {
  for (size_t i = 0; i < files_.size(); ++i) {
    if (FileStatus placed = files_[i]->place(); !placed.ok()) {
      // Data files come all or none: those already in place go again.
      if (mode_ == Mode::Create)
        for (size_t j = 0; j < i; ++j)
          records::os::RemoveEntry(QFile::encodeName(files_[j]->path()).constData());
      discard();
      return placed;
    }
  }
  // With the list empty, a later discard() or the destructor has no placed file to touch.
  files_.clear();
  return FileStatus::Success();
}

}  // namespace csv
