// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo/backup_schedule.h"

#include "backups/folder_backup.h"
#include "forms/problem_report.h"
#include "records/clock.h"

namespace undo {

BackupSchedule::BackupSchedule(records::DataFolder folder)
    : folder_(std::move(folder)), last_(records::Clock::Now()) {
  timer_.setInterval(kLookMs);
  connect(&timer_, &QTimer::timeout, this, [this] { Timer_Timer(); });
  timer_.start();
}

BackupSchedule::~BackupSchedule() {
  // Destroying a std::thread that is still joinable would end the program, so a backup under way
  // is waited for.
  if (worker_.joinable()) worker_.join();
}

void BackupSchedule::Timer_Timer() {
  const QDateTime now = records::Clock::Now();
  if (running_ || last_.secsTo(now) < kEverySeconds) return;
  last_ = now;
  // The last backup is done by now, but its thread must still be joined before worker_ can take a
  // new one.
  if (worker_.joinable()) worker_.join();
  running_ = true;
  worker_ = std::thread([this, folder = folder_] {
    const QString problem =
        backups::ChangedSinceLastBackup(folder) ? backups::MakeBackup(folder).problem : QString();
    // Queued to this object's thread, so told_ and the message are not touched from the worker.
    QMetaObject::invokeMethod(
        this,
        [this, problem] {
          running_ = false;
          finished(problem);
        },
        Qt::QueuedConnection);
  });
}

void BackupSchedule::atEnd() {
  timer_.stop();
  // Waits first, so that the check below sees what the background backup has already saved and two
  // backups never overlap.
  if (worker_.joinable()) worker_.join();
  running_ = false;
  if (backups::ChangedSinceLastBackup(folder_)) finished(backups::MakeBackup(folder_).problem);
}

void BackupSchedule::finished(const QString& problem) {
  if (problem.isEmpty() || told_) return;
  told_ = true;
  forms::ReportProblem(nullptr, problem);
}

}  // namespace undo
