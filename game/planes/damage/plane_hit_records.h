#pragma once

// What a plane keeps of the hits it took: the source classes of a hit, who
// hit last, each attacker's sum and the type's values the hits read. The
// plane holds these by value; the hits themselves are in plane_hits.h.

#include <cstdint>
#include <string>

class GAME_OBJECT;

namespace PLANES {

// Source classes of a hit (the mission's object type table): a plane's guns
// 0 (the local player's), 1 (a computer's), 2 (a network copy's), ground
// and sea guns 3 and above, rockets 11, bombs 12, torpedoes 13; -1 none.
namespace HIT_CLASS {
constexpr int kNone = -1;
constexpr int kExplosion = 0;
constexpr int kPlayerGun = 0;
constexpr int kComputerGun = 1;
constexpr int kCopyGun = 2;
constexpr int kFirstGround = 3;
constexpr int kTank = 7;
constexpr int kShip = 10;
constexpr int kRocket = 11;
constexpr int kBomb = 12;
constexpr int kTorpedo = 13;
constexpr int kLast = 15;
// Classes whose hits enter the attacker list: planes, rockets, bombs, torpedoes.
bool ListsAttackers(int sourceClass);
}  // namespace HIT_CLASS

// Who hit last: class, camp, the shooter's network number, owner client
// (-1 none), owner value (-1 none), owner name and rank text.
struct PLANE_HIT_INFO {
    int sourceClass = HIT_CLASS::kNone;
    int camp = -1;
    int number = -1;
    int ownerClient = -1;
    int ownerValue = -1;
    std::string ownerName;
    std::string ownerText;
    void Fill(const GAME_OBJECT& shooter);
};

// One attacker of the plane: the game clock of his last hit, the damage
// he did since his sum last began, his hits.
struct PLANE_ATTACKER {
    std::uint32_t time = 0;
    int sum = 0;
    int ownerClient = -1;
    int number = -1;
    int ownerValue = -1;
    int sourceClass = HIT_CLASS::kNone;
    int count = 0;
    int camp = -1;
    std::string ownerName;
    std::string ownerText;
};

// The type's values the hits read: fuselages (2 and more: twin booms),
// the boom offset, fins, crew, the nose-leg layout, the pilot's lethal-hit
// chance (0..1), the near-hit distance and the longitudinal and vertical
// reference values of the hit point.
struct PLANE_HIT_GEOMETRY {
    int fuselages = 1;
    float boomOffset = 0.0f;
    int fins = 1;
    int crew = 1;
    bool noseLeg = false;
    float lethalChance = 0.1f;
    float nearHitDistance = 5.0f;
    float longitudinalReference = 0.0f;
    // The type's front-cut range: 0 counts every fuselage hit as on the rear part.
    float frontCutRange = 0.0f;
    float verticalReference = 0.0f;
    // The model's lateral and longitudinal extent.
    float minLateral = -5.0f, maxLateral = 5.0f;
    float minLongitudinal = -4.0f, maxLongitudinal = 4.0f;
};

}  // namespace PLANES
