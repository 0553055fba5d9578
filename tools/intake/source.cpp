// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/intake/source.h"

#include <fcntl.h>

#include <QFile>
#include <QFileInfo>

#include "records/file_calls.h"
#include "records/file_status.h"
#include "records/link_rule.h"
#include "tools/intake/source_kinds.h"

namespace intake {

// Picks the reader for a file by its first 4096 bytes, not by its name. OpenSource reads them,
// closes the file and hands the path to OpenTable, OpenTellico or OpenGcstar; a file it cannot
// read or place gives nullptr and a message in problem. mediumColumn goes through the columns a
// source has named and gives the first that means the medium, or -1.
int Source::mediumColumn() const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].meaning == Meaning::Medium) return int(i);
  return -1;
}

std::unique_ptr<Source> OpenSource(const QString& path, QString& problem) {
  // What the file is, by its first bytes: a zip (a workbook or Tellico's archive), XML (Tellico's
  // or GCstar's collection) or a table.
  QByteArray head(4096, '\0');
  // Another user's link is refused as every file's is (records/link_rule.h).
  int fd = -1;
  if (const records::FileStatus opened = records::OpenForReading(path, path, fd); !opened.ok()) {
    problem = opened.message();
    return nullptr;
  }
  // An ok status can still come without a descriptor; that is told as a file that does not exist.
  if (fd < 0) {
    problem =
        records::FileStatus::Failure(records::FileStatus::Problem::NotRead, path, ENOENT).message();
    return nullptr;
  }
  size_t done = 0;
  const int error = records::os::ReadFully(fd, 0, head.data(), size_t(head.size()), done);
  records::os::Close(fd);
  if (error != 0) {
    problem =
        records::FileStatus::Failure(records::FileStatus::Problem::NotRead, path, error).message();
    return nullptr;
  }
  // Without this a file shorter than 4096 bytes would end in the zeros the buffer was filled with.
  head.truncate(qsizetype(done));
  // A zip keeps its entries' names uncompressed, and an .ods its type in a first, stored entry, so
  // both can be found without unpacking.
  if (head.startsWith("PK")) {
    if (head.contains("xl/") || head.contains("[Content_Types].xml"))
      return OpenTable(path, TableKind::Xlsx, problem);
    if (head.contains("tellico.xml")) return OpenTellico(path, true, problem);
    if (head.contains("application/vnd.oasis.opendocument.spreadsheet"))
      return OpenTable(path, TableKind::Ods, problem);
    problem =
        QStringLiteral("Soubor „%1“ je archiv, který není sešit .xlsx ani .ods ani sbírka Tellico.")
            .arg(path);
    return nullptr;
  }
  // A byte order mark is no white space to trimmed(), so it is tested apart.
  const QByteArray start = head.trimmed();
  if (start.startsWith('<') || start.startsWith("\xEF\xBB\xBF<")) {
    if (head.contains("<tellico") || head.contains("periapsis.org/tellico"))
      return OpenTellico(path, false, problem);
    if (head.contains("<collection") && head.contains("type=\"GC"))
      return OpenGcstar(path, problem);
    problem = QStringLiteral("Soubor „%1“ je XML, ale není sbírka Tellico ani GCstar.").arg(path);
    return nullptr;
  }
  // Whatever starts as neither zip nor XML, an empty file too, is tried as CSV.
  return OpenTable(path, TableKind::Csv, problem);
}

}  // namespace intake
