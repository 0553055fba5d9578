// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/own_writes.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

#include "records/file_calls.h"

namespace records {

namespace {

// How many times a piece is read while writes of this program keep coming in before the reader
// holds them back for one reading of it.
constexpr int kTriesBeforeHoldingBack = 3;

struct Writes {
  // Every write of this program into any data file: begun, and ended. A piece read while the two
  // were equal and before the next one began holds none of them in part.
  std::atomic<std::uint64_t> begun{0};
  std::atomic<std::uint64_t> ended{0};
  // Readers that hold the writes back, each while it reads its piece under `heldBack`.
  std::atomic<int> holdingBack{0};
  std::mutex heldBack;
  // The watches on, and the looks of the writes at their files.
  std::atomic<int> watching{0};
  std::mutex watches;
  std::vector<WriteWatch*> watchList;
};

Writes& Counted() {
  static Writes writes;
  return writes;
}

bool SameState(const struct stat& a, const struct stat& b) {
  return os::SameFile(a, b) && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
         a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

OwnWrite::OwnWrite(int fd) : fd_(fd) {
  Writes& writes = Counted();
  if (writes.holdingBack.load() > 0) heldBack_ = std::unique_lock(writes.heldBack);
  if (writes.watching.load() > 0) {
    watching_ = std::unique_lock(writes.watches);
    watched_ = !writes.watchList.empty();
  }
  if (watched_) {
    // Before the bytes go down: is the file as the watch found it, or as our last write left it?
    struct stat before {};
    const bool looked = os::FStat(fd_, &before) == 0;
    for (WriteWatch* watch : writes.watchList)
      if (!looked)
        watch->elsewhere_ = true;  // which file this is cannot be told: every watch reads again
      else if (os::SameFile(before, watch->expected_) && !SameState(before, watch->expected_))
        watch->elsewhere_ = true;
  }
  writes.begun.fetch_add(1);
}

OwnWrite::~OwnWrite() {
  Writes& writes = Counted();
  writes.ended.fetch_add(1);
  if (!watched_) return;
  // Where this write leaves the file, for the next look.
  struct stat after {};
  const bool looked = os::FStat(fd_, &after) == 0;
  for (WriteWatch* watch : writes.watchList)
    if (!looked)
      watch->elsewhere_ = true;
    else if (os::SameFile(after, watch->expected_))
      watch->expected_ = after;
}

WriteWatch::WriteWatch(int fd) : fd_(fd) {
  Writes& writes = Counted();
  const std::lock_guard guard(writes.watches);
  // Looked at while no watched write looks at its file.
  if (os::FStat(fd_, &expected_) != 0) {
    error_ = errno;
    return;
  }
  writes.watchList.push_back(this);
  writes.watching.fetch_add(1);
}

WriteWatch::~WriteWatch() {
  if (error_ != 0) return;
  Writes& writes = Counted();
  const std::lock_guard guard(writes.watches);
  std::erase(writes.watchList, this);
  writes.watching.fetch_sub(1);
}

int WriteWatch::readPiece(std::int64_t offset, char* bytes, std::int64_t length, std::int64_t& done,
                          std::int64_t& end) {
  Writes& writes = Counted();
  std::unique_lock<std::mutex> holding;
  const auto release = [&] {
    if (!holding.owns_lock()) return;
    writes.holdingBack.fetch_sub(1);
    holding.unlock();
  };
  for (int tries = 1;; ++tries) {
    done = 0;
    // No write under way now (ended read first: it never runs ahead of begun).
    const std::uint64_t ended = writes.ended.load();
    const std::uint64_t begun = writes.begun.load();
    if (begun == ended) {
      struct stat now {};
      if (os::FStat(fd_, &now) != 0) {
        const int error = errno;
        release();
        return error;
      }
      end = S_ISREG(now.st_mode) ? std::int64_t(now.st_size) : 0;
      const std::int64_t wanted = std::max<std::int64_t>(0, std::min(length, end - offset));
      size_t read = 0;
      const int error = os::ReadFully(fd_, off_t(offset), bytes, size_t(wanted), read);
      done = std::int64_t(read);
      // Kept when no write began meanwhile; one that began went in after the piece or partly.
      std::atomic_thread_fence(std::memory_order_seq_cst);
      if (error != 0 || writes.begun.load() == begun) {
        release();
        return error;
      }
    }
    if (tries == kTriesBeforeHoldingBack) {
      // Writes that begin from now on wait until this piece is read; those under way end.
      writes.holdingBack.fetch_add(1);
      holding = std::unique_lock(writes.heldBack);
    } else {
      std::this_thread::yield();
    }
  }
}

int WriteWatch::changedElsewhere(bool& changed, struct stat* now) {
  changed = true;
  const std::lock_guard guard(Counted().watches);
  struct stat seen {};
  if (os::FStat(fd_, &seen) != 0) return errno;
  changed = elsewhere_ || !SameState(seen, expected_);
  if (now != nullptr) *now = seen;
  return 0;
}

}  // namespace records
