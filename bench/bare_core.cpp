// SPDX-License-Identifier: GPL-3.0-or-later
// A bare process of Qt Core, built with the same Qt as the program: the yardstick of what starting
// tamvero-csv costs (bench/csv_start.sh). It turns its arguments into Qt's text and prints their
// number, so that Qt Core and every library it brings are loaded and bound, and does nothing else.
#include <QString>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  std::puts(QString::number(arguments.size()).toUtf8().constData());
  return 0;
}
