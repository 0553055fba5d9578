#include "records/file_status.h"

#include <cerrno>
#include <cstring>

namespace records {

FileStatus FileStatus::Failure(Problem problem, QString fileName, int osError) {
  FileStatus status;
  status.problem_ = problem;
  status.fileName_ = std::move(fileName);
  status.osError_ = osError;
  return status;
}

FileStatus FileStatus::FromErrno(int osError, QString fileName) {
  switch (osError) {
    case ENOSPC:
    case EDQUOT:
      return Failure(Problem::NoSpace, std::move(fileName), osError);
    case EACCES:
    case EPERM:
    case EROFS:
      return Failure(Problem::NoPermission, std::move(fileName), osError);
    default:
      return Failure(Problem::Other, std::move(fileName), osError);
  }
}

QString FileStatus::message() const {
  const QString file = QStringLiteral("Soubor „%1“").arg(fileName_);
  const QString reason = osError_ != 0 ? QStringLiteral("%1 (kód %2)")
                                             .arg(QString::fromLocal8Bit(std::strerror(osError_)))
                                             .arg(osError_)
                                       : QStringLiteral("neznámá chyba");
  switch (problem_) {
    case Problem::None:
      return {};
    case Problem::NoSpace:
      return file + QStringLiteral(" nelze zapsat: disk je plný.");
    case Problem::NoPermission:
      return file + QStringLiteral(" nelze zapsat: chybí oprávnění k zápisu.");
    case Problem::TooManyRecords:
      return file + QStringLiteral(
                        " nelze zapsat: soubor už obsahuje největší možný počet záznamů (32 767).");
    case Problem::NotOpen:
      return file + QStringLiteral(" nelze otevřít: %1.").arg(reason);
    case Problem::Other:
      return QStringLiteral("Při práci se souborem „%1“ nastala chyba: %2.").arg(fileName_, reason);
  }
  return {};
}

}  // namespace records
