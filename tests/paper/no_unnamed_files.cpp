// Preloaded into the program: a folder that takes no unnamed temporary file (O_TMPFILE), as on
// NFS and other file systems, so that a file being written has a name beside its target.

#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>

namespace {

bool unnamed(int flags) { return (flags & O_TMPFILE) == O_TMPFILE; }

template <typename Open>
Open next(const char* name)
{
    return reinterpret_cast<Open>(dlsym(RTLD_NEXT, name));
}

mode_t modeOf(int flags, va_list ap)
{
    return (flags & O_CREAT) || unnamed(flags) ? mode_t(va_arg(ap, int)) : 0;
}

} // namespace

#define TAVELMO_REFUSE_UNNAMED(flags) \
    if (unnamed(flags)) {             \
        errno = EOPNOTSUPP;           \
        return -1;                    \
    }

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    TAVELMO_REFUSE_UNNAMED(flags)
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    TAVELMO_REFUSE_UNNAMED(flags)
    static const auto real = next<int (*)(const char*, int, ...)>("open64");
    return real(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    TAVELMO_REFUSE_UNNAMED(flags)
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat");
    return real(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    TAVELMO_REFUSE_UNNAMED(flags)
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat64");
    return real(dir, path, flags, mode);
}

} // extern "C"
