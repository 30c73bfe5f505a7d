#pragma once

// The pool of packet buffers: one block allocated when the network layer
// starts, a free list under a lock of its own (held for one pop or push, so
// a spin lock: a sender and the receive thread meet on it for every packet,
// and putting one of them to sleep would cost more than the wait).

#include <atomic>
#include <cstddef>
#include <mutex>

#include "qlnknet/channel/packet.h"

namespace QLNK {

class SPIN_LOCK {
public:
    void lock() {
        while (locked_.exchange(true, std::memory_order_acquire)) Wait();
    }
    void unlock() { locked_.store(false, std::memory_order_release); }

private:
    void Wait() const;
    std::atomic<bool> locked_{false};
};

class PACKET_POOL {
public:
    PACKET_POOL() = default;
    ~PACKET_POOL();
    PACKET_POOL(const PACKET_POOL&) = delete;
    PACKET_POOL& operator=(const PACKET_POOL&) = delete;

    // False when the block cannot be allocated.
    bool Make(int count);
    void Release();
    // A cleared buffer, or none when the pool is empty.
    PACKET_BUFFER* Take();
    // Up to `most` cleared buffers under one hold of the lock: how many.
    int TakeSome(PACKET_BUFFER** buffers, int most);
    void Give(PACKET_BUFFER* buffer);
    int FreeCount() const;
    // True when the address is the start of one of the pool's buffers.
    bool Owns(const void* address) const;
    int Size() const { return count_; }

private:
    PACKET_BUFFER* TakeLocked();

    mutable SPIN_LOCK mutex_;
    PACKET_BUFFER* block_ = nullptr;
    PACKET_BUFFER* free_ = nullptr;
    int count_ = 0;
    int freeCount_ = 0;
};

// Marks the bytes of a buffer past its packet as unreadable (sanitizer
// builds), so that a read past a received datagram is caught.
void PoisonPastPacket(PACKET_BUFFER* buffer);

}  // namespace QLNK
