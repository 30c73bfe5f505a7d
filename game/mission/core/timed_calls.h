#pragma once

// The mission's timed calls: routines called at an absolute time of the
// game clock (milliseconds), each answering the absolute time of its next
// call (0: no further call). The frame runs the due ones once a frame.

#include <cstdint>
#include <functional>
#include <vector>

namespace MISSION_LOOP {

class TIMED_CALLS {
public:
    using ROUTINE = std::function<std::uint32_t(std::uint32_t now)>;

    // The routine is called first at due.
    void Schedule(std::uint32_t due, ROUTINE routine);
    // Calls every routine due at now (not after it, across the clock's wrap),
    // earliest first and in their order of scheduling when due together;
    // a routine answering a time again due at now runs once more only at the
    // next RunDue. Answers how many were called.
    int RunDue(std::uint32_t now);
    void Clear() { calls_.clear(); }
    std::size_t Pending() const { return calls_.size(); }

private:
    struct CALL {
        std::uint32_t due;
        std::uint64_t order;
        ROUTINE routine;
    };
    std::vector<CALL> calls_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace MISSION_LOOP
