// SPDX-License-Identifier: GPL-3.0-or-later
// A page screen's file changed under it: by another program, by a sync engine that brings the
// other computer's version and renames it over the file, by a backup copied back. The screen
// looks before every write, when its window becomes active again and when the watch on the
// folder sees a change; nothing is written into a file that the name no longer leads to, and
// nothing that either side wrote is lost without a word.
#include <QScopedValueRollback>
#include <algorithm>

#include "forms/changed_elsewhere.h"
#include "forms/file_problem.h"
#include "forms/file_watch.h"
#include "screens/page_screen.h"

namespace screens {

using records::FileStatus;

// The folder tells of a file renamed over the name, the file of a change in place.
void PageScreen::watchFile() {
  watch_->watch(file().folder().path(),
                file().isOpen() ? file().folder().resolve(file().fileName()) : QString());
}

void PageScreen::tookNewFile(const FileStatus& opened) {
  watchFile();
  forms::ReportFileProblem(this, opened);
  if ((!file().isOpen() || file().isReadOnly()) && !isReadOnly()) showReadOnly(opened);
}

bool PageScreen::pageAsShown(bool& same) {
  same = false;
  const std::unique_ptr<records::FixedRecord> now = setup_.makeRecord();
  if (const FileStatus read = file().GetRecord(currentPage_, *now); !read.ok()) {
    forms::ReportFileProblem(this, read);
    return false;
  }
  // A byte that holds what a failed write of the page tried to put there, or what is about to be
  // written, is the screen's own: such a write may have landed whole, or in part when it could
  // not be undone yet.
  const QByteArray& held = now->bytes();
  const QByteArray& writing = record_->bytes();
  const auto ours = [&](qsizetype i) {
    return (i < triedBytes_.size() && held[i] == triedBytes_[i]) ||
           (i < writing.size() && held[i] == writing[i]);
  };
  same = held.size() == shownBytes_.size();
  for (qsizetype i = 0; same && i < held.size(); ++i) same = held[i] == shownBytes_[i] || ours(i);
  return true;
}

// What is being written is left to finish; the next activation or write looks again. A look
// that fails tells nothing: the write will.
void PageScreen::followFile() {
  if (writing_ || !file().isOpen()) return;
  const QScopedValueRollback looking(writing_, true);
  bool replaced = false;
  const FileStatus followed = file().followName(replaced);
  if (replaced)
    tookNewFile(followed);
  else if (!followed.ok())
    return;
  if (pageChanged_) return;  // the edit is compared with the file when it is written
  const int count = file().RecordCount();
  // A new page not typed into stays new behind the last one.
  if (currentPage_ > countSeen_) {
    if (count == countSeen_) return;
    currentPage_ = shownPageCount_ =
        std::int16_t(std::min<int>(count + 1, records::RecordFile::kMaxRecords));
    countSeen_ = std::int16_t(count);
    ShowPageNumber();
    ShowPageCount();
    return;
  }
  // A page that still cannot be read is not told again.
  if (count == countSeen_) {
    const std::unique_ptr<records::FixedRecord> now = setup_.makeRecord();
    if (!file().GetRecord(currentPage_, *now).ok()) return;
    if (!pageUnreadable_ && now->bytes() == shownBytes_) return;
  }
  LoadPage(currentPage_);
  ShowPageCount();
  afterChangeElsewhere();
}

PageScreen::Write PageScreen::followBeforeWrite() {
  bool replaced = false;
  const FileStatus followed = file().followName(replaced);
  if (replaced) tookNewFile(followed);
  if (!followed.ok()) {
    if (!replaced) forms::ReportFileProblem(this, followed);
    return Write::Refused;
  }
  const int count = file().RecordCount();
  if (count != countSeen_) {
    const int before = countSeen_;
    forms::ReportFileProblem(
        this, FileStatus::Failure(FileStatus::Problem::FileChanged, file().fileName())
                  .with({QString::number(before), QString::number(count)}));
    keepPageByCount(before);
    return Write::Refused;
  }
  // A page behind the last is added; a page that could not be read when it was shown is
  // written as the user blanked it.
  if (currentPage_ > count || shownBytes_.isNull()) return Write::Page;
  bool same = false;
  if (!pageAsShown(same)) return Write::Refused;
  return same ? Write::Page : chooseVersion(count);
}

PageScreen::Write PageScreen::chooseVersion(int count) {
  const int mineAt = std::min<int>(count + 1, records::RecordFile::kMaxRecords);
  const forms::Version kept = forms::AskWhichVersion(
      this, {.place = QStringLiteral("stránku %1").arg(currentPage_),
             .fileName = file().fileName(),
             .bothKept = QStringLiteral("druhá verze zůstane na stránce %1 a vaše se zapíše "
                                        "jako nová stránka %2 za poslední.")
                             .arg(currentPage_)
                             .arg(mineAt)});
  switch (kept) {
    case forms::Version::Mine:
      return Write::Page;
    case forms::Version::Both:
      if (forms::ReportFileProblem(this, file().PutRecord(count + 1, *record_)))
        return Write::Refused;
      break;
    case forms::Version::Theirs:
      break;
  }
  LoadPage(currentPage_);
  ShowPageCount();
  return Write::Done;
}

}  // namespace screens
