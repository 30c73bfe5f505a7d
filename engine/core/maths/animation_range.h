#pragma once

// Key-time range of the animation and period controllers: maps the engine's
// frame time to a key time inside [t0, t1], with a behaviour for times before
// and after the range.

// Out-of-range behaviours.
enum ANIMATION_BEHAVIOUR : int {
    ANIMATION_HOLD = 0,            // stay at the end that was passed
    ANIMATION_REPEAT = 1,          // start over
    ANIMATION_BACK_AND_FORTH = 2,  // run backwards every other cycle
};

struct ANIMATION_RANGE {
    double t0 = 0;             // start key time
    double t1 = 0;             // end key time
    double inverseLength = 0;  // 1 / (t1 - t0)
    int before = ANIMATION_HOLD;
    int after = ANIMATION_HOLD;
    float speed = 1;
    double offset = 0;
    double startTime = 0;

    // Sets t0, t1 and the inverse length.
    void SetKeys(double start, double end);

    // keyTime for the engine clock's current time; see the overload.
    int Map(double& keyTime) const;
    // keyTime for frame time T (seconds): t = (T - startTime) x speed + offset
    // mapped into the range. Answers 0 once a holding end has been passed, 1
    // while the range runs or repeats. A range of zero length gives t1.
    int Map(double frameTime, double& keyTime) const;
};

// Behaviour of a letter (only its low byte counts): 'C' and 'H' hold, 'O'
// runs back and forth, any other letter repeats.
int MapTypeLetter(int letter);
