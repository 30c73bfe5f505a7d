#pragma once

// The input queue: received messages and the library's own notifications
// waiting for delivery on the caller's thread, oldest first. Each entry is a
// whole message: its word (host order) and its data. It holds at most 254.

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace QLNK {

struct QUEUED_MESSAGE {
    std::uint32_t word = 0;
    std::vector<std::uint8_t> data;
};

class INPUT_QUEUE {
public:
    static constexpr int kMostMessages = 254;

    // Made at connect, freed at disconnect; a freed queue takes nothing.
    void Make();
    void Free();
    bool Made() const;
    // False when the queue is full or not made.
    bool Push(QUEUED_MESSAGE message);
    bool Full() const;
    // False when empty.
    bool Pop(QUEUED_MESSAGE* message);
    int Count() const;

private:
    mutable std::mutex mutex_;
    std::deque<QUEUED_MESSAGE> messages_;
    bool made_ = false;
};

}  // namespace QLNK
