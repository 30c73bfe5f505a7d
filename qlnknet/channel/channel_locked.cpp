/*
 * Takes the channel lock when a guard object is built and gives it back when the object dies, with
 * Release and Retake to open a gap in between; held_ decides which of these calls reach the lock.
 */
#include "qlnknet/channel/channel_locked.h"

#include <cstring>

#include "qlnknet/log/log.h"

namespace QLNK {
namespace {

const char* BaseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

void LogLockFailure(LOG& log, int result, bool give, const char* file, int line) {
    const char* name = BaseName(file);
    if (give) {
        if (result == kLockWrongThread)
            log.Write("ERROR!!! Channel Unlocked by Wrong Thread (%s Line %d)\n", name, line);
        else
            log.Write("ERROR!!! Double Channel Unlock (%s Line %d)\n", name, line);
    } else if (result == kLockTimeout) {
        log.Write("ERROR!!! Channel Lock Timeout (%s Line %d)\n", name, line);
    } else if (result == kLockHeldByCaller) {
        log.Write("ERROR!!! Double Channel Lock (%s Line %d)\n", name, line);
    } else {
        log.Write("ERROR!!! Channel Lock Mutex Abandoned (%s Line %d)\n", name, line);
    }
}

CHANNEL_LOCKED::CHANNEL_LOCKED(CHANNEL_LOCK& lock, LOG& log, const char* file, int line)
    : lock_(lock), log_(log), file_(file), line_(line) {
    Retake();
}

CHANNEL_LOCKED::~CHANNEL_LOCKED() {
    Release();
}

void CHANNEL_LOCKED::Release() {
    if (!held_)
        return;
    // Cleared before Give so that the destructor does not give a second time after an early
    // Release or after a Give that failed.
    held_ = false;
    if (const int result = lock_.Give(); result != 0)
        LogLockFailure(log_, result, true, file_, line_);
}

bool CHANNEL_LOCKED::Retake() {
    if (held_)
        return true;
    const int result = lock_.Take();
    // Zero is the one result that means the lock was taken; otherwise the guard stays empty and
    // its destructor leaves the lock alone.
    held_ = result == 0;
    if (!held_)
        LogLockFailure(log_, result, false, file_, line_);
    return held_;
}

}  // namespace QLNK
