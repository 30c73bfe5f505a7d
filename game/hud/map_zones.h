#pragma once

// Hover zones of the map views: one for every scene and airfield the scene
// drawer showed, and the information panel of the zone under the mouse
// (camp, name, coordinates, state, supply links and production of a scene;
// camp, coordinates, name, kind and town of an airfield). Online the scene
// values come from the server's answers to game messages 69 and 71,
// offline from the local world.

#include <cstdint>

#include "hud/map_view.h"
#include "hud/map_world.h"

namespace MAPI {

class MAP_ZONE {
public:
    // A scene zone (scene set) or an airfield zone (airfield set); the small
    // map asks for the scene's values at once.
    MAP_ZONE(const MAP_SCENE* scene, int left, int top, int width, int height, bool small, int centreX,
             int centreY, int radius, const MAP_AIRFIELD* airfield);

    bool Contains(int x, int y) const {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
    void SetState(int value);
    void SetProduction(const OBJECT_PLACE& place);
    // true when the reported values are fresh; otherwise asks once.
    bool RequestState();
    bool RequestProduction();

    const MAP_SCENE* scene;
    const MAP_AIRFIELD* airfield;
    int left, top, width, height;
    std::uint32_t stateTime = 0, productionTime = 0;
    bool stateRequested = false, productionRequested = false;
    int state = 0;
    int centreX, centreY, radius;
    std::int32_t weights[3] = {}, amounts[3] = {}, percentages[3] = {}, levels[3] = {};
};

}  // namespace MAPI
