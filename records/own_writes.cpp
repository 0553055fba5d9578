// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/own_writes.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "records/file_calls.h"

namespace records {

namespace {

// One lock for every data file of the program: a write waits for the piece being read, of
// whichever file, and a piece waits for the write under way and for every write that asked
// before it, so that a reader going piece after piece never keeps a page write waiting longer
// than one piece.
struct WriteLock {
  std::mutex mutex;
  std::condition_variable changed;
  int readers = 0;
  int writersWaiting = 0;
  bool writing = false;
  // The watches on: added and taken away only while no write is under way, so a write goes
  // through them without the mutex.
  std::vector<WriteWatch*> watches;
};

WriteLock& Lock() {
  static WriteLock lock;
  return lock;
}

// Holds the lock as a reader while it lives.
class ReadingPiece {
 public:
  ReadingPiece() : lock_(Lock()) {
    std::unique_lock guard(lock_.mutex);
    lock_.changed.wait(guard, [&] { return !lock_.writing && lock_.writersWaiting == 0; });
    ++lock_.readers;
  }
  ~ReadingPiece() {
    {
      const std::lock_guard guard(lock_.mutex);
      --lock_.readers;
    }
    lock_.changed.notify_all();
  }
  ReadingPiece(const ReadingPiece&) = delete;
  ReadingPiece& operator=(const ReadingPiece&) = delete;

 private:
  WriteLock& lock_;
};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool SameState(const struct stat& a, const struct stat& b) {
  return SameFile(a, b) && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
         a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

OwnWrite::OwnWrite(int fd) : fd_(fd) {
  WriteLock& lock = Lock();
  {
    std::unique_lock guard(lock.mutex);
    ++lock.writersWaiting;
    lock.changed.wait(guard, [&] { return !lock.writing && lock.readers == 0; });
    --lock.writersWaiting;
    lock.writing = true;
    watched_ = !lock.watches.empty();
  }
  if (!watched_) return;
  // Before the bytes go down: was the file as the watch found it, or as our last write left it?
  struct stat before {};
  const bool looked = os::FStat(fd_, &before) == 0;
  for (WriteWatch* watch : lock.watches)
    if (!looked)
      watch->elsewhere_ = true;  // which file this is cannot be told: every watch reads again
    else if (SameFile(before, watch->expected_) && !SameState(before, watch->expected_))
      watch->elsewhere_ = true;
}

OwnWrite::~OwnWrite() {
  WriteLock& lock = Lock();
  if (watched_) {
    // Where this write leaves the file, for the next look.
    struct stat after {};
    const bool looked = os::FStat(fd_, &after) == 0;
    for (WriteWatch* watch : lock.watches)
      if (!looked)
        watch->elsewhere_ = true;
      else if (SameFile(after, watch->expected_))
        watch->expected_ = after;
  }
  {
    const std::lock_guard guard(lock.mutex);
    lock.writing = false;
  }
  lock.changed.notify_all();
}

WriteWatch::WriteWatch(int fd) : fd_(fd) {
  WriteLock& lock = Lock();
  std::unique_lock guard(lock.mutex);
  lock.changed.wait(guard, [&] { return !lock.writing; });
  // Looked at with the lock held, so that no write of ours is half done.
  if (os::FStat(fd_, &expected_) != 0) {
    error_ = errno;
    return;
  }
  lock.watches.push_back(this);
}

WriteWatch::~WriteWatch() {
  if (error_ != 0) return;
  WriteLock& lock = Lock();
  std::unique_lock guard(lock.mutex);
  lock.changed.wait(guard, [&] { return !lock.writing; });
  std::erase(lock.watches, this);
}

int WriteWatch::readPiece(std::int64_t offset, char* bytes, std::int64_t length, std::int64_t& done,
                          std::int64_t& end) {
  done = 0;
  const ReadingPiece reading;
  struct stat now {};
  if (os::FStat(fd_, &now) != 0) return errno;
  end = S_ISREG(now.st_mode) ? std::int64_t(now.st_size) : 0;
  const std::int64_t wanted = std::max<std::int64_t>(0, std::min(length, end - offset));
  size_t read = 0;
  const int error = os::ReadFully(fd_, off_t(offset), bytes, size_t(wanted), read);
  done = std::int64_t(read);
  return error;
}

int WriteWatch::changedElsewhere(bool& changed, struct stat* now) {
  changed = true;
  const ReadingPiece reading;
  struct stat seen {};
  if (os::FStat(fd_, &seen) != 0) return errno;
  changed = elsewhere_ || !SameState(seen, expected_);
  if (now != nullptr) *now = seen;
  return 0;
}

}  // namespace records
