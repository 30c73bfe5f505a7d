#pragma once

// The clock lines of both map screens: the world's date and time (text
// 1708 around "%2i-%s-%4i %02i:%02i") and the local time of day (text
// 1709 around the preferences' clock format). With no mission running the
// screen runs the world clock itself from the game definition's date, time
// of day and speeds, started at the definition's creation time.

#include <string>

struct WORLD_CLOCK;

namespace HQ {

class MAP_CLOCK {
public:
    MAP_CLOCK();
    MAP_CLOCK(const MAP_CLOCK&) = delete;
    MAP_CLOCK& operator=(const MAP_CLOCK&) = delete;

    bool OwnClock() const { return own_; }
    // Advances the world clock to the calendar second now and rebuilds both texts.
    void Update(unsigned now);
    const std::string& WorldText() const { return world_; }
    const std::string& LocalText() const { return local_; }

private:
    WORLD_CLOCK* clock_ = nullptr;
    bool own_ = false;
    std::string world_;
    std::string local_;
};

}  // namespace HQ
