#pragma once

// Holds the channel lock for a scope; a take that fails (10 s passed, a
// double take) is logged with the source file and line, and the scope must
// not touch the channel (`if (!locked) return ...`).

#include "qlnknet/system/channel_lock.h"

namespace QLNK {

class LOG;

class CHANNEL_LOCKED {
public:
    CHANNEL_LOCKED(CHANNEL_LOCK& lock, LOG& log, const char* file, int line);
    ~CHANNEL_LOCKED();
    CHANNEL_LOCKED(const CHANNEL_LOCKED&) = delete;
    CHANNEL_LOCKED& operator=(const CHANNEL_LOCKED&) = delete;

    explicit operator bool() const { return held_; }
    // Lets the lock go for a while (and takes it again).
    void Release();
    bool Retake();

private:
    CHANNEL_LOCK& lock_;
    LOG& log_;
    const char* file_;
    int line_;
    bool held_ = false;
};

// Logs a failed take or give of the channel lock.
void LogLockFailure(LOG& log, int result, bool give, const char* file, int line);

}  // namespace QLNK

#define QLNK_LOCKED(name) ::QLNK::CHANNEL_LOCKED name(lock_, log_, __FILE__, __LINE__)
