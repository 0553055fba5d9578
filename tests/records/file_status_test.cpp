// The outcome of a file operation as the user reads it.
#include "records/file_status.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

using records::FileStatus;
using Problem = records::FileStatus::Problem;

TEST(DataFileStatus, OperatingSystemErrorsMapToTheirProblems) {
  struct Case {
    int error;
    Problem problem;
  };
  const Case cases[] = {
      {ENOSPC, Problem::NoSpace},      {EDQUOT, Problem::NoSpace},
      {EACCES, Problem::NoPermission}, {EPERM, Problem::NoPermission},
      {EROFS, Problem::NoPermission},  {EIO, Problem::Other},
      {EFBIG, Problem::Other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const FileStatus status = FileStatus::FromErrno(c.error, "CD.dat");
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.problem(), c.problem);
    EXPECT_EQ(status.osError(), c.error);
    EXPECT_EQ(status.fileName(), "CD.dat");
  }
}

TEST(DataFileStatus, MessageNamesTheFileAndTheReason) {
  EXPECT_EQ(FileStatus::FromErrno(EDQUOT, "Pujc.dat").message(),
            "Soubor „Pujc.dat“ nelze zapsat: disk je plný.");
  EXPECT_EQ(FileStatus::FromErrno(EROFS, "Pujc.dat").message(),
            "Soubor „Pujc.dat“ nelze zapsat: chybí oprávnění k zápisu.");
  const QString other = FileStatus::FromErrno(EIO, "Pujc.dat").message();
  EXPECT_TRUE(other.contains("„Pujc.dat“")) << other.toStdString();
  EXPECT_TRUE(other.contains(QString::fromLocal8Bit(std::strerror(EIO)))) << other.toStdString();
  const QString notOpen = FileStatus::Failure(Problem::NotOpen, "zapis.dat", EISDIR).message();
  EXPECT_TRUE(notOpen.startsWith("Soubor „zapis.dat“ nelze otevřít: ")) << notOpen.toStdString();
  EXPECT_TRUE(notOpen.contains(QString::fromLocal8Bit(std::strerror(EISDIR))));
  EXPECT_TRUE(FileStatus::Success().ok());
  EXPECT_EQ(FileStatus::Success().message(), "");
}

}  // namespace
