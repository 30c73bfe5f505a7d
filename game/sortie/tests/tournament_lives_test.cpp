// The tournament's lives: a counted loss after the start and shoot delays
// costs a life; at "Lives" deaths the player is out, or with "Ghosting"
// flies on as a ghost whose losses no longer count.

#include <gtest/gtest.h>

#include "sortie/flight/tournament_lives.h"

namespace {

using SORTIE::LIVES_STATE;
using SORTIE::TOURNAMENT_LIVES;
using SORTIE::TOURNAMENT_RULES;

// Two lives; the delays (1 + 2 minutes) are over after 3 minutes past 10 s.
TOURNAMENT_RULES TwoLives() {
    TOURNAMENT_RULES rules;
    rules.active = true;
    rules.startKnown = true;
    rules.start = 10000;
    rules.startDelayMinutes = 1;
    rules.shootDelayMinutes = 2;
    rules.lives = 2;
    return rules;
}
constexpr std::uint32_t kDelaysEnd = 10000 + 3 * 60000;

TEST(TournamentLives, TheLossesCountOnlyWhileTheTournamentCounts) {
    struct CASE {
        const char* what;
        TOURNAMENT_RULES rules;
        std::uint32_t now;
        int score, counts;
        bool ghost;
        int deaths;
    };
    TOURNAMENT_RULES inactive = TwoLives();
    inactive.active = false;
    TOURNAMENT_RULES unlimited = TwoLives();
    unlimited.lives = 0;
    TOURNAMENT_RULES unknownStart = TwoLives();
    unknownStart.startKnown = false;
    const CASE cases[] = {
        {"counted", TwoLives(), kDelaysEnd + 1, 1, 1, false, 1},
        {"delays not yet over", TwoLives(), kDelaysEnd, 1, 1, false, 0},
        {"no score", TwoLives(), kDelaysEnd + 1, 0, 1, false, 0},
        {"no counts", TwoLives(), kDelaysEnd + 1, 1, 0, false, 0},
        {"a ghost", TwoLives(), kDelaysEnd + 1, 1, 1, true, 0},
        {"tournament off", inactive, kDelaysEnd + 1, 1, 1, false, 0},
        {"lives not limited", unlimited, kDelaysEnd + 1, 1, 1, false, 0},
        {"start unknown", unknownStart, kDelaysEnd + 1, 1, 1, false, 0},
    };
    for (const CASE& c : cases) {
        TOURNAMENT_LIVES lives;
        lives.FlightEnded(c.rules, c.now, c.score, c.counts, c.ghost);
        EXPECT_EQ(lives.Deaths(), c.deaths) << c.what;
    }
}

TEST(TournamentLives, TheLastLifeEndsTheFlyingOrMakesAGhost) {
    for (const bool ghosting : {false, true}) {
        TOURNAMENT_RULES rules = TwoLives();
        rules.ghosting = ghosting;
        TOURNAMENT_LIVES lives;
        lives.FlightEnded(rules, kDelaysEnd + 1, 1, 1, false);
        EXPECT_EQ(lives.NextFlight(rules, kDelaysEnd + 1), LIVES_STATE::FLIES_ON);
        lives.FlightEnded(rules, kDelaysEnd + 1, 1, 1, false);
        EXPECT_EQ(lives.NextFlight(rules, kDelaysEnd + 1), ghosting ? LIVES_STATE::GHOST : LIVES_STATE::OUT);
        // The rules no longer counting (the tournament off) let the player on.
        rules.active = false;
        EXPECT_EQ(lives.NextFlight(rules, kDelaysEnd + 1), LIVES_STATE::FLIES_ON);
    }
}

}  // namespace
