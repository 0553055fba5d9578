// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/link_rule.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "records/file_calls.h"

namespace records {

// Looks at one name per round with lstat, so a link's owner is known before its target is looked
// at.
FileStatus CheckLinks(const QString& path, const QString& name, int fd, bool* throughLink) {
  QByteArray at = QFile::encodeName(path);
  struct stat info {};
  if (throughLink != nullptr) *throughLink = false;
  // At most 40 names are looked at: 39 links and the file behind them pass, while links in a
  // circle end in ELOOP.
  for (int hop = 0; hop < 40; ++hop) {
    if (os::LStat(at.constData(), &info) != 0) {
      // Before the opening, a link that leads to nothing also counts as a missing file; with `fd`
      // open, a vanished name is a failure.
      if (errno == ENOENT && fd < 0) return FileStatus::Success();
      return FileStatus::Failure(FileStatus::Problem::NotOpen, name, errno);
    }
    if (!S_ISLNK(info.st_mode)) {
      struct stat opened {};
      if (fd < 0) return FileStatus::Success();
      if (os::FStat(fd, &opened) != 0)
        return FileStatus::Failure(FileStatus::Problem::NotOpen, name, errno);
      if (os::SameFile(opened, info)) return FileStatus::Success();
      // Changed between the look and the opening.
      return FileStatus::Failure(FileStatus::Problem::NotOpen, name, EAGAIN);
    }
    if (throughLink != nullptr) *throughLink = true;
    if (info.st_uid != ::geteuid()) {
      return FileStatus::Failure(FileStatus::Problem::ForeignLink, name)
          .with({QString::number(info.st_uid)});
    }
    char target[4096];
    const ssize_t length = os::ReadLink(at.constData(), target, sizeof target);
    if (length < 0) return FileStatus::Failure(FileStatus::Problem::NotOpen, name, errno);
    const QByteArray said(target, qsizetype(length));
    // A relative target counts from the link's own folder: "/d/x" holding "y/z" leads to "/d/y/z".
    at = said.startsWith('/')
             ? said
             : QFile::encodeName(QFileInfo(QFile::decodeName(at)).absolutePath()) + '/' + said;
  }
  return FileStatus::Failure(FileStatus::Problem::NotOpen, name, ELOOP);
}

FileStatus OpenForReading(const QString& path, const QString& name, int& fd) {
  fd = -1;
  // Refused before anything is opened: opening a device can already do something.
  if (FileStatus links = CheckLinks(path, name); !links.ok()) return links;
  const QByteArray encoded = QFile::encodeName(path);
  int opened;
  do {
    opened = os::Open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (opened < 0 && errno == EINTR);
  // The file may have gone since the check: still a success, with `fd` left at -1.
  if (opened < 0)
    return errno == ENOENT ? FileStatus::Success()
                           : FileStatus::Failure(FileStatus::Problem::NotOpen, name, errno);
  // The name may have been changed since the first check, so the links are walked again and must
  // end at the file now open.
  if (FileStatus links = CheckLinks(path, name, opened); !links.ok()) {
    os::Close(opened);
    return links;
  }
  // Handed over only here, so a caller has nothing to close after a failure.
  fd = opened;
  return FileStatus::Success();
}

}  // namespace records
