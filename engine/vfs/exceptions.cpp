/*
 * Builds error messages printf-style and throws them as the file system's exception classes. One
 * macro generates each pair of raising helpers, and both members of a pair end in FormatMessageV
 * and RaiseAt.
 */
#include "vfs/exceptions.h"

#include <cstdarg>
#include <cstdio>

namespace VFS {

namespace {

constexpr const char SOURCE[] = "CoreDLL\\VFSFiles";

}  // namespace

CORE::STRING FormatMessageV(const char* format, va_list args) {
    char buffer[1024];
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    // Only a negative result needs care: for a text of 1500 characters vsnprintf returns 1500 but
    // has already stored the first 1023 and a terminating zero.
    if (n < 0)
        buffer[0] = 0;  // an encoding error leaves no text
    return CORE::STRING(buffer);
}

CORE::STRING FormatMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    CORE::STRING text = FormatMessageV(format, args);
    va_end(args);
    return text;
}

// The arguments are released before RaiseAt because it never returns. The string overload goes
// through "%s", so a percent sign in a file name is not read as a format, and ready messages are
// cut at 1023 characters too.
#define VFS_RAISER(Name, Class, Line)                     \
    void Name(const char* format, ...) {                  \
        va_list args;                                     \
        va_start(args, format);                           \
        CORE::STRING text = FormatMessageV(format, args); \
        va_end(args);                                     \
        RaiseAt<Class>(SOURCE, Line, text);               \
    }                                                     \
    void Name(const CORE::STRING& message) {              \
        Name("%s", message.c_str());                      \
    }

// The number is the line reported with the exception, fixed for each helper whoever calls it.
VFS_RAISER(RaiseOpening, OpeningException, 31)
VFS_RAISER(RaiseSharing, SharingException, 47)
VFS_RAISER(RaiseInvalidSignature, InvalidSignatureException, 69)
VFS_RAISER(RaiseUnsupported, UnsupportedOperationException, 86)
VFS_RAISER(RaiseIOError, CORE::IOException, 103)

#undef VFS_RAISER

void RaiseShortRead(const CORE::STRING& fullName, int asked, int got, const CORE::STRING& fileSystem,
                    int line) {
    RaiseAt<CORE::IOException>("CoreDLL\\VFS", line,
                               FormatMessage("%s: cant read %d bytes (actually can read %d bytes) (%s)",
                                             fullName.c_str(), asked, got, fileSystem.c_str()));
}

}  // namespace VFS
