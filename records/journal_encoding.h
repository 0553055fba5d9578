// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the journals lay out their numbers and check what they hold: numbers little-endian, and a
// SHA-256 over the bytes that must come back whole.

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QtEndian>

namespace records {

inline constexpr qsizetype kJournalChecksumLength = 32;

inline QByteArray JournalChecksum(QByteArrayView bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

template <typename T>
void AppendLittleEndian(QByteArray& bytes, T value) {
  char buffer[sizeof(T)];
  qToLittleEndian(value, buffer);
  bytes.append(buffer, sizeof(T));
}

}  // namespace records
