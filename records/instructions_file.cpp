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
#include "records/new_file.h"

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
  const QFileInfo info(target);
  // A copy that an interrupted save of an earlier version left beside the file goes.
  os::RemoveEntry(QFile::encodeName(target + QStringLiteral(".new")).constData());
  // A new file of its own, put in place of the user's own file only (records/new_file.h).
  NewFile file(info.absolutePath(), info.fileName(), Placing::ReplaceOwn, 0666, fileName);
  FileStatus status = file.create();
  if (status.ok()) status = file.write(QuotedItem(text));
  if (status.ok()) status = file.place();
  if (!status.ok() && !status.folder().isEmpty())
    return FileStatus::Failure(status.problem(), fileName, status.osError())
        .inFolder(status.folder(), info.exists());
  return status;
}

}  // namespace records
