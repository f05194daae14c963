/* Linux calls that the browser's C library (emscripten's musl) lacks, for code written against
   glibc, force-included into every file of the browser build. The browser's file system runs on
   one thread, so the check before a rename that must not replace cannot race with another writer. */
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
static inline int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, unsigned flags) {
  struct stat taken;
  if ((flags & ~(unsigned)RENAME_NOREPLACE) != 0) {
    errno = EINVAL;
    return -1;
  }
  if ((flags & RENAME_NOREPLACE) != 0 && fstatat(newdirfd, newpath, &taken, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  return renameat(olddirfd, oldpath, newdirfd, newpath);
}
#endif
