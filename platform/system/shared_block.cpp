/*
 * Shares memory and a mutex between processes through named POSIX objects. SHARED_BLOCK::Open
 * finds out whether this process is the maker; the maker sets the size, others wait for it, and
 * both map the same bytes. SHARED_MUTEX lays its structure over such a block and adds a second
 * handshake, since a sized block may still hold an uninitialised mutex. Lock and Unlock work on
 * that mapped structure until Close unmaps it.
 */
#include "platform/system/shared_block.h"

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <new>

namespace platform {

namespace {

constexpr int kSizeWaits = 200;  // 1 ms each: a maker between open and resize

std::string ObjectName(const std::string& name) {
    return "/" + name;
}

}  // namespace

bool SHARED_BLOCK::Open(const std::string& name, std::size_t size, bool* existed) {
    Close();
    if (name.empty() || name.find('/') != std::string::npos || size == 0)
        return false;
    const std::string object = ObjectName(name);
    bool made = true;
    // O_EXCL lets just one process create the object, which settles who must size it; a loser gets
    // EEXIST and opens the existing one.
    int fd = ::shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        made = false;
        fd = ::shm_open(object.c_str(), O_RDWR | O_CLOEXEC, 0600);
    }
    if (fd < 0)
        return false;
    bool ok = true;
    if (made) {
        ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    } else {
        // Another process made it: it is ours only when it is our user's,
        // and usable once its maker gave it its size.
        struct stat status {};
        ok = ::fstat(fd, &status) == 0 && status.st_uid == ::geteuid();
        // Touching pages beyond the end of a too short object would raise SIGBUS, hence the wait.
        // A larger object passes, and only its first size bytes are mapped.
        for (int wait = 0; ok && static_cast<std::size_t>(status.st_size) < size; ++wait) {
            if (wait >= kSizeWaits) {
                ok = false;
                break;
            }
            ::usleep(1000);
            ok = ::fstat(fd, &status) == 0;
        }
    }
    void* view = ok ? ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    ::close(fd);
    if (view == MAP_FAILED) {
        // Only the maker takes the name away again, so that a later Open can start afresh.
        if (made)
            ::shm_unlink(object.c_str());
        return false;
    }
    data_ = static_cast<unsigned char*>(view);
    size_ = size;
    if (existed != nullptr)
        *existed = !made;
    return true;
}

void SHARED_BLOCK::Close() {
    if (data_ != nullptr)
        ::munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
}

unsigned CurrentUserId() {
    return static_cast<unsigned>(::geteuid());
}

bool RemoveSharedBlock(const std::string& name) {
    return ::shm_unlink(ObjectName(name).c_str()) == 0;
}

struct SHARED_MUTEX::SHARED {
    std::atomic<std::uint32_t> ready;
    pthread_mutex_t mutex;
};

namespace {

constexpr std::uint32_t kReady = 0x52454459;  // set once the maker initialised it

}  // namespace

SHARED_MUTEX::~SHARED_MUTEX() {
    Close();
}

bool SHARED_MUTEX::Open(const std::string& name) {
    Close();
    bool existed = false;
    if (!block_.Open(name, sizeof(SHARED), &existed))
        return false;
    auto* shared = reinterpret_cast<SHARED*>(block_.Data());
    if (!existed) {
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
        pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
        const bool made = pthread_mutex_init(&shared->mutex, &attributes) == 0;
        pthread_mutexattr_destroy(&attributes);
        if (!made) {
            block_.Close();
            RemoveSharedBlock(name);
            return false;
        }
        // Release pairs with the acquire load below: a process that sees kReady also sees the
        // finished mutex. Before that it reads 0, because a newly sized object is zero-filled.
        shared->ready.store(kReady, std::memory_order_release);
    } else {
        for (int wait = 0; shared->ready.load(std::memory_order_acquire) != kReady; ++wait) {
            if (wait >= kSizeWaits) {
                block_.Close();
                return false;
            }
            ::usleep(1000);
        }
    }
    shared_ = shared;
    return true;
}

void SHARED_MUTEX::Close() {
    // The mutex lies inside the block, so it must be unlocked before the mapping goes.
    if (held_)
        Unlock();
    shared_ = nullptr;
    block_.Close();
}

bool SHARED_MUTEX::Lock(int milliseconds) {
    // A mutex already held answers true without being locked again; an unopened one answers false.
    if (shared_ == nullptr || held_)
        return held_;
    timespec until{};
    ::clock_gettime(CLOCK_REALTIME, &until);
    // The call below wants an absolute time with tv_nsec under one second. For 1500 ms at .7 s,
    // total is 1,200,000,000: tv_sec grows by 1 + 1 and tv_nsec becomes 200,000,000.
    const long total =
        until.tv_nsec + static_cast<long>(milliseconds < 0 ? 0 : milliseconds) % 1000 * 1000000L;
    until.tv_sec += (milliseconds < 0 ? 0 : milliseconds) / 1000 + total / 1000000000L;
    until.tv_nsec = total % 1000000000L;
    int result = pthread_mutex_timedlock(&shared_->mutex, &until);
    // A holder that died: the state it guarded is whole (one copy at a time).
    if (result == EOWNERDEAD)
        result = pthread_mutex_consistent(&shared_->mutex);
    held_ = result == 0;
    return held_;
}

void SHARED_MUTEX::Unlock() {
    if (shared_ != nullptr && held_)
        pthread_mutex_unlock(&shared_->mutex);
    held_ = false;
}

}  // namespace platform
