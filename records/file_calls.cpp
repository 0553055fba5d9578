// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/file_calls.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

namespace records::os {

namespace {

// The only state kept here: a plain pointer, not owned, that the wrappers below consult through
// Allowed before they reach the system. Whoever sets it must take it away with
// SetCallFilter(nullptr) before destroying the filter, or the next wrapped call would go through a
// dangling pointer. While it is nullptr, calls run unchanged.
CallFilter* filter = nullptr;

// Whether the call may run; when it may not, errno says why.
bool Allowed(Call call, size_t& length) {
  if (filter == nullptr) return true;
  const int error = filter->intercept(call, length);
  if (error == 0) return true;
  // The wrappers answer a refusal with their failure value, so with errno set here a stopped call
  // looks to its caller just like a failed system call.
  errno = error;
  return false;
}

// For calls without a byte count: a length that the filter lowers lands in a local and is dropped,
// so such a call either runs whole or fails.
bool Allowed(Call call) {
  size_t none = 0;
  return Allowed(call, none);
}

}  // namespace

void SetCallFilter(CallFilter* newFilter) {
  filter = newFilter;
}

int Open(const char* path, int flags, mode_t mode) {
  return Allowed(Call::Open) ? ::open(path, flags, mode) : -1;
}

int CreateUnique(char* pathTemplate) {
  return Allowed(Call::Open) ? ::mkstemp(pathTemplate) : -1;
}

int Lock(int fd, int command, struct flock* lock) {
  return Allowed(Call::Lock) ? ::fcntl(fd, command, lock) : -1;
}

int LockWhole(int fd, int operation) {
  return Allowed(Call::Lock) ? ::flock(fd, operation) : -1;
}

int MakeFolder(const char* path, mode_t mode) {
  return Allowed(Call::MakeFolder) ? ::mkdir(path, mode) : -1;
}

int CreateUniqueFolder(char* pathTemplate) {
  // mkdtemp answers with a pointer, turned here into 0 or -1. When the filter refuses, && keeps
  // mkdtemp from running and errno stays as the filter set it.
  return Allowed(Call::MakeFolder) && ::mkdtemp(pathTemplate) != nullptr ? 0 : -1;
}

int Stat(const char* path, struct stat* info) {
  return Allowed(Call::Stat) ? ::stat(path, info) : -1;
}

int Close(int fd) {
  return ::close(fd);
}

ssize_t PRead(int fd, void* buffer, size_t length, off_t offset) {
  // The condition is evaluated first, so pread gets the length as the filter left it; the caller
  // sees an ordinary short read.
  return Allowed(Call::Read, length) ? ::pread(fd, buffer, length, offset) : -1;
}

ssize_t PWrite(int fd, const void* buffer, size_t length, off_t offset) {
  return Allowed(Call::Write, length) ? ::pwrite(fd, buffer, length, offset) : -1;
}

int FDataSync(int fd) {
  return Allowed(Call::Sync) ? ::fdatasync(fd) : -1;
}

int FSync(int fd) {
  return Allowed(Call::Sync) ? ::fsync(fd) : -1;
}

int FTruncate(int fd, off_t length) {
  return Allowed(Call::Truncate) ? ::ftruncate(fd, length) : -1;
}

int Unlink(const char* path) {
  return Allowed(Call::Remove) ? ::unlink(path) : -1;
}

int Rename(const char* from, const char* to) {
  return Allowed(Call::Rename) ? std::rename(from, to) : -1;
}

int Link(const char* from, const char* to) {
  return Allowed(Call::Rename) ? ::link(from, to) : -1;
}

int RenameWithoutReplacing(const char* from, const char* to) {
  return Allowed(Call::Rename) ? ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) : -1;
}

int RemoveFolder(const char* path) {
  return Allowed(Call::Remove) ? ::rmdir(path) : -1;
}

int FStat(int fd, struct stat* info) {
  return Allowed(Call::Stat) ? ::fstat(fd, info) : -1;
}

int OpenAt(int folder, const char* name, int flags, mode_t mode) {
  return Allowed(Call::Open) ? ::openat(folder, name, flags, mode) : -1;
}

int StatAt(int folder, const char* name, struct stat* info) {
  return Allowed(Call::Stat) ? ::fstatat(folder, name, info, AT_SYMLINK_NOFOLLOW) : -1;
}

int RenameAt(int folder, const char* from, const char* to, unsigned flags) {
  return Allowed(Call::Rename) ? ::renameat2(folder, from, folder, to, flags) : -1;
}

int LinkAt(int folder, const char* from, const char* to) {
  return Allowed(Call::Rename) ? ::linkat(folder, from, folder, to, 0) : -1;
}

int RemoveAt(int folder, const char* name) {
  return Allowed(Call::Remove) ? ::unlinkat(folder, name, 0) : -1;
}

int FChmod(int fd, mode_t mode) {
  return Allowed(Call::Write) ? ::fchmod(fd, mode) : -1;
}

int LStat(const char* path, struct stat* info) {
  return Allowed(Call::Stat) ? ::lstat(path, info) : -1;
}

ssize_t ReadLink(const char* path, char* buffer, size_t length) {
  return Allowed(Call::Stat) ? ::readlink(path, buffer, length) : -1;
}

int ListFolder(const char* path, std::vector<std::string>& names) {
  names.clear();
  if (!Allowed(Call::Stat)) return -1;
  DIR* folder = ::opendir(path);
  if (folder == nullptr) return -1;
  // readdir returns nullptr both at the end and on an error; errno tells the two apart, so it must
  // be 0 before the loop.
  errno = 0;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  const int error = errno;
  ::closedir(folder);
  // closedir may change errno, so the value from the loop is put back. After a failure `names`
  // still holds the entries read so far.
  errno = error;
  return error == 0 ? 0 : -1;
}

const char* MapForReading(int fd, size_t length, size_t alignment) {
  size_t allowed = length;
  if (!Allowed(Call::Read, allowed)) return nullptr;
  if (allowed < length) {
    errno = 0;
    return nullptr;
  }
  // Room for the mapping at an aligned place, then the file there and the rest given back.
  void* room = ::mmap(nullptr, length + alignment, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (room == MAP_FAILED) return nullptr;
  const auto begin = reinterpret_cast<std::uintptr_t>(room);
  // Rounds up to the next multiple of `alignment`; the mask works for powers of two only. With
  // begin 4096 and alignment 8192, 12287 is masked to 8192. The extra `alignment` bytes reserved
  // above leave room for this shift.
  const std::uintptr_t at = (begin + alignment - 1) & ~std::uintptr_t(alignment - 1);
  void* bytes =
      ::mmap(reinterpret_cast<void*>(at), length, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0);
  // MAP_FIXED lays the file over the reserved room, so on failure the whole room is given back. A
  // length of 0 ends here too, as mmap refuses it with EINVAL.
  if (bytes == MAP_FAILED) {
    const int error = errno;
    ::munmap(room, length + alignment);
    errno = error;
    return nullptr;
  }
  if (at > begin) ::munmap(room, at - begin);
  const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
  // The mapping covers whole pages, so the part to keep ends at the rounded length. With 4096-byte
  // pages, begin 4096, at 8192, length 5000 and alignment 8192, the end is 16384 while the room
  // reaches 17288: the first 4096 bytes and the last 904 are given back.
  const std::uintptr_t end = at + ((length + page - 1) & ~(page - 1));
  if (begin + length + alignment > end)
    ::munmap(reinterpret_cast<void*>(end), begin + length + alignment - end);
  return static_cast<const char*>(bytes);
}

void GiveBack(const char* bytes, size_t length) {
  ::madvise(const_cast<char*>(bytes), length, MADV_DONTNEED);
}

void Unmap(const char* bytes, size_t length) {
  ::munmap(const_cast<char*>(bytes), length);
}

int ReadFully(int fd, off_t offset, char* bytes, size_t length, size_t& done) {
  // Counts up as pieces arrive, so it is right after an error as well. The end of the file returns
  // 0 with `done` below `length`: a caller that needs every byte must compare the two.
  done = 0;
  while (done < length) {
    const ssize_t got = PRead(fd, bytes + done, length - done, off_t(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) break;
    done += size_t(got);
  }
  return 0;
}

int WriteFully(int fd, off_t offset, const char* bytes, size_t length) {
  size_t done = 0;
  while (done < length) {
    const ssize_t written = PWrite(fd, bytes + done, length - done, off_t(offset + done));
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // Without this a write that moves nothing would repeat for ever.
    if (written == 0) return ENOSPC;
    done += size_t(written);
  }
  return 0;
}

int WriteDurably(int fd, off_t offset, const char* bytes, size_t length) {
  size_t done = 0;
  while (done < length) {
    // Set afresh on each round, because the filter may lower it and the loop must then go on with
    // the rest.
    size_t part = length - done;
    if (!Allowed(Call::SyncedWrite, part)) return errno;
    iovec piece{const_cast<char*>(bytes + done), part};
    const ssize_t written = ::pwritev2(fd, &piece, 1, off_t(offset + done), RWF_DSYNC);
    if (written < 0) {
      if (errno == EINTR) continue;
      // A system without the flag: the write and the wait as two calls.
      if (errno == EOPNOTSUPP || errno == EINVAL) {
        // Only the bytes not yet written go this way; earlier pieces were already written with
        // RWF_DSYNC. Both steps pass the filter again, as Write and Sync.
        const int error = WriteFully(fd, off_t(offset + done), bytes + done, length - done);
        return error != 0 ? error : SyncData(fd);
      }
      return errno;
    }
    if (written == 0) return ENOSPC;
    done += size_t(written);
  }
  return 0;
}

int SyncData(int fd) {
  int result;
  do {
    result = FDataSync(fd);
  } while (result != 0 && errno == EINTR);
  // result is tested first, since errno means nothing after a success.
  if (result == 0 || errno == EINVAL || errno == EROFS) return 0;
  return errno;
}

int SetLength(int fd, off_t length) {
  int result;
  do {
    result = FTruncate(fd, length);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

int RemoveEntry(const char* path) {
  int result;
  do {
    result = Unlink(path);
  } while (result != 0 && errno == EINTR);
  // ENOENT counts as success, so removing twice does no harm.
  return result == 0 || errno == ENOENT ? 0 : errno;
}

int MakeFolders(const char* path, mode_t mode) {
  const std::string whole(path);
  // The search starts at 1 so that a leading slash does not give an empty first part. "/a/b" is
  // tried as "/a", then as "/a/b", when find gives npos and substr takes the whole path.
  for (size_t slash = whole.find('/', 1);; slash = whole.find('/', slash + 1)) {
    const std::string part = whole.substr(0, slash);
    struct stat info {};
    if (Stat(part.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      if (slash == std::string::npos) return 0;
      continue;
    }
    // EEXIST is let through: another program may have made the folder since the look above. If
    // something else bears the name, the next part or the check after the loop reports it.
    if (MakeFolder(part.c_str(), mode) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  if (Stat(path, &info) != 0) return errno;
  return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

int SyncFolder(const char* folder) {
  const int fd = Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int result;
  do {
    result = FSync(fd);
  } while (result != 0 && errno == EINTR);
  // Worked out before Close, which may change errno.
  const int error = result == 0 || errno == EINVAL ? 0 : errno;
  Close(fd);
  return error;
}

}  // namespace records::os
