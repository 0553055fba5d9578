// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The outcome of an operation on a data file, worded for the user when it failed.

#include <QString>
#include <QStringList>

namespace records {

class [[nodiscard]] FileStatus {
 public:
  enum class Problem {
    None,
    NoSpace,         // the disk (or the user's quota) is full
    NoPermission,    // the file or its folder may not be written (or read)
    TooManyRecords,  // the file already holds the largest number of records it can count
    HeldElsewhere,   // another program has the file open for writing
    NotOpen,         // the file could not be opened at all
    NotRead,         // the file, only to be read, could not be opened or read
    FolderNotMade,   // the folder (named as the file) is missing and could not be made
    NotAFolder,      // the data folder's name is taken by something that is not a folder
    FolderReadOnly,  // the data folder takes no new file: its catalogues can only be browsed
    ForeignLink,     // the file is reached through another user's link: not opened
    ForeignJournal,  // a journal that does not fit the file was set aside, the file left alone
    JournalRefused,  // the journal's name is taken by something that is not the user's own file
    FileChanged,     // another program made the file shorter or longer; nothing was written
    NameTaken,       // a new file's name is taken by what it may not replace: nothing written
    NameSwapped,     // a new file's copy was replaced by someone else before it was put in place
    FileReplaced,    // another file was put under the file's name; nothing was written into it
    Other,           // any other error of the operating system
  };

  // What stands under the name a new file is to take (NameTaken's first detail).
  enum class Taken { File, ForeignFile, Link, ForeignLink, Folder, Other };
  static FileStatus NameTakenBy(Taken taken, QString fileName, unsigned owner);

  FileStatus() = default;
  static FileStatus Success() { return {}; }
  static FileStatus Failure(Problem problem, QString fileName, int osError = 0);
  // Maps an errno value to the problem it stands for.
  static FileStatus FromErrno(int osError, QString fileName);

  // The same failure, adding that the file could not be given back its former bytes.
  FileStatus notRestored() const;
  // The same failure, adding that it is the folder that takes no new file: the file could not be
  // created, or (`replacing`) its new copy could not be put beside it.
  FileStatus inFolder(QString folder, bool replacing = false) const;
  // The same failure with the names or numbers its message gives: the link's owner
  // (ForeignLink), the journal and where it went or where journals go instead (ForeignJournal,
  // JournalRefused), the record count before and now (FileChanged), where journals go instead
  // (FolderReadOnly), what stands under a new file's name and its owner (NameTaken: Taken), the
  // copy that was replaced (NameSwapped).
  FileStatus with(QStringList details) const;

  bool ok() const { return problem_ == Problem::None; }
  Problem problem() const { return problem_; }
  int osError() const { return osError_; }
  const QString& fileName() const { return fileName_; }
  bool restored() const { return restored_; }
  const QString& folder() const { return folder_; }

  // The reason in Czech with its code, as Reason gives it ("neznámá chyba" without a code).
  QString reason() const;

  // A Czech sentence naming the file and the reason, e.g.
  // "Soubor „Video.dat“ nelze zapsat: disk je plný (kód 28)."
  QString message() const;

  // The reason for an errno value in Czech, with the code in brackets: "chyba vstupu/výstupu
  // (kód 5)".
  static QString Reason(int osError);

 private:
  QString sentence() const;
  QString detail(int i) const;

  Problem problem_ = Problem::None;
  int osError_ = 0;
  QString fileName_;
  QString folder_;
  QStringList details_;
  bool replacing_ = false;
  bool restored_ = true;
};

}  // namespace records
