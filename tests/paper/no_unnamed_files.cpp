// Loaded into the program by the worksheets test: opening an unnamed temporary file fails as it
// does on a file system that has none (FAT, for one), so that a file is written under a
// temporary name beside its target instead.

#undef _FORTIFY_SOURCE  // its inline open() would clash with the ones defined here
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>

namespace {

bool unnamed(int flags) { return (flags & O_TMPFILE) == O_TMPFILE; }

template <typename F> F next(const char* name) { return reinterpret_cast<F>(dlsym(RTLD_NEXT, name)); }

using OpenFn = int (*)(const char*, int, ...);
using OpenAtFn = int (*)(int, const char*, int, ...);

int refuse()
{
    errno = EOPNOTSUPP;
    return -1;
}

} // namespace

#define TAV_MODE(flags)                                                                            \
    mode_t mode = 0;                                                                               \
    if ((flags) & (O_CREAT | O_TMPFILE)) {                                                         \
        va_list args;                                                                              \
        va_start(args, flags);                                                                     \
        mode = va_arg(args, mode_t);                                                               \
        va_end(args);                                                                              \
    }

extern "C" {

int open(const char* path, int flags, ...)
{
    TAV_MODE(flags)
    static const auto real = next<OpenFn>("open");
    return unnamed(flags) ? refuse() : real(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    TAV_MODE(flags)
    static const auto real = next<OpenFn>("open64");
    return unnamed(flags) ? refuse() : real(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...)
{
    TAV_MODE(flags)
    static const auto real = next<OpenAtFn>("openat");
    return unnamed(flags) ? refuse() : real(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...)
{
    TAV_MODE(flags)
    static const auto real = next<OpenAtFn>("openat64");
    return unnamed(flags) ? refuse() : real(dir, path, flags, mode);
}

} // extern "C"
