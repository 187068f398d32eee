// Preloaded into a program under test, this library makes saving into one
// folder fail the way a full device or a read-only folder makes it fail.
// The environment chooses the faults:
//   TARN_FAULT_FOLDER       absolute name of the folder; files below it are hit
//   TARN_FAULT_WRITE_LIMIT  no file there grows beyond this many bytes: the
//                           write that would is cut there, the next fails with
//                           ENOSPC, as on a device that has run full
//   TARN_FAULT_READ_ONLY    when set, no file is created there and none is
//                           renamed into or out of it (EACCES); permissions
//                           would not stop a program run by root
// Without TARN_FAULT_FOLDER everything passes through unchanged.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

// Tells a test that the library is in place.
int tarn_write_faults_loaded(void) {
    return 1;
}

static void* Next(const char* name) {
    return dlsym(RTLD_NEXT, name);
}

// Whether the file (absolute, or relative to the current folder) lies below
// the fault folder.
static int InFaultFolder(const char* path) {
    const char* folder = getenv("TARN_FAULT_FOLDER");
    if (folder == NULL || *folder == '\0' || path == NULL) return 0;
    char full[2 * PATH_MAX + 2];
    char current[PATH_MAX];
    if (path[0] == '/') {
        snprintf(full, sizeof full, "%s", path);
    } else {
        if (getcwd(current, sizeof current) == NULL) return 0;
        snprintf(full, sizeof full, "%s/%s", current, path);
    }
    size_t length = strlen(folder);
    return strncmp(full, folder, length) == 0 && (full[length] == '/' || full[length] == '\0');
}

static int DescriptorInFaultFolder(int fd) {
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0) return 0;
    path[length] = '\0';
    return InFaultFolder(path);
}

// How many of `count` bytes a write at the file's offset may still put.
static size_t Allowed(int fd, size_t count) {
    const char* limit = getenv("TARN_FAULT_WRITE_LIMIT");
    if (limit == NULL || !DescriptorInFaultFolder(fd)) return count;
    off_t offset = lseek(fd, 0, SEEK_CUR);
    off_t most = (off_t)strtoll(limit, NULL, 10);
    if (offset < 0) return count;  // no file with an offset
    if (offset >= most) return 0;
    return (size_t)(most - offset) < count ? (size_t)(most - offset) : count;
}

ssize_t write(int fd, const void* bytes, size_t count) {
    ssize_t (*next)(int, const void*, size_t) = Next("write");
    size_t allowed = Allowed(fd, count);
    if (count > 0 && allowed == 0) {
        errno = ENOSPC;
        return -1;
    }
    return next(fd, bytes, allowed);
}

ssize_t writev(int fd, const struct iovec* parts, int partCount) {
    ssize_t (*next)(int, const struct iovec*, int) = Next("writev");
    size_t total = 0;
    for (int i = 0; i < partCount; ++i) total += parts[i].iov_len;
    size_t allowed = Allowed(fd, total);
    if (allowed == total) return next(fd, parts, partCount);
    if (allowed == 0) {
        errno = ENOSPC;
        return -1;
    }
    size_t done = 0;
    for (int i = 0; i < partCount && done < allowed; ++i) {
        size_t part = parts[i].iov_len < allowed - done ? parts[i].iov_len : allowed - done;
        ssize_t written = write(fd, parts[i].iov_base, part);
        if (written < 0) return done > 0 ? (ssize_t)done : -1;
        done += (size_t)written;
        if ((size_t)written < part) break;
    }
    return (ssize_t)done;
}

// A read-only folder refuses a new file; an existing one may still be written.
static int CreationRefused(const char* path) {
    return getenv("TARN_FAULT_READ_ONLY") != NULL && InFaultFolder(path) && access(path, F_OK) != 0;
}

static int Refuse(void) {
    errno = EACCES;
    return -1;
}

static mode_t ModeArgument(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? (mode_t)va_arg(arguments, int) : 0;
}

static int OpenNext(const char* name, const char* path, int flags, mode_t mode) {
    if ((flags & O_CREAT) != 0 && CreationRefused(path)) return Refuse();
    int (*next)(const char*, int, ...) = Next(name);
    return next(path, flags, mode);
}

// open and open64 are the same call under two names.
#define OPEN_CALL(name)                               \
    int name(const char* path, int flags, ...) {      \
        va_list arguments;                            \
        va_start(arguments, flags);                   \
        mode_t mode = ModeArgument(flags, arguments); \
        va_end(arguments);                            \
        return OpenNext(#name, path, flags, mode);    \
    }
OPEN_CALL(open)
OPEN_CALL(open64)

// The C++ streams open their files with these.
static FILE* FopenNext(const char* name, const char* path, const char* mode) {
    if (strpbrk(mode, "wa") != NULL && CreationRefused(path)) {
        errno = EACCES;
        return NULL;
    }
    FILE* (*next)(const char*, const char*) = Next(name);
    return next(path, mode);
}

FILE* fopen(const char* path, const char* mode) {
    return FopenNext("fopen", path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    return FopenNext("fopen64", path, mode);
}

int rename(const char* from, const char* to) {
    int (*next)(const char*, const char*) = Next("rename");
    if (getenv("TARN_FAULT_READ_ONLY") != NULL && (InFaultFolder(from) || InFaultFolder(to)))
        return Refuse();
    return next(from, to);
}
