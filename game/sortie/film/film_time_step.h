#pragma once

// How a played film's time moved since the frame before: the first frame,
// held (the same time), on (forwards by at most a second) or jumped (played
// backwards, back in time, or on by more than a second in one frame), and
// whether it went back. The wakes and the planes' debris start afresh after
// a jump; a ship's sinking ends when the film goes back.

#include <cstdint>

namespace SORTIE {

class FILM_TIME_STEP {
public:
    enum class MOVE { FIRST, HELD, ON, JUMPED };
    static constexpr std::int32_t kJumpMs = 1000;

    MOVE Next(std::int32_t filmTime, bool forward) {
        const bool started = started_;
        const std::int32_t last = lastTime_;
        started_ = true;
        lastTime_ = filmTime;
        const bool back = !forward || filmTime < last;
        back_ = started && back;
        if (!started)
            return MOVE::FIRST;
        if (back || filmTime - last > kJumpMs)
            return MOVE::JUMPED;
        return filmTime == last ? MOVE::HELD : MOVE::ON;
    }
    // The last move went back in time (played backwards or jumped back).
    bool Back() const { return back_; }
    // The next frame is the first again (the film stopped).
    void Reset() { started_ = false; }

private:
    bool started_ = false;
    bool back_ = false;
    std::int32_t lastTime_ = 0;
};

}  // namespace SORTIE
