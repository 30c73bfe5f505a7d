#pragma once

// The soldier's walk: a state machine over the key tracks of its model
// (every track of the model and its children set alike) that follows the
// soldier's speed. Standing (state 0) holds the pose at time 1.3; a speed
// above 0.2 m/s starts the step forward (1) or backward (2); walking
// forward (3) or backward (4) runs the cycle at a rate that grows with the
// speed ("kkk0" x speed, at least "kkk1"), and the soldier stands again only
// below 0.15 m/s once the cycle reached its standing time.

namespace AI {

// The model's key tracks as the walk drives them: the first track's time,
// and time and rate set on all.
class SOLDIER_ANIMATION_TRACKS {
public:
    virtual double Time() const = 0;
    virtual void SetTime(double time) = 0;
    virtual void SetRate(double rate) = 0;

protected:
    ~SOLDIER_ANIMATION_TRACKS() = default;
};

// "kkk0" (0.55) and "kkk1" (0.2) of the ai commands.
float WalkRateGain();
float WalkRateLeast();

class SOLDIER_ANIMATION {
public:
    static constexpr double kStandingTime = 1.3;
    enum STATE { kStanding = 0, kStartingForward, kStartingBackward, kWalkingForward, kWalkingBackward };

    // Takes the tracks (null: none) and sets them to the standing pose.
    void Attach(SOLDIER_ANIMATION_TRACKS* tracks);
    // One frame at the soldier's speed v (m/s).
    void Step(float v);
    int State() const { return state_; }
    // Walk cycles begun, forward or backward.
    int Cycles() const { return cycles_; }
    SOLDIER_ANIMATION_TRACKS* Tracks() const { return tracks_; }

private:
    void Cycle(double time, double rate);
    SOLDIER_ANIMATION_TRACKS* tracks_ = nullptr;
    int state_ = kStanding;
    int cycles_ = 0;
};

}  // namespace AI
