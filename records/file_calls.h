// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operating system's calls on the data files and their folder (the record files, the folder's
// check, making and lookup of a name in other letter case, the instructions' copy, the
// one-program-per-folder lock and its private folder, tamvero-csv's tables, folders and workbooks,
// every new file that is put in place whole (new_file.h) and the rule on links (link_rule.h)),
// all passing through one place so that a test can make any one of them fail, or write fewer bytes
// than it was given.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

struct flock;

namespace records::os {

enum class Call {
  Open,
  Read,
  Write,
  SyncedWrite,
  Sync,
  Truncate,
  Remove,
  Rename,
  Stat,
  Lock,
  MakeFolder,
};

// Each returns what the system call returns and sets errno as it does.
int Open(const char* path, int flags, mode_t mode = 0666);
// Creates and opens a file of a new name made from `pathTemplate` (ending in "XXXXXX", which
// the name replaces), as mkstemp; counted as an Open.
int CreateUnique(char* pathTemplate);
int Close(int fd);
ssize_t PRead(int fd, void* buffer, size_t length, off_t offset);
ssize_t PWrite(int fd, const void* buffer, size_t length, off_t offset);
int FDataSync(int fd);
int FSync(int fd);
int FTruncate(int fd, off_t length);
int Unlink(const char* path);
int Rename(const char* from, const char* to);
// Gives the file `from` the second name `to`, as link; counted as a Rename.
int Link(const char* from, const char* to);
// Renames without replacing what is under `to`, as renameat2 with RENAME_NOREPLACE; a Rename.
int RenameWithoutReplacing(const char* from, const char* to);
// Removes an empty folder, as rmdir; counted as a Remove.
int RemoveFolder(const char* path);
int FStat(int fd, struct stat* info);
// Maps the first `length` bytes of the file for reading where they lie in the system's cache, as
// mmap (shared, read only), at an address that is a multiple of `alignment` (a power of two);
// counted as a Read, and refused (nullptr, errno 0) when a filter would move fewer bytes, so that
// the reads take over. nullptr with errno set on failure.
const char* MapForReading(int fd, size_t length, size_t alignment);
// Lets the pages of a part of a mapping go from the program's memory, as madvise with
// MADV_DONTNEED; a later look maps them again. Never stopped, as closing is not.
void GiveBack(const char* bytes, size_t length);
// Gives a mapping back, as munmap (never stopped, as closing is not).
void Unmap(const char* bytes, size_t length);
// The calls on a name inside a folder open as `folder` (the *at calls), so that the folder stays
// the one that was opened whatever happens to its path. OpenAt is an Open, StatAt a Stat (a link
// not followed), RenameAt a Rename (renameat2 with `flags`, such as RENAME_NOREPLACE), LinkAt a
// Rename (linkat, links not followed), RemoveAt a Remove (unlinkat).
int OpenAt(int folder, const char* name, int flags, mode_t mode = 0666);
int StatAt(int folder, const char* name, struct stat* info);
int RenameAt(int folder, const char* from, const char* to, unsigned flags);
int LinkAt(int folder, const char* from, const char* to);
int RemoveAt(int folder, const char* name);
// Sets the permission bits of an open file, as fchmod; counted as a Write.
int FChmod(int fd, mode_t mode);
// Sets or tests a record lock, as fcntl with F_SETLK, F_OFD_SETLK and the like.
int Lock(int fd, int command, struct flock* lock);
// Takes or gives up a lock of the whole open file, as flock.
int LockWhole(int fd, int operation);
// Makes a folder, as mkdir.
int MakeFolder(const char* path, mode_t mode);
// Makes a folder of a new name made from `pathTemplate` (ending in "XXXXXX", which the name
// replaces) that only the user may enter, as mkdtemp; counted as a MakeFolder. 0 or -1.
int CreateUniqueFolder(char* pathTemplate);
// What a path leads to, links followed.
int Stat(const char* path, struct stat* info);
// The entry itself, a link not followed.
int LStat(const char* path, struct stat* info);
// What a link says, as readlink; the text is not terminated.
ssize_t ReadLink(const char* path, char* buffer, size_t length);
// The names of the entries of a folder, "." and ".." left out, as opendir and readdir; counted
// as a Stat. 0, or -1 with errno set.
int ListFolder(const char* path, std::vector<std::string>& names);
// Whether two looks found the same file (its device and inode), under whatever name.
inline bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Reads up to `length` bytes, going on after a short read or an interruption until the end of
// the file; `done` tells how many were read. 0 or the errno that stopped it.
int ReadFully(int fd, off_t offset, char* bytes, size_t length, size_t& done);
// Writes every byte, going on after a short write or an interruption; 0 or the errno that
// stopped it. A file that takes no byte at all has no room left (ENOSPC).
int WriteFully(int fd, off_t offset, const char* bytes, size_t length);
// Writes every byte and waits until they have reached the disk, in one call where the system
// has one (a write that fails has then not been made, as far as the program can tell). 0 or the
// errno.
int WriteDurably(int fd, off_t offset, const char* bytes, size_t length);
// Waits until the file's data have reached the disk; 0 or the errno. Special files such as
// /dev/full cannot be synchronised and say so with EINVAL or EROFS: there is nothing to wait for.
int SyncData(int fd);
// Cuts or extends the file to `length` bytes, as ftruncate, going on after an interruption; 0
// or the errno.
int SetLength(int fd, off_t length);
// Removes the entry `path` (a link itself, not what it leads to), going on after an
// interruption. 0 when it is gone, also when it was never there; else the errno.
int RemoveEntry(const char* path);
// Makes a folder and every missing folder on the way to it, as "mkdir -p". 0 when the folder
// is there, else the errno.
int MakeFolders(const char* path, mode_t mode = 0777);
// Makes the entries of a folder (a file created, renamed or removed in it) durable. 0 or the
// errno; a file system that cannot synchronise a folder has nothing to wait for.
int SyncFolder(const char* folder);

// What a test puts in the way of the calls (closing is never stopped).
class CallFilter {
 public:
  virtual ~CallFilter() = default;
  // Called before each call: 0 lets it run, an errno value makes it fail with that error without
  // running. For a read or a write, `length` may be lowered so that the call moves fewer bytes.
  virtual int intercept(Call call, size_t& length) = 0;
};

// Puts `filter` in the way of every later call, or takes it away (nullptr).
void SetCallFilter(CallFilter* filter);

}  // namespace records::os
