// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One program per data folder on this computer. The first start on a folder listens on a local
// socket named after the folder; a later start on the same folder finds it, asks that program to
// come forward and ends. The socket lives in the user's runtime folder (or the folder for
// temporary files), never in the data folder.

#include <QLocalServer>
#include <QObject>
#include <functional>

namespace forms {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // `comeForward` runs in the program that holds the folder whenever another start asks for it,
  // unless a modal window is open: that one is raised instead.
  explicit SingleInstance(std::function<void()> comeForward);

  // True when this program now holds `folder`. False when another program on this computer
  // holds it already; that program has been asked to come forward, and this one should end. A
  // socket left behind by a program that was killed is taken over. When no socket can be made at
  // all, the program runs as if it were alone (true).
  bool claim(const QString& folder);

  // The socket's name (or path) for a folder: this user's, and the same for every path to the
  // folder.
  static QString SocketName(const QString& folder);

 private:
  void answer();
  void comeForward();

  std::function<void()> comeForward_;
  QLocalServer server_;
};

}  // namespace forms
