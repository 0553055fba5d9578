// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/instructions_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <climits>

#include "records/codepage.h"
#include "records/data_file.h"
#include "records/file_calls.h"

namespace records {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// The text of a quoted item starting at the opening quotation mark: up to the closing one, a
// doubled mark standing for one.
QByteArray UnquoteItem(QByteArrayView bytes) {
  QByteArray text;
  for (qsizetype i = 1; i < bytes.size(); ++i) {
    if (bytes[i] != '"') {
      text += bytes[i];
    } else if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
      text += '"';
      ++i;
    } else {
      break;
    }
  }
  return text;
}

QByteArray WithoutFinalLineEnd(QByteArray bytes) {
  if (bytes.endsWith(kLineEnd)) {
    bytes.chop(2);
  } else if (bytes.endsWith('\n')) {
    bytes.chop(1);
  }
  return bytes;
}

QByteArray QuotedItem(QStringView text) {
  QString stored = text.toString();
  stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  stored.replace(u'\n', QString::fromLatin1(kLineEnd));
  stored.replace(u'"', QStringLiteral("\"\""));
  return '"' + EncodeText(stored) + '"' + kLineEnd;
}

}  // namespace

FileStatus LoadInstructions(const DataFolder& folder, QString& text, const QString& fileName) {
  text.clear();
  const QFileInfo info(folder.resolve(fileName));
  // A link that leads nowhere is reported by the opening below rather than taken for no file.
  if (!info.exists() && !info.isSymLink()) return FileStatus::Success();

  DataFile file(folder);
  // A file we may not write is still read; only one that cannot be opened at all fails.
  if (FileStatus opened = file.open(fileName); !file.isOpen()) return opened;
  std::int64_t length = 0;
  if (FileStatus sized = file.size(length); !sized.ok()) return sized;
  if (length > INT_MAX) return FileStatus::FromErrno(EFBIG, fileName);
  QByteArray bytes;
  if (FileStatus read = file.readAt(0, int(length), bytes); !read.ok()) return read;

  const QByteArray stored = bytes.startsWith('"') ? UnquoteItem(bytes) : WithoutFinalLineEnd(bytes);
  text = DecodeText(stored);
  // A CR LF is a line break. Carriage returns just before one cannot be told from the break on
  // screen, and a save could not keep them: they go with it.
  static const QRegularExpression kLineBreak(QStringLiteral("\r+\n"));
  text.replace(kLineBreak, QStringLiteral("\n"));
  return FileStatus::Success();
}

FileStatus SaveInstructions(const DataFolder& folder, QStringView text, const QString& fileName) {
  const QString target = folder.resolve(fileName);
  const QString newName = QFileInfo(target).fileName() + QStringLiteral(".new");
  const QString newPath = folder.filePath(newName);
  const QByteArray newBytes = QFile::encodeName(newPath);
  // A copy left by an interrupted save is ours and may be longer than the new text, which would
  // keep its tail: while it cannot be removed, nothing is saved.
  if (const int error = os::RemoveEntry(newBytes.constData()); error != 0)
    return FileStatus::FromErrno(error, fileName);

  FileStatus status;
  {
    DataFile file(folder);
    file.setJournaled(false);
    status = file.open(newName);
    if (status.ok()) status = file.writeAt(0, QuotedItem(text));
  }
  if (status.ok() && os::Rename(newBytes.constData(), QFile::encodeName(target).constData()) != 0) {
    status = FileStatus::FromErrno(errno, fileName);
  }
  if (!status.ok()) {
    // On a disk that fails for good the copy stays; the next save removes it first.
    os::RemoveEntry(newBytes.constData());
    const FileStatus failed = FileStatus::Failure(status.problem(), fileName, status.osError());
    return status.folder().isEmpty() ? failed
                                     : failed.inFolder(status.folder(), QFileInfo::exists(target));
  }
  // The renamed entry itself is made durable.
  os::SyncFolder(QFile::encodeName(folder.path()).constData());
  return status;
}

}  // namespace records
