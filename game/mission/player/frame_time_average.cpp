/*
 * Keeps a running sum over a ring of frame times, so that adding a frame and reading the average
 * need no loop.
 */
#include "mission/player/frame_time_average.h"

namespace MISSION_LOOP {

FRAME_TIME_AVERAGE::FRAME_TIME_AVERAGE() {
    for (float& e : entries_) e = 50.0F;
    sum_ = 50.0F * kEntries;
}

void FRAME_TIME_AVERAGE::Add(float milliseconds) {
    // The oldest entry must leave the sum before it is overwritten.
    sum_ += milliseconds - entries_[next_];
    entries_[next_] = milliseconds;
    next_ = (next_ + 1) % kEntries;
}

float FRAME_TIME_AVERAGE::Average() const {
    const float average = sum_ / static_cast<float>(kEntries);
    return average > 0.0F ? average : 1.0F;
}

int FRAME_TIME_AVERAGE::FpsTenths(float speedFactor) const {
    const float average = Average();
    // At 50 ms and factor 1 this is (10000 + 25) / 50 = 200.5, cut to 200, or 20.0 frames per
    // second.
    const float tenths = (speedFactor * 10000.0F + average / 2.0F) / average;
    // Written as a negation so that a NaN also ends here and never reaches the cast.
    if (!(tenths < 999.0F))
        return 999;
    return tenths > 0.0F ? static_cast<int>(tenths) : 0;
}

}  // namespace MISSION_LOOP
