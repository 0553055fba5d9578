// SPDX-License-Identifier: GPL-3.0-or-later
// The outcome of a file operation as the user reads it.
#include "records/file_status.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using records::FileStatus;
using Problem = records::FileStatus::Problem;

// Checks how an error number and a file name turn into a FileStatus and then into the Czech
// sentence the user reads. FromErrno picks the problem from the number, Failure is given it
// outright, and inFolder and notRestored reshape the message of a finished status. No file is
// touched. The codes spelled out in the expected texts are Linux numbers, so these tests hold only
// where errno has those values.
TEST(DataFileStatus, OperatingSystemErrorsMapToTheirProblems) {
  struct Case {
    int error;
    Problem problem;
  };
  // Several numbers share one problem, and a read-only disk counts as missing permission. The
  // number must therefore survive in osError, or EACCES and EROFS could no longer be told apart.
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
  // The problem chooses the sentence and the number chooses the reason: EDQUOT and EROFS both give
  // "nelze zapsat", while EIO, being Other, gets the general wording.
  EXPECT_EQ(FileStatus::FromErrno(EDQUOT, "Pujc.dat").message(),
            "Soubor „Pujc.dat“ nelze zapsat: překročena kvóta disku (kód 122).");
  EXPECT_EQ(FileStatus::FromErrno(EROFS, "Pujc.dat").message(),
            "Soubor „Pujc.dat“ nelze zapsat: disk je jen pro čtení (kód 30).");
  EXPECT_EQ(FileStatus::FromErrno(EIO, "Pujc.dat").message(),
            "Při práci se souborem „Pujc.dat“ nastala chyba: chyba vstupu/výstupu (kód 5).");
  // With NotOpen given outright the sentence speaks of opening, yet the reason and code still come
  // from EISDIR.
  EXPECT_EQ(FileStatus::Failure(Problem::NotOpen, "zapis.dat", EISDIR).message(),
            "Soubor „zapis.dat“ nelze otevřít: je to složka (kód 21).");
  EXPECT_EQ(FileStatus::FromErrno(EACCES, "Kniho2.dat").inFolder("/home/jana/knihy").message(),
            "Soubor „Kniho2.dat“ nelze vytvořit: do složky „/home/jana/knihy“ nelze zapisovat, "
            "přístup odepřen (kód 13).");
  EXPECT_EQ(FileStatus::FromErrno(ENOSPC, "CD.dat").notRestored().message(),
            "Soubor „CD.dat“ nelze zapsat: disk je plný (kód 28). Záznam se nepodařilo vrátit do "
            "původního "
            "stavu; program to zkusí znovu před dalším zápisem a při příštím otevření souboru.");
  EXPECT_TRUE(FileStatus::Success().ok());
  EXPECT_EQ(FileStatus::Success().message(), "");
}

TEST(DataFileStatus, EveryErrorOfAFileCallHasACzechReasonWithItsCode) {
  struct Case {
    int error;
    const char* reason;
  };
  // A number without a text of its own, here 12345, still shows its code.
  const Case named[] = {
      {EIO, "chyba vstupu/výstupu (kód 5)"},
      {EISDIR, "je to složka (kód 21)"},
      {ELOOP, "příliš mnoho symbolických odkazů (smyčka odkazů) (kód 40)"},
      {ENAMETOOLONG, "název je příliš dlouhý (kód 36)"},
      {ENOENT, "soubor nebo složka neexistuje (kód 2)"},
      {EBUSY, "zařízení nebo soubor je zaneprázdněn (kód 16)"},
      {12345, "neznámá chyba systému (kód 12345)"},
  };
  for (const Case& c : named) EXPECT_EQ(FileStatus::Reason(c.error), c.reason);

  // What open, read, write, fsync, ftruncate, rename and unlink are documented to give.
  for (const int error :
       {EACCES, EPERM,  EROFS,   ENOSPC,     EDQUOT, EFBIG,     ENOTDIR,   ETXTBSY,
        EEXIST, EMFILE, ENFILE,  ENOMEM,     ENXIO,  ENODEV,    EOVERFLOW, EINVAL,
        EBADF,  EFAULT, EINTR,   EAGAIN,     ESPIPE, EPIPE,     EXDEV,     ENOTEMPTY,
        EMLINK, ENOLCK, EDEADLK, EOPNOTSUPP, ESTALE, ETIMEDOUT, ENOTCONN}) {
    // "neznámá" begins the fallback text, so a number that lacks its own reason fails here.
    EXPECT_FALSE(FileStatus::Reason(error).startsWith("neznámá")) << error;
  }
}

}  // namespace
