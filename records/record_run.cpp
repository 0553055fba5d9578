// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/record_run.h"

#include "records/record_file.h"

namespace records {

FileStatus RecordRun::add(RecordFile& file, int records, const QByteArray& checksum) {
  AppendRun run;
  FileStatus prepared = file.prepareAppend(records, checksum, run);
  if (!prepared.ok()) return prepared;
  files_.push_back(&file);
  runs_.push_back(std::move(run));
  return prepared;
}

FileStatus RecordRun::begin() {
  if (runs_.empty()) return FileStatus::Success();
  return journal_.keep(runs_);
}

FileStatus RecordRun::finish() {
  for (RecordFile* file : files_)
    if (FileStatus synced = file->syncAppend(); !synced.ok()) return synced;
  // A journal that cannot be let go would judge the files again at their next opening, after
  // whatever is written into them meanwhile: the run is put back instead (abandon).
  if (FileStatus killed = journal_.kill(); !killed.ok()) return killed;
  for (RecordFile* file : files_) file->finishAppend();
  files_.clear();
  runs_.clear();
  return FileStatus::Success();
}

FileStatus RecordRun::abandon() {
  FileStatus undone;
  for (size_t i = 0; i < files_.size(); ++i)
    if (FileStatus put = files_[i]->abandonAppend(runs_[i]); !put.ok() && undone.ok()) undone = put;
  // Every file put back, the journal goes; else it stays for the next opening.
  if (undone.ok())
    (void)journal_.kill();
  else
    journal_.hold();
  journal_.close();
  files_.clear();
  runs_.clear();
  return undone;
}

}  // namespace records
