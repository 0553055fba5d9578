// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data folder of a fuzz target: one temporary folder for the whole run, into which each
// input is written as the file under test.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "records/data_folder.h"

namespace fuzzing {

inline QTemporaryDir& Folder() {
  static QTemporaryDir folder;
  if (!folder.isValid()) std::abort();
  return folder;
}

// The run's folder as the data folder that the files under test are opened in.
inline records::DataFolder DataFolderOfRun() {
  return records::DataFolder(Folder().path());
}

// Puts the input in place as the named data file.
inline void PlaceFile(const char* name, const std::uint8_t* data, std::size_t size) {
  QFile file(Folder().filePath(QString::fromLatin1(name)));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  if (file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) std::abort();
}

inline QByteArray FileBytes(const char* name) {
  QFile file(Folder().filePath(QString::fromLatin1(name)));
  if (!file.open(QIODevice::ReadOnly)) std::abort();
  return file.readAll();
}

// An empty folder of the given name inside the run's folder, for a target that writes a whole
// folder of files per input.
inline QString FreshFolder(const char* name) {
  QDir folder(Folder().filePath(QString::fromLatin1(name)));
  folder.removeRecursively();
  return folder.path();
}

// The bytes of a file by its path; no bytes when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Stops the run with the property that does not hold.
inline void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

}  // namespace fuzzing
