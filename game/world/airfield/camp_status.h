#pragma once

// The periodic camp status: where the game keeps the world (AI host or a
// game without a server) each camp's unit values, resource totals and
// capacities are written into the camp records of the arena tables, and
// one camp's record at a time, in turn, goes to the server as message 40.

#include <cstdint>

#include "world/airfield/airfield_messages.h"

namespace AIRFIELD_SERVICES {

// What the camp status asks of the world and the mission.
class CAMP_WORLD {
public:
    virtual ~CAMP_WORLD() = default;
    virtual bool HasGameDefinition() = 0;
    // Whether the camp takes part in the game definition.
    virtual bool CampInGame(int camp) = 0;
    // CountCampUnits: the costs of the camp's own planes of roles 0 and 1,
    // of its other planes, and of its active tanks.
    virtual void CountCampUnits(int camp, std::int32_t values[3]) = 0;
    // The camp's scenes and the value of its ground objects.
    virtual void CampScenesAndScore(int camp, std::int32_t& scenes, std::int32_t& score) = 0;
    virtual bool ServerConnected() = 0;
};

class CAMP_STATUS {
public:
    static constexpr int kCamps = 5;
    static constexpr std::uint32_t kFirstRun = 15000;
    static constexpr std::uint32_t kPeriod = 60000;
    // Word indices of a camp's record.
    enum WORD {
        kScenes = 22,
        kGroundValue = 23,
        kPlaneValue = 24,
        kOtherPlaneValue = 25,
        kTankValue = 26,
        kTotals = 27,
        kZero = 30,
        kCapacities = 31,
        kNoServer = 37,
        kValid = 38,
    };

    // One run: fills the records and, with send and a server, appends the
    // next camp's message 40. Answers the next due time.
    std::uint32_t Run(CAMP_WORLD& world, bool send, std::uint32_t now, MESSAGES& out);
    int NextCamp() const { return next_; }

private:
    int next_ = 0;
};

CAMP_STATUS& CampStatus();

}  // namespace AIRFIELD_SERVICES
