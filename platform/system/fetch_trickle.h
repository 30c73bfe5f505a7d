#pragma once

// Memory a loop will read soon, fetched into the cache a few lines at a time
// between pieces of its other work. Prefetches issued in one long burst wait
// for the core's few miss buffers, stall the work beside them and arrive
// late or not at all; a trickle of them arrives while the work runs. Only a
// hint: what was queued and not fetched by the next Start is dropped.

#include <cstddef>
#include <cstdint>

namespace platform {

class FETCH_TRICKLE {
public:
    static constexpr std::size_t kLine = 64;
    static constexpr int kRanges = 8;

    // Drops what is left of the last round.
    void Start() {
        ranges_ = next_ = 0;
        at_ = end_ = 0;
    }
    // Queues the lines holding bytes [at, at + bytes); past kRanges ranges
    // the rest is dropped.
    void Add(const void* at, std::size_t bytes) {
        if (bytes == 0 || ranges_ == kRanges)
            return;
        const auto begin = reinterpret_cast<std::uintptr_t>(at) & ~(kLine - 1);
        queued_[ranges_++] = RANGE{begin, reinterpret_cast<std::uintptr_t>(at) + bytes};
    }
    // Fetches up to lines more of the queued lines, in the order queued.
    void Fetch(int lines) {
        for (; lines > 0; --lines) {
            if (at_ >= end_ && !NextRange())
                return;
            __builtin_prefetch(reinterpret_cast<const void*>(at_));
            at_ += kLine;
        }
    }
    // The queued lines not fetched yet.
    std::size_t LinesLeft() const {
        std::size_t lines = at_ < end_ ? (end_ - at_ + kLine - 1) / kLine : 0;
        for (int r = next_; r < ranges_; ++r)
            lines += (queued_[r].end - queued_[r].begin + kLine - 1) / kLine;
        return lines;
    }

private:
    struct RANGE {
        std::uintptr_t begin, end;
    };
    bool NextRange() {
        if (next_ == ranges_)
            return false;
        at_ = queued_[next_].begin;
        end_ = queued_[next_].end;
        ++next_;
        return true;
    }

    RANGE queued_[kRanges] = {};
    int ranges_ = 0, next_ = 0;
    std::uintptr_t at_ = 0, end_ = 0;
};

// The game thread's trickle: a step that knows what the next one reads
// queues it, the walks of its own work fetch from it.
inline FETCH_TRICKLE& GameFetchTrickle() {
    static FETCH_TRICKLE trickle;
    return trickle;
}

}  // namespace platform
