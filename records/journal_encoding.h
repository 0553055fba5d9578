// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the journals lay out their numbers and check what they hold: numbers little-endian, and a
// SHA-256 over the bytes that must come back whole.

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

namespace records {

inline constexpr qsizetype kJournalChecksumLength = 32;

// The SHA-256 of `bytes`. Every page write checksums its journal, so the digest is taken by the
// cryptography library (libcrypto, which uses the processor's SHA instructions), loaded at the
// first checksum; Qt's own digest, the same bytes about seven times slower, stands in where the
// library is missing.
QByteArray JournalChecksum(QByteArrayView bytes);

template <typename T>
void AppendLittleEndian(QByteArray& bytes, T value) {
  char buffer[sizeof(T)];
  qToLittleEndian(value, buffer);
  bytes.append(buffer, sizeof(T));
}

}  // namespace records
