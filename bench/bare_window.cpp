// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt Widgets window, built with the same Qt as the program: the yardstick of the program's
// start-up time and memory. It shows one empty window titled as its argument (else "Bare").
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Bare"));
  window.resize(640, 480);
  window.show();
  return QApplication::exec();
}
