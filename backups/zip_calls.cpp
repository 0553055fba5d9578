// SPDX-License-Identifier: GPL-3.0-or-later
#include "backups/zip_calls.h"

namespace backups {

const ZipCalls* Zip() {
  static const records::LateLibrary library(TAMVERO_LIBZIP);
  // Keeps a reference to `library`, so it comes second; both are static, so the returned pointer
  // outlives the call.
  static const ZipCalls calls(library);
  return library.complete() ? &calls : nullptr;
}

QString MissingZipLibrary() {
  return QStringLiteral("chybí knihovna %1").arg(QLatin1String(TAMVERO_LIBZIP));
}

}  // namespace backups
