#pragma once

#include <cstdarg>

#include "core/runtime/exception.h"

// The file system's error classes and their raising helpers. Every failure of
// the file system is one of these (all derive from CORE::IOException); a
// message names the object first, then the text, then in parentheses the
// file-system name (and, for operating-system calls, the error code).

namespace VFS {

// A file or folder cannot be opened or created; invalid paths.
OXLIN_EXCEPTION_CLASS(OpeningException, CORE::IOException);
// A named file does not exist.
OXLIN_EXCEPTION_CLASS(FileNotFoundException, OpeningException);
// A container file does not begin with its signature.
OXLIN_EXCEPTION_CLASS(InvalidSignatureException, OpeningException);
// An object is in use and cannot be deleted or renamed.
OXLIN_EXCEPTION_CLASS(SharingException, CORE::IOException);
// The back-end does not offer the operation or attribute.
OXLIN_EXCEPTION_CLASS(UnsupportedOperationException, CORE::IOException);
// A container's cipher failed or is unknown.
OXLIN_EXCEPTION_CLASS(CryptoAPIException, CORE::IOException);

// printf-style formatting into a message of at most 1023 characters (longer
// texts are cut).
CORE::STRING FormatMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
CORE::STRING FormatMessageV(const char* format, va_list args);

// Throws T with the message and the given source position.
template <class T>
[[noreturn]] void RaiseAt(const char* file, int line, const CORE::STRING& message) {
    T exception(message);
    CORE::Exception::Throw(exception, file, line);
}

// The raising helpers: each formats its message (or takes a ready one) and
// throws its class with the source "CoreDLL\VFSFiles".
[[noreturn]] void RaiseOpening(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseOpening(const CORE::STRING& message);
[[noreturn]] void RaiseSharing(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseSharing(const CORE::STRING& message);
[[noreturn]] void RaiseInvalidSignature(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseInvalidSignature(const CORE::STRING& message);
[[noreturn]] void RaiseUnsupported(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseUnsupported(const CORE::STRING& message);
[[noreturn]] void RaiseIOError(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseIOError(const CORE::STRING& message);

// Raises CORE::IOException "%s: cant read %d bytes (actually can read %d
// bytes) (%s)" (source "CoreDLL\VFS" at the given line): an exact read came short.
[[noreturn]] void RaiseShortRead(const CORE::STRING& fullName, int asked, int got,
                                 const CORE::STRING& fileSystem, int line);

}  // namespace VFS
