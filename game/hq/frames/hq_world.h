#pragma once

// What the headquarters' rules read of the program: the loaded plane types
// in list order, the world's airfields in world order, a scene's first
// airfield and the players of a camp. The program's answer reads the plane
// type table, the terrain world and the game client; tests set their own.

#include <string>
#include <vector>

namespace UI {

struct HQ_PLANE_TYPE {
    int type = -1;    // the list index, as pilot records and definitions name it
    int typeId = -1;  // the record's id, as the server names it
    std::string name;
    int flags = 0;        // bit 0x100: offered in the headquarters
    int carrierReal = 0;  // may start from a carrier with "CarrierLandingReal" on
    int carrierEasy = 0;  // the same with it off
    float serviceDate = 0.0f;
};

struct HQ_AIRFIELD {
    int id = -1;
    int camp = -1;
    int initialCamp = -1;
    int kind = 0;   // 4: a carrier's deck
    int state = 1;  // 0: not usable
    int spots = 0;
};

class HQ_WORLD {
public:
    virtual ~HQ_WORLD() = default;
    // Kept between calls while the loaded types stay the same.
    virtual const std::vector<HQ_PLANE_TYPE>& PlaneTypes() = 0;
    virtual std::vector<HQ_AIRFIELD> Airfields() = 0;
    // The id of the scene's first airfield, -1 when it has none.
    virtual int SceneFirstAirfield(int scene) = 0;
    // The players in the camp, the player among them.
    virtual int CampPlayerCount(int camp) = 0;
};

HQ_WORLD& HqWorld();
// Null: the program's again. Answers the previous one set.
HQ_WORLD* SetHqWorld(HQ_WORLD* world);

}  // namespace UI
