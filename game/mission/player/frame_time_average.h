#pragma once

// The frame-time average behind the frames-per-second figure: a ring of the
// last 10 frame times (milliseconds, 50 each at start) with its running sum.

namespace MISSION_LOOP {

class FRAME_TIME_AVERAGE {
public:
    static constexpr int kEntries = 10;
    FRAME_TIME_AVERAGE();
    // Replaces the oldest entry with the frame's time.
    void Add(float milliseconds);
    // The average, 1.0 when not above 0.
    float Average() const;
    // Frames per second in tenths for the time speed factor, at most 999.
    int FpsTenths(float speedFactor) const;

private:
    float entries_[kEntries];
    float sum_ = 0.0F;
    int next_ = 0;
};

}  // namespace MISSION_LOOP
