#pragma once

// The tournament's lives of the player: each flight whose loss counted
// (a score and counts) after the tournament's start and shoot delays costs
// a life; once the deaths reach the arena's "Lives" the player is out, or,
// with "Ghosting", flies on as a ghost, no longer counted.

#include <cstdint>

namespace SORTIE {

struct TOURNAMENT_RULES {
    bool active = false;
    // The tournament's start (frame time, milliseconds) is known.
    bool startKnown = false;
    std::uint32_t start = 0;
    int startDelayMinutes = 0;
    int shootDelayMinutes = 0;
    int lives = 0;  // 0: not limited
    bool ghosting = false;
};

// The current game definition's tournament with the start the planes'
// world knows (not active without a definition).
TOURNAMENT_RULES CurrentTournamentRules();

// What the next flight of the player is.
enum class LIVES_STATE { FLIES_ON = 0, OUT = 1, GHOST = 2 };

class TOURNAMENT_LIVES {
public:
    // The rules count at the frame time: the tournament active with "Lives"
    // and a known start, its delays over.
    static bool Counting(const TOURNAMENT_RULES& rules, std::uint32_t frameTime);
    // A flight ended: its loss counts a death when it carried a score and
    // counts, the rules count and the player is not a ghost.
    void FlightEnded(const TOURNAMENT_RULES& rules, std::uint32_t frameTime, int score, int counts,
                     bool ghost);
    // Before the next flight: out, a ghost, or on as before.
    LIVES_STATE NextFlight(const TOURNAMENT_RULES& rules, std::uint32_t frameTime) const;
    // Kept for the program's run, as the tournament goes on across missions.
    int Deaths() const { return deaths_; }

private:
    int deaths_ = 0;
};

}  // namespace SORTIE
