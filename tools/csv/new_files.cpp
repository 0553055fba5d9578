// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/csv/new_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>

#include "records/file_calls.h"

namespace csv {

namespace {

constexpr qsizetype kBuffer = 1 << 20;

using records::FileStatus;

// Puts `from` under the name `to`, which must not exist yet (not even as a link): renamed where
// the file system can refuse to replace, so that no second name is left to remove; else linked
// (`linked`: `from` stays as a second name); else, without hard links, renamed after a look,
// refusing all the same to replace what is there.
int PlaceWithoutReplacing(const char* from, const char* to, bool& linked) {
  linked = false;
  if (records::os::RenameWithoutReplacing(from, to) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (records::os::Link(from, to) == 0) {
    linked = true;
    return 0;
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
  struct stat info {};
  if (records::os::LStat(to, &info) == 0) return EEXIST;
  return records::os::Rename(from, to) == 0 ? 0 : errno;
}

}  // namespace

NewFiles::NewFiles(QString folder, Mode mode) : folder_(std::move(folder)), mode_(mode) {}

NewFiles::~NewFiles() {
  discard();
}

void NewFiles::discard() {
  if (fd_ >= 0) records::os::Close(fd_);
  fd_ = -1;
  for (const File& file : files_)
    if (!file.inPlace) records::os::RemoveEntry(file.temporary.constData());
  files_.clear();
}

QString NewFiles::pathOf(const QString& name) const {
  return QDir::toNativeSeparators(QDir(folder_).filePath(name));
}

FileStatus NewFiles::failed(int error) const {
  return FileStatus::FromErrno(error, pathOf(files_.back().name));
}

FileStatus NewFiles::begin(const QString& name) {
  File file{name, {}, QFile::encodeName(QDir(folder_).filePath(name))};
  // A new name of its own beside the file; created only if nothing, not even a link, is there.
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    file.temporary = QFile::encodeName(QDir(folder_).filePath(
        QStringLiteral(".%1.%2.tmp")
            .arg(name)
            .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'))));
    fd_ = records::os::Open(file.temporary.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    const int error = errno;
    FileStatus status = FileStatus::FromErrno(error, pathOf(name));
    return status.problem() == FileStatus::Problem::NoPermission ? status.inFolder(folder_)
                                                                 : status;
  }
  files_.push_back(file);
  written_ = 0;
  buffer_.clear();
  return FileStatus::Success();
}

QString NewFiles::temporaryPath() const {
  return files_.empty() ? QString() : QFile::decodeName(files_.back().temporary);
}

FileStatus NewFiles::flush() {
  if (buffer_.isEmpty()) return FileStatus::Success();
  if (const int error = records::os::WriteFully(fd_, off_t(written_), buffer_.constData(),
                                                size_t(buffer_.size()));
      error != 0)
    return failed(error);
  written_ += buffer_.size();
  buffer_.clear();
  return FileStatus::Success();
}

FileStatus NewFiles::write(QByteArrayView bytes) {
  buffer_.append(bytes);
  return buffer_.size() >= kBuffer ? flush() : FileStatus::Success();
}

FileStatus NewFiles::end() {
  FileStatus status = flush();
  if (status.ok())
    if (const int error = records::os::SyncData(fd_); error != 0) status = failed(error);
  records::os::Close(fd_);
  fd_ = -1;
  return status;
}

FileStatus NewFiles::putInPlace() {
  for (File& file : files_) {
    const QByteArray temporary = file.temporary;
    const int error =
        mode_ == Mode::Create
            ? PlaceWithoutReplacing(temporary.constData(), file.final.constData(), file.linked)
            : (records::os::Rename(temporary.constData(), file.final.constData()) == 0 ? 0 : errno);
    if (error != 0) {
      if (mode_ == Mode::Create)
        for (File& placed : files_)
          if (placed.inPlace) {
            records::os::RemoveEntry(placed.final.constData());
            placed.inPlace = false;
          }
      FileStatus status = FileStatus::FromErrno(error, pathOf(file.name));
      if (status.problem() == FileStatus::Problem::NoPermission)
        status = status.inFolder(folder_, true);
      return status;
    }
    file.inPlace = true;
  }
  // The temporary names of linked files go; the files stay under their own names.
  for (const File& file : files_)
    if (file.linked) records::os::RemoveEntry(file.temporary.constData());
  records::os::SyncFolder(QFile::encodeName(folder_).constData());
  return FileStatus::Success();
}

}  // namespace csv
