// SPDX-License-Identifier: GPL-3.0-or-later
// A plain Qt main window, built with the same Qt as the program and as large as its main window:
// a menu bar of three menus, seven buttons and eight labels, the yardstick of what any window of
// that kind costs to start. It shows itself titled as its argument (else "Plain").
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Plain"));
  QMenu* search = window.menuBar()->addMenu(QStringLiteral("Hledej všude"));
  search->addAction(QStringLiteral("Hledej"));
  window.menuBar()->addMenu(QStringLiteral("Tisk"))->addAction(QStringLiteral("Tisk"));
  QMenu* help = window.menuBar()->addMenu(QStringLiteral("Nápověda"));
  for (const char* item : {"Instrukce", "Psani písmen", "O programu"})
    help->addAction(QString::fromUtf8(item));

  auto* area = new QWidget;
  window.setCentralWidget(area);
  for (int i = 0; i < 7; ++i) {
    auto* button = new QPushButton(QStringLiteral("Tlačítko %1").arg(i + 1), area);
    button->setGeometry(192, 96 + 32 * i, 33, 25);
  }
  for (int i = 0; i < 8; ++i) {
    auto* label = new QLabel(QStringLiteral("Popisek %1").arg(i + 1), area);
    label->setGeometry(32, 96 + 32 * i, 153, 28);
  }
  // The main window's size: 7785 x 5610 twips, at 15 twips a pixel, below its menu bar.
  window.resize(519, 374 + window.menuBar()->sizeHint().height());
  window.show();
  return QApplication::exec();
}
