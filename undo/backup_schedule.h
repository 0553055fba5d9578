// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When the program backs its data folder up: at most once an hour while it runs, in a thread of
// its own so that the windows never wait for it, and once more when it ends; each time only when
// a data file was written since the last backup. A backup that fails is told once, in Czech.
//
// The hour is counted on the program's clock (records::Clock), which a timer looks at every
// minute: a timer's own hour would not count the time the computer sleeps.

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <thread>

#include "records/data_folder.h"

namespace undo {

class BackupSchedule : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kEverySeconds = 60 * 60;
  static constexpr int kLookMs = 60 * 1000;

  explicit BackupSchedule(records::DataFolder folder);
  ~BackupSchedule() override;

  // The timer's event: once an hour has passed since the start or the last backup begun in the
  // background, begins the next one.
  void Timer_Timer();
  // Whether a backup is being made in the background.
  bool running() const { return running_; }
  // The backup at the end of the program, after its windows have closed.
  void atEnd();

 private:
  void finished(const QString& problem);

  records::DataFolder folder_;
  QTimer timer_;
  QDateTime last_;
  std::thread worker_;
  std::atomic<bool> running_{false};
  bool told_ = false;
};

}  // namespace undo
