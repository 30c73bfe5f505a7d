#pragma once

// A hit on a filmed object as the film's hit records take it: the target's
// kind and film number (a train's car, a wreck's slot, a ground object's
// index), the hit effect's kind, the hit sound and the point in the
// target's own frame.

#include <array>

namespace FILM {

enum class HIT_TARGET { PLANE, TANK, TRAIN_CAR, PARACHUTER, WRECK, GROUND_OBJECT, SHIP, SOLDIER, ROAD_CAR };

struct HIT_SAMPLE {
    HIT_TARGET target = HIT_TARGET::PLANE;
    int number = -1;
    int car = 0;              // a train's car
    int kind = 0;             // the hit effect's kind, 0-127
    bool withObject = false;  // a hitting object came with it (debris flies off)
    int sound = -1;           // a plane's hit sound, -1 none
    std::array<float, 3> point{};
};

}  // namespace FILM
