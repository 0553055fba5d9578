// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a zip holds, read with libzip straight from its file: each entry's name and bytes.

#include <gtest/gtest.h>
#include <zip.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <map>

namespace testing_support {

inline std::map<QString, QByteArray> ZipContents(const QString& path) {
  std::map<QString, QByteArray> contents;
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  EXPECT_NE(zip, nullptr) << path.toStdString();
  if (zip == nullptr) return contents;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(zip, zip_uint64_t(i), 0, &stat);
    QByteArray bytes(qsizetype(stat.size), '\0');
    zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
    EXPECT_EQ(zip_fread(file, bytes.data(), stat.size), zip_int64_t(stat.size));
    zip_fclose(file);
    contents[QString::fromUtf8(stat.name)] = bytes;
  }
  zip_close(zip);
  return contents;
}

}  // namespace testing_support
