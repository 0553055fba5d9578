// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the largest book section of varied rows as kniho1.dat into the folder named, for the
// benchmark of the printed inventory. Usage: tamvero_bench_books FOLDER
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "bench/varied_book_section.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 2 || !QDir().mkpath(arguments[1]) ||
      !bench::WriteVariedBookSection(QDir(arguments[1]).filePath(QStringLiteral("kniho1.dat")))) {
    std::fputs("usage: tamvero_bench_books FOLDER\n", stderr);
    return 2;
  }
  return 0;
}
