#pragma once

// Calls into the C image libraries (libpng, libjpeg). Their error handlers
// must not return, and no C++ exception may pass through their C frames: a
// handler records the error and jumps back with longjmp to the point set
// here, and the C++ code raises its exception only after the jump.

#include <csetjmp>
#include <exception>

namespace BITMAPIO {

// Runs body; false when a library error handler jumped back to jump. The
// jump skips the frames of body, so body (and what it calls) must hold no
// objects with destructors while a library call runs.
template <class BODY>
bool RunWithErrorJump(std::jmp_buf& jump, BODY&& body) {
    if (setjmp(jump) != 0)
        return false;
    body();
    return true;
}

// For the library's I/O callbacks: runs call and answers true, or keeps the
// exception it raised in error and answers false (the callback then reports
// a library error, after this frame is gone).
template <class CALL>
bool CallKeepingError(std::exception_ptr& error, CALL&& call) noexcept {
    try {
        call();
        return true;
    } catch (...) {
        error = std::current_exception();
        return false;
    }
}

}  // namespace BITMAPIO
