// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/csv/catalogue_csv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "records/data_folder.h"
#include "records/file_calls.h"
#include "records/file_status.h"
#include "records/link_rule.h"
#include "records/private_folder.h"
#include "records/record_file.h"
#include "tools/csv/catalogue_table.h"
#include "tools/csv/csv_table.h"
#include "tools/csv/new_files.h"
#include "tools/csv/workbook_reader.h"
#include "tools/csv/workbook_writer.h"

namespace csv {

namespace {

using records::FileStatus;

// Turns a data folder's fixed-length records into CSV tables or one workbook, and such tables back
// into data files. Both directions go through Catalogues() and put their output into a NewFiles
// batch: begin, write and end for each file, then putInPlace() once when all have succeeded. A
// failure on the way discards the batch and takes away the output folder if this call made it.
// Export reads blocks of this many records; import passes rows to a TableBuilder, which hands
// finished bytes to the batch.
constexpr int kRecordsAtOnce = 256;

// The file of that name in the folder, in whatever letter case it was copied, a link there
// included; empty when there is none, or when the system cannot tell (`looked` says why).
QString ExistingFile(const QString& folder, const QString& name, FileStatus& looked) {
  const QString path = records::DataFolder(folder).resolve(name);
  struct stat info {};
  looked = FileStatus::Success();
  // LStat does not follow a link, so one that leads nowhere still counts as a file of that name
  // and is not passed over as missing.
  if (records::os::LStat(QFile::encodeName(path).constData(), &info) == 0) return path;
  // These two mean that nothing is there. Any other error leaves the question open and has to stop
  // the caller: taken as missing, an export would leave a catalogue out without a word.
  if (errno != ENOENT && errno != ENOTDIR)
    looked = FileStatus::Failure(FileStatus::Problem::NotOpen, path, errno);
  return {};
}

// The folder, made when missing; `made` tells whether this call made it.
bool MakeFolder(const QString& folder, bool& made, QString& problem) {
  // Asked before the call below, as afterwards the folder is there either way.
  made = !QFileInfo(folder).isDir();
  const int error = records::os::MakeFolders(QFile::encodeName(folder).constData());
  if (error == 0) return true;
  problem = FileStatus::Failure(FileStatus::Problem::FolderNotMade, folder, error).message();
  return false;
}

// Takes away a folder this command made, when nothing was put in it.
void UnmakeFolder(const QString& folder, bool made) {
  if (made) records::os::RemoveFolder(QFile::encodeName(folder).constData());
}

// Reads the data file record after record; `each` gets every record with its number.
FileStatus ForEachRecord(const QString& path, const Catalogue& catalogue, int& count,
                         const std::function<FileStatus(int, const records::FixedRecord&)>& each) {
  int fd = -1;
  count = 0;
  // Another user's link is refused as the windows refuse it (records/link_rule.h).
  if (FileStatus opened = records::OpenForReading(path, path, fd); !opened.ok()) return opened;
  // Opening can succeed without a descriptor; here that is reported as a missing file.
  if (fd < 0) return FileStatus::Failure(FileStatus::Problem::NotOpen, path, ENOENT);
  struct stat info {};
  FileStatus status;
  // From here on errors go into `status` and nothing returns early, so the descriptor is closed at
  // the end.
  if (records::os::FStat(fd, &info) != 0) status = FileStatus::FromErrno(errno, path);
  std::unique_ptr<records::FixedRecord> record = catalogue.makeRecord();
  const int length = record->length();
  // Fixed from the size at this moment; records added later are not read.
  count = status.ok() ? records::CountRecords(info.st_size, length) : 0;
  QByteArray block;
  for (int n = 1; n <= count && status.ok(); ++n) {
    // Record 1 has index 0 and record 256 index 255; record 257 is at 0 again and makes the next
    // block be read, from offset 256 * length.
    const int inBlock = (n - 1) % kRecordsAtOnce;
    if (inBlock == 0) {
      // A new block of zeros each time: the last read may fill only part of it, and a reused block
      // would show records of the block before.
      block = QByteArray(qsizetype(length) * kRecordsAtOnce, '\0');
      size_t done = 0;
      if (const int error = records::os::ReadFully(fd, off_t(n - 1) * length, block.data(),
                                                   size_t(block.size()), done);
          error != 0) {
        status = FileStatus::FromErrno(error, path);
        break;
      }
    }
    // A short last record reads its missing bytes as zeros.
    record->setBytes(QByteArrayView(block).sliced(qsizetype(inBlock) * length, length));
    // A failure from `each` ends the loop through its condition and is returned.
    status = each(n, *record);
  }
  records::os::Close(fd);
  return status;
}

// Adds the bytes of the file `path` to the file begun last in `files`.
FileStatus CopyInto(const QString& path, NewFiles& files) {
  int fd = -1;
  if (FileStatus opened = records::OpenForReading(path, path, fd); !opened.ok()) return opened;
  if (fd < 0) return FileStatus::Failure(FileStatus::Problem::NotRead, path, ENOENT);
  FileStatus status;
  // 1 MiB, left unfilled because only the bytes actually read are passed on.
  QByteArray block(1 << 20, Qt::Uninitialized);
  // The end is a read that brings nothing, so the size need not be known. A file of exactly 1 MiB
  // takes two reads.
  for (off_t offset = 0; status.ok();) {
    size_t done = 0;
    if (const int error =
            records::os::ReadFully(fd, offset, block.data(), size_t(block.size()), done);
        error != 0)
      status = FileStatus::Failure(FileStatus::Problem::NotRead, path, error);
    else if (done == 0)
      break;
    else
      status = files.write(QByteArrayView(block).first(qsizetype(done)));
    offset += off_t(done);
  }
  records::os::Close(fd);
  return status;
}

}  // namespace

Outcome ExportCatalogues(const QString& dataFolder, const QString& out, Format format) {
  Outcome outcome;
  if (!QFileInfo(dataFolder).isDir()) {
    outcome.report << QStringLiteral("Složka „%1“ neexistuje.").arg(dataFolder);
    return outcome;
  }
  const bool workbook = format == Format::Workbook;
  // For a workbook `out` names the file and the batch works in the folder around it; for tables
  // `out` is the folder itself.
  const QString outFolder = workbook ? QFileInfo(out).absolutePath() : out;
  QString problem;
  bool made = false;
  if (!MakeFolder(outFolder, made, problem)) {
    outcome.report << problem;
    return outcome;
  }
  // An export may replace earlier output, unlike an import, which uses Create.
  NewFiles files(outFolder, NewFiles::Mode::Replace);
  // The library writes the workbook by its name, and its sheets' rows into temporary files:
  // both in a folder of our own that no one else may enter, from which it is copied into place.
  records::PrivateFolder scratch;
  auto fail = [&](const FileStatus& status, bool inScratch = false) {
    outcome.report << status.message();
    if (inScratch)
      outcome.report << QStringLiteral(
                            "Sešit se skládá v dočasné složce „%1“ (podle proměnné TMPDIR).")
                            .arg(QDir::toNativeSeparators(scratch.path()));
    outcome.report << (workbook ? QStringLiteral("Sešit nebyl zapsán.")
                                : QStringLiteral("Žádná tabulka nebyla zapsána."));
    // Discarded first, since the folder can be taken away only when nothing is left in it.
    files.discard();
    UnmakeFolder(outFolder, made);
    return outcome;
  };
  const QString workbookName = QFileInfo(out).fileName();
  // Declared after `scratch`, so the writer is destroyed before the folder its files lie in.
  std::unique_ptr<WorkbookWriter> writer;
  if (workbook) {
    if (const FileStatus status = scratch.create(); !status.ok()) return fail(status);
    writer = std::make_unique<WorkbookWriter>(scratch.filePath(workbookName), scratch.path(),
                                              QDir::toNativeSeparators(out));
  }
  QStringList done;
  for (const Catalogue& catalogue : Catalogues()) {
    FileStatus looked;
    const QString path = ExistingFile(dataFolder, catalogue.dataFile, looked);
    if (!looked.ok()) return fail(looked);
    // A catalogue without a data file is left out and is no error; only when all are missing does
    // the export fail, below.
    if (path.isEmpty()) continue;
    QString table = catalogue.tableName() + QStringLiteral(".csv");
    FileStatus status;
    int records = 0;
    if (workbook) {
      table = QStringLiteral("%1, list %2").arg(QFileInfo(out).fileName(), catalogue.tableName());
      writer->addSheet(catalogue);
      // Adding rows reports nothing here; trouble with the workbook is looked for in the status of
      // close().
      status = ForEachRecord(path, catalogue, records, [&](int n, const records::FixedRecord& r) {
        writer->addRecord(catalogue, n, r);
        return FileStatus::Success();
      });
    } else {
      // Each step runs only if the one before succeeded, so `status` keeps the first failure.
      status = files.begin(table);
      if (status.ok()) status = files.write(CsvTableStart(catalogue));
      if (status.ok())
        status = ForEachRecord(path, catalogue, records, [&](int n, const records::FixedRecord& r) {
          return files.write(CsvTableRows(catalogue, n, r));
        });
      if (status.ok()) status = files.end();
    }
    if (!status.ok()) return fail(status);
    done << QStringLiteral("%1 → %2: %3")
                .arg(QFileInfo(path).fileName(), table, PagesWord(catalogue, records));
  }
  if (done.isEmpty()) {
    outcome.report << QStringLiteral("Ve složce „%1“ není žádný katalog.").arg(dataFolder);
    files.discard();
    UnmakeFolder(outFolder, made);
    return outcome;
  }
  if (workbook) {
    // The workbook has to be closed before it is copied. The extra argument adds the temporary
    // folder to the message, since that is where the writing failed.
    FileStatus status = writer->close();
    if (!status.ok()) return fail(status, true);
    status = files.begin(workbookName);
    if (status.ok()) status = CopyInto(scratch.filePath(workbookName), files);
    if (status.ok()) status = files.end();
    if (!status.ok()) return fail(status);
  }
  if (const FileStatus status = files.putInPlace(); !status.ok()) return fail(status);
  // Kept apart until now, so that a failed export does not list tables as if they had been
  // written.
  outcome.report = done;
  outcome.ok = true;
  return outcome;
}

Outcome ImportCatalogues(const QString& in, const QString& dataFolder) {
  Outcome outcome;
  // A file is a workbook with a sheet for each catalogue; a folder holds a table for each.
  std::unique_ptr<WorkbookReader> workbook;
  // Any other path, even one that does not exist, is taken as a folder; with no table found there,
  // it ends in the message for an empty folder.
  if (QFileInfo(in).isFile()) {
    workbook = std::make_unique<WorkbookReader>(in);
    if (!workbook->problem().isEmpty()) {
      outcome.report << workbook->problem();
      return outcome;
    }
  }
  // The pointers are used after the loop below, so Catalogues() has to give a list that lasts, not
  // a temporary one. This first pass only looks, which is why it can return without cleaning up.
  std::vector<std::pair<const Catalogue*, QString>> tables;  // and the path or sheet of each
  for (const Catalogue& catalogue : Catalogues()) {
    FileStatus looked;
    const QString source =
        workbook ? (workbook->hasSheet(catalogue.tableName()) ? catalogue.tableName() : QString())
                 : ExistingFile(in, catalogue.tableName() + QStringLiteral(".csv"), looked);
    // A table to import asks whether its data file is there already.
    QString existing;
    // ExistingFile() resets `looked`, so a second call after a failed first one would wipe out the
    // failure.
    if (looked.ok() && !source.isEmpty())
      existing = ExistingFile(dataFolder, catalogue.dataFile, looked);
    if (!looked.ok()) {
      outcome.report << looked.message() << QStringLiteral("Nic nebylo zapsáno.");
      return outcome;
    }
    if (source.isEmpty()) continue;
    // One data file already there refuses the whole import, before the folder or any file is made.
    if (!existing.isEmpty()) {
      outcome.report << QStringLiteral(
                            "Soubor „%1“ už existuje; import katalog nepřepíše. Zvolte prázdnou "
                            "složku.")
                            .arg(existing);
      return outcome;
    }
    tables.emplace_back(&catalogue, source);
  }
  if (tables.empty()) {
    outcome.report << (workbook ? QStringLiteral("Sešit „%1“ nemá žádný list katalogu (kniho1, "
                                                 "Video …).")
                                : QStringLiteral("Ve složce „%1“ není žádná tabulka katalogu "
                                                 "(kniho1.csv, Video.csv …)."))
                          .arg(in);
    return outcome;
  }
  QString problem;
  bool made = false;
  if (!MakeFolder(dataFolder, made, problem)) {
    outcome.report << problem;
    return outcome;
  }
  NewFiles files(dataFolder, NewFiles::Mode::Create);
  QStringList done;
  auto fail = [&](const QString& why) {
    outcome.report << why << QStringLiteral("Nic nebylo zapsáno.");
    files.discard();
    UnmakeFolder(dataFolder, made);
    return outcome;
  };
  for (const auto& [catalogue, source] : tables) {
    FileStatus status = files.begin(catalogue->dataFile);
    if (!status.ok()) return fail(status.message());
    // The builder learns only that writing failed; the reason stays in `status`, which therefore
    // has to outlive the builder.
    TableBuilder builder(*catalogue, [&](QByteArrayView bytes) {
      status = files.write(bytes);
      return status.ok();
    });
    const QString name = workbook
                             ? QStringLiteral("%1, list %2").arg(QFileInfo(in).fileName(), source)
                             : QFileInfo(source).fileName();
    const ReadOutcome read = workbook ? workbook->readSheet(source, *catalogue, builder)
                                      : ReadCsvTable(source, name, *catalogue, builder);
    // A failed read without a problem of its own was stopped by the write callback, so the message
    // is taken from `status`.
    if (!read.ok) return fail(read.problem.isEmpty() ? status.message() : read.problem);
    if (status = files.end(); !status.ok()) return fail(status.message());
    done << QStringLiteral("%1 → %2: %3")
                .arg(name, catalogue->dataFile, PagesWord(*catalogue, builder.records()));
  }
  // Data files appear under their names only after every table has been read without a fault.
  if (const FileStatus status = files.putInPlace(); !status.ok()) return fail(status.message());
  outcome.report = done;
  outcome.ok = true;
  return outcome;
}

}  // namespace csv
