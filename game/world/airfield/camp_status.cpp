/*
 * Refreshes the record of each participating camp in the arena tables from the world and the
 * production totals, then queues at most one of those records for the server. The message is built
 * from the stored words, so filling must come before sending. Which camp goes next is remembered
 * between runs, so the camps take turns.
 */
#include "world/airfield/camp_status.h"

#include "core/base/byte_order.h"
#include "world/arena/arena_tables.h"
#include "world/arena/production.h"

namespace AIRFIELD_SERVICES {

namespace {

MESSAGE CampMessage(int camp) {
    const ARENA_TABLES& tables = ArenaTables();
    MESSAGE message(kCampStatusSize, 0);
    message[0] = kCampStatus;
    message[1] = static_cast<std::uint8_t>(camp);
    // Plane values, tank value, totals, the zero word, capacities: words
    // 24 to 33 of the record in order.
    for (int i = 0; i < 10; ++i)
        CORE::StoreLEInt32(message.data() + 2 + 4 * i, tables.CampWord(camp, CAMP_STATUS::kPlaneValue + i));
    return message;
}

}  // namespace

CAMP_STATUS& CampStatus() {
    static CAMP_STATUS status;
    return status;
}

std::uint32_t CAMP_STATUS::Run(CAMP_WORLD& world, bool send, std::uint32_t now, MESSAGES& out) {
    const std::uint32_t next = now + kPeriod;
    if (!world.HasGameDefinition())
        return next;
    const PRODUCTION::PRODUCTION_WORLD& production = PRODUCTION::Production();
    const bool server = world.ServerConnected();
    for (int camp = 0; camp < kCamps; ++camp) {
        if (!world.CampInGame(camp))
            continue;
        ARENA_TABLES& tables = ArenaTables();
        auto set = [&tables, camp](int word, std::int32_t value) {
            tables.SetCampWords(camp, word, &value, 1);
        };
        set(kValid, 1);
        std::int32_t units[3] = {};
        world.CountCampUnits(camp, units);
        for (int i = 0; i < 3; ++i) set(kPlaneValue + i, units[i]);
        set(kZero, 0);
        for (int kind = 0; kind < 3; ++kind) {
            set(kTotals + kind, production.ResourceTotal(camp, kind));
            set(kCapacities + kind, production.CapacityTotal(camp, kind));
        }
        // Word 37 is also the one CampPresent tests, so a game without a server marks its camps
        // present here.
        if (!server) {
            std::int32_t scenes = 0, score = 0;
            world.CampScenesAndScore(camp, scenes, score);
            set(kNoServer, 1);
            set(kScenes, scenes);
            set(kGroundValue, score);
        }
    }
    if (!send || !server)
        return next;
    // Camps not in the game are passed over within the same run. With camps 0 and 3 in the game
    // and next_ at 4, camp 4 is skipped, camp 0 is sent and next_ becomes 1.
    for (int tries = 0; tries < kCamps; ++tries) {
        const int camp = next_;
        next_ = (next_ + 1) % kCamps;
        if (world.CampInGame(camp)) {
            out.push_back(CampMessage(camp));
            break;
        }
    }
    return next;
}

}  // namespace AIRFIELD_SERVICES
