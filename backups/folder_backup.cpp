// SPDX-License-Identifier: GPL-3.0-or-later
#include "backups/folder_backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <map>
#include <set>

#include "backups/steady_reading.h"
#include "backups/zip_calls.h"
#include "backups/zip_files.h"
#include "records/catalogue_schema.h"
#include "records/clock.h"
#include "records/file_calls.h"
#include "records/file_lock.h"
#include "records/file_status.h"
#include "records/fixed_record.h"
#include "records/folder_lock.h"
#include "records/new_file.h"
#include "records/record_file.h"
#include "records/user_folders.h"

namespace backups {

namespace {

namespace os = records::os;

// Copies a data folder's known files into one dated zip in the user's program data, thins out the
// older zips and puts a chosen one back. A fixed list of file names decides both what is collected
// and what a restore accepts. The time in a backup's name, not the file's own, orders the backups
// for listing and rotation. A restore reads the whole backup into memory, takes its locks, backs
// up the present state and writes the new files beside the old; renaming comes last, so a failure
// before it leaves the data files as they were.
constexpr int kLast = 10;
// Ages are counted in whole dates with today as 0, so a backup of 29 days ago still falls under
// the day rule and one of 30 days ago does not.
constexpr int kDays = 30;
constexpr int kMonths = 12;

// The data files a backup holds, as the program names them: every catalogue's, the book
// sections' names and the instructions.
QStringList DataFileNames() {
  // DataFilesOf collects by this list and KnownName admits by it, so a name added here is at once
  // both backed up and accepted by a restore. Its order is also the order of the files handed to
  // MakeZip.
  QStringList names;
  for (const records::CatalogueSchema* schema : records::kAllCatalogues)
    for (const char* file : schema->files) names << QString::fromUtf8(file);
  names << QStringLiteral("obor.dat") << QStringLiteral("napo.dat");
  return names;
}

// The record length of a data file, for its page count; 0 for a file of no catalogue.
int RecordLengthOf(const QString& name) {
  // The schema is looked up by the program's own spelling, not the caller's, so a file found as
  // KNIHO1.DAT gets the same record length as kniho1.dat.
  for (const QString& known : DataFileNames())
    if (known.compare(name, Qt::CaseInsensitive) == 0)
      if (const records::CatalogueSchema* schema = records::SchemaOfFile(known))
        return records::FixedRecord(*schema).length();
  return 0;
}

// The program's name of a file in the folder or a backup, in any letter case; empty for none.
QString KnownName(const QString& name) {
  for (const QString& known : DataFileNames())
    if (known.compare(name, Qt::CaseInsensitive) == 0) return known;
  return {};
}

// Meant for the result of LStat: a link then shows as a link and fails S_ISREG, where Stat would
// show the file it points to. The owner must be the effective user.
bool OwnPlainFile(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

const QRegularExpression& BackupName() {
  static const QRegularExpression name(
      QStringLiteral("^zaloha-(\\d{4}-\\d{2}-\\d{2}-\\d{6})(-\\d+)?\\.zip$"));
  return name;
}

QString PassedOver(const QString& path) {
  return QStringLiteral(
             "„%1“ není celá záloha (poškozený soubor, odkaz nebo cizí soubor); "
             "program ji přeskočil.")
      .arg(path);
}

// Reads a whole file through the file calls, a link not followed when `noLinks`.
int ReadWhole(const QString& path, QByteArray& bytes, bool noLinks) {
  // O_NONBLOCK keeps the open from waiting when the path is a pipe with no writer; the S_ISREG
  // test below then turns it away with EINVAL. Listing passes `noLinks`, while a backup named for
  // a restore may be reached through a link.
  const int fd = os::Open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_CLOEXEC | O_NONBLOCK | (noLinks ? O_NOFOLLOW : 0));
  if (fd < 0) return errno;
  struct stat info {};
  int error = os::FStat(fd, &info) == 0 ? 0 : errno;
  if (error == 0 && !S_ISREG(info.st_mode)) error = EINVAL;
  if (error == 0) {
    bytes = QByteArray(qsizetype(info.st_size), '\0');
    size_t done = 0;
    error = os::ReadFully(fd, 0, bytes.data(), size_t(bytes.size()), done);
    // The buffer was made to the size FStat gave; cutting it to `done` keeps unread zero bytes at
    // its end out of the result.
    bytes.truncate(qsizetype(done));
  }
  os::Close(fd);
  return error;
}

// Errors here share one int: positive values are errno codes, anything else is put down to libzip.
// kChangedWhileRead is a special value and has to be tested before the sign is.
QString Reason(int error) {
  if (error == kChangedWhileRead) return QStringLiteral("během zálohy ho stále měnil jiný program");
  return error > 0 ? records::FileStatus::Reason(error) : QStringLiteral("chyba knihovny libzip");
}

// The data files of the folder as they are found there (the program's names in any letter case,
// the exact name first): 0, or the errno of the folder (`failedName` empty) or of a file there
// (its name) that cannot be looked at, as a backup without it would not be whole.
int DataFilesOf(const records::DataFolder& folder, std::vector<ZipInput>& inputs,
                QString& failedName) {
  std::vector<std::string> entries;
  if (os::ListFolder(QFile::encodeName(folder.path()).constData(), entries) != 0) return errno;
  for (const QString& name : DataFileNames()) {
    QString found;
    for (const std::string& entry : entries) {
      const QString there = QFile::decodeName(QByteArray::fromStdString(entry));
      // An exact match overwrites whatever was found before, while another letter case counts only
      // as long as nothing was found. The order in which the folder lists its entries therefore
      // cannot make KNIHO1.DAT win over kniho1.dat.
      if (there == name) found = there;
      if (found.isEmpty() && there.compare(name, Qt::CaseInsensitive) == 0) found = there;
    }
    // A data file the folder does not have is no error; the backup simply goes without it.
    if (found.isEmpty()) continue;
    const QString path = folder.filePath(found);
    struct stat info {};
    if (os::Stat(QFile::encodeName(path).constData(), &info) != 0) {
      if (errno == ENOENT) continue;  // gone meanwhile
      failedName = found;
      return errno;
    }
    // Stat follows links, so a link to a plain file is backed up with that file's content,
    // although RestoreBackup refuses to replace a link. A folder or pipe under a data file's name
    // is left out without a problem being told.
    if (S_ISREG(info.st_mode)) inputs.push_back({found, path, RecordLengthOf(found)});
  }
  return 0;
}

// The counter after the time is matched but not used: "zaloha-2027-01-03-101500-2.zip" gives 3
// January 2027, 10:15:00. Digits that form no real date, such as month 13, give an invalid time,
// and BackupFiles skips the file.
QDateTime TimeOfName(const QString& name) {
  const QRegularExpressionMatch match = BackupName().match(name);
  if (!match.hasMatch()) return {};
  return QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd-HHmmss"));
}

// The user's own backups in the folder, newest first; anything else of a backup's name is named.
std::vector<std::pair<QString, QDateTime>> BackupFiles(const QString& folder,
                                                       QStringList* problems) {
  std::vector<std::pair<QString, QDateTime>> files;
  std::vector<std::string> names;
  // A backups' folder that cannot be listed, as before the first backup is made, counts as one
  // without backups.
  if (os::ListFolder(QFile::encodeName(folder).constData(), names) != 0) return files;
  for (const std::string& entry : names) {
    const QString name = QFile::decodeName(QByteArray::fromStdString(entry));
    const QDateTime time = TimeOfName(name);
    if (!time.isValid()) continue;
    const QString path = QDir(folder).filePath(name);
    struct stat info {};
    if (os::LStat(QFile::encodeName(path).constData(), &info) != 0 || !OwnPlainFile(info)) {
      if (problems != nullptr) *problems << PassedOver(path);
      continue;
    }
    files.emplace_back(path, time);
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first > b.first;
  });
  return files;
}

}  // namespace

QString BackupFolderOf(const records::DataFolder& folder) {
  const QFileInfo info(folder.path());
  // The canonical path resolves links, so a folder reached by two routes has one set of backups.
  // It is empty for a folder that does not exist, and the cleaned absolute path then stands in.
  const QString full = info.canonicalFilePath().isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                                                          : info.canonicalFilePath();
  // Eight hex digits are the first 32 bits of the hash, enough to tell apart a user's few folders
  // of the same name.
  const QByteArray print =
      QCryptographicHash::hash(QFile::encodeName(full), QCryptographicHash::Sha256).toHex().left(8);
  // The root folder has no file name of its own, so it gets a fixed word instead.
  const QString name =
      QFileInfo(full).fileName().isEmpty() ? QStringLiteral("koren") : QFileInfo(full).fileName();
  return QDir(records::ProgramDataFolder())
      .filePath(QStringLiteral("zalohy/%1-%2").arg(name, QString::fromLatin1(print)));
}

// The zip is built whole in memory before a name is chosen or anything is written in the backups'
// folder, so a data file that cannot be read leaves no partial backup there. `path` is set only
// once the new file is written; callers take an empty `path` as failure and show `problem`.
BackupMade MakeBackup(const records::DataFolder& folder) {
  BackupMade made;
  const QString target = BackupFolderOf(folder);
  if (const int error = records::MakeOwnFolder(records::ProgramDataFolder(), target); error != 0) {
    made.problem = QStringLiteral("Zálohu složky „%1“ nelze uložit do „%2“: %3.")
                       .arg(folder.path(), target, Reason(error));
    return made;
  }
  if (Zip() == nullptr) {
    made.problem = QStringLiteral("Zálohu složky „%1“ nelze vytvořit: %2.")
                       .arg(folder.path(), MissingZipLibrary());
    return made;
  }
  QByteArray zip;
  QString failedName;
  std::vector<ZipInput> inputs;
  int error = DataFilesOf(folder, inputs, failedName);
  if (error == 0) error = MakeZip(inputs, zip, failedName);
  if (error != 0) {
    // An empty `failedName` means the error concerns the folder or the zip as a whole and not one
    // data file.
    made.problem = failedName.isEmpty()
                       ? QStringLiteral("Zálohu složky „%1“ nelze vytvořit: %2.")
                             .arg(folder.path(), Reason(error))
                       : QStringLiteral("Zálohu složky „%1“ nelze vytvořit: soubor „%2“: %3.")
                             .arg(folder.path(), failedName, Reason(error));
    return made;
  }
  const QDateTime now = records::Clock::Now();
  const QString stamp = now.toLocalTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
  for (int n = 1; n < 100; ++n) {
    const QString name = n == 1 ? QStringLiteral("zaloha-%1.zip").arg(stamp)
                                : QStringLiteral("zaloha-%1-%2.zip").arg(stamp).arg(n);
    const QString path = QDir(target).filePath(name);
    struct stat taken {};
    // The stamp is exact to the second, so a second backup within it gets "-2", and so on up to
    // "-99". LStat makes a link count as taken even if it points nowhere, and NoReplace covers a
    // name that appears between this look and the write.
    if (os::LStat(QFile::encodeName(path).constData(), &taken) == 0) continue;
    const records::FileStatus written =
        records::WriteNewFile(path, zip, records::Placing::NoReplace);
    if (!written.ok()) {
      made.problem = QStringLiteral(
                         "Zálohu složky „%1“ nelze zapsat do „%2“: %3. Data ve složce "
                         "zůstala, jak byla.")
                         .arg(folder.path(), target, written.reason());
      return made;
    }
    made.path = path;
    // The rotation runs only after the new backup is written, so a failed attempt costs none of
    // the old ones.
    RotateBackups(folder, now);
    return made;
  }
  made.problem =
      QStringLiteral("Zálohu složky „%1“ nelze pojmenovat v „%2“.").arg(folder.path(), target);
  return made;
}

bool ChangedSinceLastBackup(const records::DataFolder& folder) {
  const auto files = BackupFiles(BackupFolderOf(folder), nullptr);
  struct stat newest {};
  // `any` is false both without a backup and when the newest cannot be looked at; in either case
  // one existing data file is enough for a new backup.
  const bool any =
      !files.empty() && os::Stat(QFile::encodeName(files.front().first).constData(), &newest) == 0;
  std::vector<ZipInput> inputs;
  QString failedName;
  // One that cannot be looked at is tried, and its problem told, by the backup.
  if (DataFilesOf(folder, inputs, failedName) != 0) return true;
  for (const ZipInput& input : inputs) {
    struct stat info {};
    if (os::Stat(QFile::encodeName(input.path).constData(), &info) != 0) continue;
    // This compares the file's modification time with the backup's, seconds first and then
    // nanoseconds. Equal times count as a change, because their order cannot be told: against a
    // backup at 100 s 500 ns, a file at 100 s 500 ns returns true and one at 100 s 499 ns does
    // not.
    if (!any || info.st_mtim.tv_sec > newest.st_mtim.tv_sec ||
        (info.st_mtim.tv_sec == newest.st_mtim.tv_sec &&
         info.st_mtim.tv_nsec >= newest.st_mtim.tv_nsec))
      return true;
  }
  return false;
}

std::vector<BackupInfo> ListBackups(const records::DataFolder& folder, QStringList& problems) {
  std::vector<BackupInfo> list;
  for (const auto& [path, time] : BackupFiles(BackupFolderOf(folder), &problems)) {
    QByteArray bytes;
    std::vector<ZipEntry> entries;
    // Opening the zip is what shows whether it is whole, so each backup is read completely, one at
    // a time. A bad one is reported and the listing goes on.
    if (ReadWhole(path, bytes, true) != 0 || !ZipEntries(bytes, entries)) {
      problems << PassedOver(path);
      continue;
    }
    BackupInfo info{path, time, bytes.size(), {}};
    for (const ZipEntry& entry : entries) {
      const int length = RecordLengthOf(entry.name);
      // A length of 0 means the file has no fixed records; it is listed with 0 pages and never
      // used as a divisor.
      info.pages.emplace_back(entry.name,
                              length > 0 ? int(records::CountRecords(entry.size, length)) : 0);
    }
    list.push_back(std::move(info));
  }
  return list;
}

// Walks the backups from newest to oldest, so the first one met for a day or a month is the newest
// of it. A backup stays if at least one of the three rules wants it. Entries that BackupFiles
// passes over are not in the walk, so they are neither counted nor removed.
void RotateBackups(const records::DataFolder& folder, const QDateTime& now) {
  const QDateTime today = now.toLocalTime();
  std::set<QDate> days;
  std::set<std::pair<int, int>> months;
  int kept = 0;
  for (const auto& [path, time] : BackupFiles(BackupFolderOf(folder), nullptr)) {
    bool keep = kept < kLast;
    const qint64 age = time.date().daysTo(today.date());
    // The day is entered in the set even if the backup already stays as one of the last ten;
    // otherwise an older backup of that same day would later pass as its newest.
    if (age < kDays && days.insert(time.date()).second) keep = true;
    const std::pair<int, int> month{time.date().year(), time.date().month()};
    // A span of 365 days can touch 13 calendar months, hence the cap as well. On 2027-01-15 a
    // backup of 2026-01-20 is 360 days old, but if every month from February 2026 to January 2027
    // has one, the set already holds 12 and this rule does not keep it.
    if (age < 365 && int(months.size()) < kMonths && months.insert(month).second) keep = true;
    if (keep) {
      ++kept;
      continue;
    }
    os::RemoveEntry(QFile::encodeName(path).constData());
  }
}

QStringList WhatRestoreChanges(const QString& backup, const records::DataFolder& folder,
                               QString& problem) {
  QStringList changes;
  QByteArray bytes;
  std::vector<ZipEntry> entries;
  if (ReadWhole(backup, bytes, false) != 0 || !ZipEntries(bytes, entries)) {
    problem = PassedOver(backup);
    return changes;
  }
  for (const ZipEntry& entry : entries) {
    const int length = RecordLengthOf(entry.name);
    const QString path = folder.resolve(entry.name);
    // -1 marks a file that is absent from the folder; both texts below show it as 0, as they would
    // an empty file.
    const qint64 now = QFileInfo::exists(path) ? QFileInfo(path).size() : -1;
    if (length == 0) {
      changes << QStringLiteral("%1: %2 bajtů místo %3")
                     .arg(entry.name)
                     .arg(entry.size)
                     .arg(std::max<qint64>(now, 0));
      continue;
    }
    changes << QStringLiteral("%1: %2 stran místo %3")
                   .arg(entry.name)
                   .arg(records::CountRecords(entry.size, length))
                   .arg(now < 0 ? 0 : records::CountRecords(now, length));
  }
  return changes;
}

// Works in stages: check the backup, lock the folder and its files, back up the present state,
// write every new file beside its place, give every old file a second name, then rename. Up to the
// renames a failure only has to clear away the extra files; during them, the second names bring
// the old files back. `done` is set only at the very end, and otherwise `reason` says what
// happened.
Restored RestoreBackup(const QString& backup, const records::DataFolder& folder) {
  Restored restored;
  QByteArray bytes;
  std::vector<ZipEntry> entries;
  if (const int error = ReadWhole(backup, bytes, false); error != 0) {
    restored.reason = QStringLiteral("Zálohu „%1“ nelze číst: %2.").arg(backup, Reason(error));
    return restored;
  }
  if (!ZipEntries(bytes, entries)) {
    restored.reason = PassedOver(backup);
    return restored;
  }
  // All names are checked before any lock is taken or file made, so one foreign entry refuses the
  // whole backup and not just itself.
  for (const ZipEntry& entry : entries)
    if (KnownName(entry.name).isEmpty()) {
      restored.reason = QStringLiteral(
                            "Záloha „%1“ drží soubor „%2“, který není datovým "
                            "souborem Tamvera; nic jsem neobnovil.")
                            .arg(backup, entry.name);
      return restored;
    }

  // A program that has the folder open keeps its pages in memory and writes them back: it must
  // have ended, and none may start until the restore is done.
  records::FolderLock folderLock;
  if (const QString held = records::HoldFolderForChange(folderLock, folder.path());
      !held.isEmpty()) {
    restored.reason = held + QStringLiteral(" Nic jsem neobnovil.");
    return restored;
  }
  // Every data file the restore replaces is held against other programs until it is done.
  std::vector<int> held;
  const auto release = [&held] {
    for (const int fd : held) {
      records::ReleaseLock(fd);
      os::Close(fd);
    }
    held.clear();
  };
  // Every file is made whole beside its place first; only then are they renamed over the old.
  std::vector<QByteArray> besides;
  // Names that were already renamed into place no longer exist, so calling this after some of the
  // renames removes only the new files still waiting.
  const auto removeBesides = [&besides] {
    for (const QByteArray& beside : besides) os::RemoveEntry(beside.constData());
  };
  // Nothing is put back: what was made beside goes again, and the files are let go.
  const auto refuse = [&](const QString& reason) {
    removeBesides();
    release();
    restored.reason = reason;
    return restored;
  };
  std::vector<QString> targets;
  for (const ZipEntry& entry : entries) {
    const QString path = folder.resolve(entry.name);
    // Pushed before the check for a missing file, so that `targets`, like `besides` and `formers`,
    // keeps the same index as `entries`. The later loops rely on that.
    targets.push_back(path);
    struct stat info {};
    if (os::LStat(QFile::encodeName(path).constData(), &info) != 0) {
      if (errno == ENOENT) continue;
      return refuse(QStringLiteral("Soubor „%1“ nelze prohlédnout: %2; nic jsem neobnovil.")
                        .arg(entry.name, Reason(errno)));
    }
    if (!OwnPlainFile(info)) {
      return refuse(QStringLiteral("„%1“ ve složce není obyčejný soubor uživatele (například "
                                   "odkaz); nic jsem neobnovil.")
                        .arg(entry.name));
    }
    const int fd = os::Open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
      return refuse(QStringLiteral("Soubor „%1“ nelze otevřít: %2; nic jsem neobnovil.")
                        .arg(entry.name, Reason(errno)));
    }
    // Recorded before the lock is tried, so that a refusal also closes the descriptor whose lock
    // failed.
    held.push_back(fd);
    if (const records::FileStatus locked = records::LockForWriting(fd, entry.name); !locked.ok()) {
      return refuse(QStringLiteral("Soubor „%1“ má otevřený jiný program; zavřete ho a zkuste "
                                   "obnovit znovu. Nic jsem neobnovil.")
                        .arg(entry.name));
    }
  }

  // `bytes` already holds the whole backup, so the restore can go on even if the rotation inside
  // MakeBackup removes the file it came from. A refusal after this point still returns the name of
  // the new backup in `backupOfBefore`.
  const BackupMade before = MakeBackup(folder);
  if (before.path.isEmpty()) {
    return refuse(before.problem + QStringLiteral(" Bez zálohy současného stavu jsem nic "
                                                  "neobnovil."));
  }
  restored.backupOfBefore = before.path;

  for (size_t i = 0; i < entries.size(); ++i) {
    const QFileInfo place(targets[i]);
    // For kniho1.dat this gives ".kniho1.dat-XXXXXX", whose X's CreateUnique replaces in this
    // buffer. The file lies in the target's own folder because a rename cannot cross file systems.
    QByteArray beside =
        QFile::encodeName(
            QDir(place.absolutePath()).filePath(QLatin1Char('.') + place.fileName())) +
        "-XXXXXX";
    const int fd = os::CreateUnique(beside.data());
    if (fd < 0) {
      return refuse(QStringLiteral("Soubor „%1“ nelze obnovit: %2. Nic jsem neobnovil.")
                        .arg(entries[i].name, Reason(errno)));
    }
    // Noted before any byte is written, so a failed write or sync below has its partial file
    // removed as well.
    besides.push_back(beside);
    off_t at = 0;
    int error = ReadZipEntry(bytes, int(i), [&](QByteArrayView piece) {
      const int written = os::WriteFully(fd, at, piece.data(), size_t(piece.size()));
      at += piece.size();
      return written;
    });
    // The content must reach the disk before the rename does; otherwise a power cut could leave
    // the new name on a file without its data.
    if (error == 0) error = os::SyncData(fd);
    os::Close(fd);
    if (error != 0) {
      // A negative error comes from reading the zip and is blamed on the backup; a positive one is
      // an errno from writing or syncing and is told with its reason.
      return refuse(error < 0 ? QStringLiteral("Záloha „%1“ je poškozená (soubor „%2“); nic "
                                               "jsem neobnovil.")
                                    .arg(backup, entries[i].name)
                              : QStringLiteral("Soubor „%1“ nelze obnovit: %2. Nic jsem "
                                               "neobnovil.")
                                    .arg(entries[i].name, Reason(error)));
    }
  }
  // The files there now keep a second name until every new one is in place, so that a rename
  // that fails puts the former ones back.
  std::vector<QByteArray> formers(entries.size());
  // Puts the former files back in place of the first `renamed`; the names of those that stay as
  // the backup has them (only a disk that fails for good keeps them from going back).
  const auto putBack = [&](size_t renamed) {
    // Below `renamed` the target is the new file: the old one is renamed back over it, or, where
    // there was none before, the new one is removed. From `renamed` on the target is still the old
    // file, and only its second name goes. So putBack(2) of three files reverts the first two and
    // tidies up after the third, while putBack(0) reverts nothing and drops every second name.
    QStringList stayed;
    for (size_t j = 0; j < renamed; ++j) {
      const QByteArray target = QFile::encodeName(targets[j]);
      const bool back = !formers[j].isEmpty()
                            ? os::Rename(formers[j].constData(), target.constData()) == 0
                            : os::RemoveEntry(target.constData()) == 0;
      if (!back) stayed << QStringLiteral("„%1“").arg(entries[j].name);
    }
    for (size_t j = renamed; j < formers.size(); ++j)
      if (!formers[j].isEmpty()) os::RemoveEntry(formers[j].constData());
    return stayed;
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    const QByteArray target = QFile::encodeName(targets[i]);
    if (!QFileInfo::exists(targets[i])) continue;
    // A hard link adds a name without moving the file, so the target stays in place until the
    // rename replaces it. An entry that stays empty tells putBack that there was no file before.
    formers[i] = besides[i] + "-pred";
    if (os::Link(target.constData(), formers[i].constData()) != 0) {
      restored.reason = QStringLiteral("Soubor „%1“ nelze obnovit: %2. Nic jsem neobnovil.")
                            .arg(entries[i].name, Reason(errno));
      // The link was not made, so a file already lying under that name is not this restore's;
      // clearing the entry keeps putBack from removing it.
      formers[i].clear();
      putBack(0);
      removeBesides();
      release();
      return restored;
    }
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    if (os::Rename(besides[i].constData(), QFile::encodeName(targets[i]).constData()) != 0) {
      // Taken before putBack, whose own file calls can overwrite errno.
      const QString reason = Reason(errno);
      const QStringList stayed = putBack(i);
      restored.reason =
          stayed.isEmpty()
              ? QStringLiteral("Soubor „%1“ nelze dát na místo: %2. Nic jsem neobnovil.")
                    .arg(entries[i].name, reason)
              : QStringLiteral(
                    "Soubor „%1“ nelze dát na místo: %2. Obnova se nedokončila a "
                    "nešla ani vrátit: %3 už jsou ze zálohy, ostatní soubory zůstaly. "
                    "Co bylo ve složce předtím, je celé v záloze „%4“; obnovte ji, "
                    "až bude disk v pořádku.")
                    .arg(entries[i].name, reason, stayed.join(QStringLiteral(", ")),
                         restored.backupOfBefore);
      removeBesides();
      release();
      return restored;
    }
    restored.files << entries[i].name;
  }
  // Every new file is in place by now, so the second names are dropped, and with them the old
  // content.
  putBack(0);
  // The renames are entries in the folder, and syncing the files' data does not cover them.
  os::SyncFolder(QFile::encodeName(folder.path()).constData());
  release();
  restored.done = true;
  return restored;
}

}  // namespace backups
