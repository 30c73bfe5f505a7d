#pragma once

// Named blocks of shared memory and named process-shared mutexes for the
// processes of one user: POSIX shared memory created with mode 0600, the
// mutex robust (a holder that dies leaves it to the next taker) and taken
// with a time limit.

#include <cstddef>
#include <string>

namespace platform {

class SHARED_BLOCK {
public:
    SHARED_BLOCK() = default;
    ~SHARED_BLOCK() { Close(); }
    SHARED_BLOCK(const SHARED_BLOCK&) = delete;
    SHARED_BLOCK& operator=(const SHARED_BLOCK&) = delete;

    // Opens the block of that name (a plain name, no '/'), making it with
    // size zero bytes when it does not exist; existed tells which. False
    // when it cannot be opened or mapped.
    bool Open(const std::string& name, std::size_t size, bool* existed);
    void Close();
    unsigned char* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

class SHARED_MUTEX {
public:
    SHARED_MUTEX() = default;
    ~SHARED_MUTEX();
    SHARED_MUTEX(const SHARED_MUTEX&) = delete;
    SHARED_MUTEX& operator=(const SHARED_MUTEX&) = delete;

    // Opens or makes the mutex of that name (not taken).
    bool Open(const std::string& name);
    void Close();
    // Waits up to the time for the mutex; true when it is taken.
    bool Lock(int milliseconds);
    void Unlock();
    bool Held() const { return held_; }

private:
    struct SHARED;
    SHARED_BLOCK block_;
    SHARED* shared_ = nullptr;
    bool held_ = false;
};

// The user the process runs as (names of per-user blocks carry it).
unsigned CurrentUserId();

// Removes a named block (tests and monitors); true when it was removed.
bool RemoveSharedBlock(const std::string& name);

}  // namespace platform
