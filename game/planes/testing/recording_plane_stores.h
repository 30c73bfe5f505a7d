/*
 * Takes a snapshot of each store at the moment it is made, in one list that keeps the order of the
 * calls. The three Make methods differ only in the kind they choose; Keep then copies values from
 * the body and the plane. Later changes to either therefore do not alter an entry already
 * recorded.
 */
#pragma once

// Test support: a store maker that keeps each rocket, bomb, drop tank and
// torpedo it was given, with the plane's step and rack counts at the time.

#include <cstdint>
#include <vector>

#include "flight/bodies/simple_body.h"
#include "flight/stores/bay_or_rack.h"
#include "planes/core/plane.h"
#include "planes/weapons/plane_stores.h"

namespace GAME_TESTING {

struct RECORDING_PLANE_STORES : PLANES::PLANE_STORES {
    enum KIND { kRocket, kBomb, kDropTank, kTorpedo };
    struct STORE {
        KIND kind;
        int storeClass, country;
        float mass;
        unsigned step;
        int leftWingRockets, rightWingRockets, fuselageRockets;
        double position[3];  // the body's, flight-model order
        std::int32_t kindFlags;
    };
    std::vector<STORE> stores;

    void MakeRocket(PLANES::PLANE& plane, const PHYS_ROUND_BODY& body, int storeClass, int country) override {
        Keep(plane, kRocket, storeClass, country, body);
    }
    void MakeBomb(PLANES::PLANE& plane, const PHYS_CYLINDRICAL_BODY& body, int storeClass, int country,
                  bool dropTank) override {
        // The flag alone separates a tank from a bomb, so Count(kBomb) leaves out drop tanks.
        Keep(plane, dropTank ? kDropTank : kBomb, storeClass, country, body);
    }
    void MakeTorpedo(PLANES::PLANE& plane, const PHYS_CYLINDRICAL_BODY& body, int storeClass,
                     int country) override {
        Keep(plane, kTorpedo, storeClass, country, body);
    }
    int Count(KIND kind) const {
        int n = 0;
        // The comparison adds 1 or 0: a rocket, a bomb and a rocket give 2 for kRocket.
        for (const STORE& s : stores) n += s.kind == kind;
        return n;
    }

private:
    static int Rockets(const PLANES::PLANE& plane, int rack) {
        // A missing rack reads as 0, the same as an empty one.
        return plane.racks[rack] != nullptr ? plane.racks[rack]->rocketCount : 0;
    }
    void Keep(PLANES::PLANE& plane, KIND kind, int storeClass, int country, const PHYS_SIMPLE_BODY& body) {
        const double* at = body.Position();
        // Values go in by position, so they must follow the field order of STORE. Rack 2 is read
        // before rack 1 because the right wing comes before the fuselage: racks 0, 1, 2 holding 4,
        // 3, 2 are stored as 4, 2, 3.
        stores.push_back(STORE{kind,
                               storeClass,
                               country,
                               body.Mass(),
                               plane.stepCount,
                               Rockets(plane, 0),
                               Rockets(plane, 2),
                               Rockets(plane, 1),
                               {at[0], at[1], at[2]},
                               body.KindFlags()});
    }
};

}  // namespace GAME_TESTING
