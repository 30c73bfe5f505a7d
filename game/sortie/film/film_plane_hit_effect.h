#pragma once

// A played film's hit on one of its planes shown as the live hit shows it:
// the hit effect of the recorded kind put on the plane's model (the second
// model, else the main one, each only while no hit effect runs on it), and the
// recorded hit sound played at the hit's point in the world. Nothing is
// shown while effects are not (no world, the application hidden, no effect
// services); sound 255 (the plane had no sound owner when filmed) plays the
// plain hit sound 44 an ownerless object's hit plays.

#include <array>

class INTERFACE_OBJECT;

namespace SORTIE {

struct FILM_HIT_SHOWN {
    bool effect = false;
    int sound = -1;  // the sound played, -1 none
};

// The point in the plane model's axes.
FILM_HIT_SHOWN ShowFilmPlaneHit(INTERFACE_OBJECT& plane, int kind, int sound,
                                const std::array<float, 3>& point);

}  // namespace SORTIE
