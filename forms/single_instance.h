// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One program per data folder on this computer. The first start on a folder holds a lock and
// listens on a Unix socket named after the folder; a later start on the same folder connects,
// names the folder (its canonical path, device and inode), and ends once that program has
// answered that it came forward.
//
// The lock is the record layer's one-program lock (records/folder_lock.h); the socket lives
// beside it, in the same private folder, and its name is never followed through a link.

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "records/folder_lock.h"

class QSocketNotifier;

namespace forms {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  enum class Claim {
    Holder,         // this program now holds the folder
    HandedOver,     // another program holds it and has come forward: this one should end
    NotAnswering,   // another program holds it but did not answer within two seconds
    HeldByCommand,  // a command that changes the folder holds its lock, and nothing listens
  };

  // `comeForward` runs in the program that holds the folder whenever another start on it asks,
  // unless a modal window is open: that one is raised instead.
  explicit SingleInstance(std::function<void()> comeForward);
  ~SingleInstance() override;

  // Holds the folder, or hands over to the program that does. When no private folder for the
  // socket can be had at all, the program runs as if it were alone (Holder), saying why on the
  // standard error.
  Claim claim(const QString& folder);

  // What a start says to the program that holds its folder, and the answers it waits for.
  static QByteArray Request(const QString& folder);
  static constexpr char kCameForward[] = "ok\n";
  static constexpr char kOtherFolder[] = "jina-slozka\n";

  // The Czech message of a start whose folder is held by a program that does not answer.
  static QString NotAnsweringMessage(const QString& folder);
  // The Czech message of a start whose folder a command holds (records/folder_lock.h).
  static QString HeldByCommandMessage(const QString& folder);

 private:
  struct Connection;
  void accept();
  void read(int fd);
  void close(int fd);
  void comeForward();

  std::function<void()> comeForward_;
  records::FolderLock lock_;  // the one-program lock, held while the program runs
  int listener_ = -1;
  QString socketPath_;
  QByteArray folderIdentity_;  // "device inode" of the folder held
  std::unique_ptr<QSocketNotifier> notifier_;
  std::map<int, std::unique_ptr<Connection>> connections_;
};

}  // namespace forms
