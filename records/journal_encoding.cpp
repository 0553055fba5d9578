// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/journal_encoding.h"

#include <QCryptographicHash>
#include <cstddef>

#include "records/late_library.h"

namespace records {

namespace {

// libcrypto's one-shot digest, typed as its header declares it; null when the library is
// missing.
using Sha256Call = unsigned char* (*)(const unsigned char* bytes, std::size_t length,
                                      unsigned char* digest);

// Both statics are set up once, at the first call, even when threads race for it. The result is
// kept, null included, so a failed load is not tried again and later checksums go the same way.
Sha256Call LibrarySha256() {
  static const LateLibrary library("libcrypto.so.3");
  static const Sha256Call call = library.call<Sha256Call>("SHA256");
  return call;
}

}  // namespace

QByteArray JournalChecksum(QByteArrayView bytes) {
  const Sha256Call sha256 = LibrarySha256();
  if (sha256 == nullptr) return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
  // An empty view may hold a null pointer; the digest call then gets a valid address with length
  // 0.
  static const unsigned char kNothing = 0;
  QByteArray digest(kJournalChecksumLength, Qt::Uninitialized);
  sha256(bytes.isEmpty() ? &kNothing : reinterpret_cast<const unsigned char*>(bytes.data()),
         std::size_t(bytes.size()), reinterpret_cast<unsigned char*>(digest.data()));
  return digest;
}

}  // namespace records
