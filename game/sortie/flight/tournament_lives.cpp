/*
 * Builds a snapshot of the tournament rules from the current game definition and the plane world,
 * and counts the player's deaths against it. FlightEnded may raise the count and NextFlight reads
 * it; both pass through Counting, so a death outside the counted time neither adds up nor grounds
 * the player.
 */
#include "sortie/flight/tournament_lives.h"

#include "base/interfaces.h"
#include "defs/game_def.h"
#include "mission/network/object_losses.h"
#include "planes/core/plane_world.h"

namespace SORTIE {

TOURNAMENT_RULES CurrentTournamentRules() {
    TOURNAMENT_RULES rules;
    const GAME_DEF* definition = CurrentGameDef();
    // The default rules have active false, so Counting fails on them.
    if (definition == nullptr)
        return rules;
    rules.active = definition->tournamentActive != 0;
    rules.startDelayMinutes = definition->startDelay;
    rules.shootDelayMinutes = definition->shootDelay;
    rules.lives = definition->lives;
    rules.ghosting = definition->ghosting != 0;
    rules.startKnown = GAME::Use<PLANES::PLANE_WORLD>().TournamentStart(rules.start);
    return rules;
}

bool TOURNAMENT_LIVES::Counting(const TOURNAMENT_RULES& rules, std::uint32_t frameTime) {
    return rules.active && rules.lives != 0 && rules.startKnown &&
           MISSION_LOOP::TournamentDelaysOver(frameTime, rules.start, rules.startDelayMinutes,
                                              rules.shootDelayMinutes);
}

void TOURNAMENT_LIVES::FlightEnded(const TOURNAMENT_RULES& rules, std::uint32_t frameTime, int score,
                                   int counts, bool ghost) {
    if (!ghost && score != 0 && counts != 0 && Counting(rules, frameTime))
        ++deaths_;
}

LIVES_STATE TOURNAMENT_LIVES::NextFlight(const TOURNAMENT_RULES& rules, std::uint32_t frameTime) const {
    // With 3 lives, 2 deaths still fly on; the third gives GHOST or OUT.
    if (!Counting(rules, frameTime) || deaths_ < rules.lives)
        return LIVES_STATE::FLIES_ON;
    return rules.ghosting ? LIVES_STATE::GHOST : LIVES_STATE::OUT;
}

}  // namespace SORTIE
