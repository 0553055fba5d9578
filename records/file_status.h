#pragma once
// The outcome of an operation on a data file, worded for the user when it failed.

#include <QString>

namespace records {

class [[nodiscard]] FileStatus {
 public:
  enum class Problem {
    None,
    NoSpace,         // the disk (or the user's quota) is full
    NoPermission,    // the file or its folder may not be written (or read)
    TooManyRecords,  // the file already holds the largest number of records it can count
    NotOpen,         // the file could not be opened at all
    Other,           // any other error of the operating system
  };

  FileStatus() = default;
  static FileStatus Success() { return {}; }
  static FileStatus Failure(Problem problem, QString fileName, int osError = 0);
  // Maps an errno value to the problem it stands for.
  static FileStatus FromErrno(int osError, QString fileName);

  bool ok() const { return problem_ == Problem::None; }
  Problem problem() const { return problem_; }
  int osError() const { return osError_; }
  const QString& fileName() const { return fileName_; }

  // A Czech sentence naming the file and the reason, e.g.
  // "Soubor „Video.dat“ nelze zapsat: disk je plný."
  QString message() const;

 private:
  Problem problem_ = Problem::None;
  int osError_ = 0;
  QString fileName_;
};

}  // namespace records
