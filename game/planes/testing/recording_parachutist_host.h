/*
 * Turns the calls made on a parachutist host into counters and lists that a test can compare once
 * the code under test has run. Events where only the number matters raise a counter, while those
 * with details append to a vector, so repeats and call order survive. The parachutist, plane and
 * position arguments are not kept. Nothing here resets a field, so totals run on for the object's
 * lifetime.
 */
#pragma once

// Test support: the parachutists' host recording what it was told.

#include <vector>

#include "planes/crew/parachutist.h"
#include "planes/crew/parachutist_host.h"

namespace GAME_TESTING {

struct RECORDING_PARACHUTIST_HOST : PLANES::PARACHUTIST_HOST {
    struct END {
        // The number from either kind of ending, stored unchanged.
        int result;
        bool players, water;
        bool operator==(const END&) const = default;
    };
    struct DELIVERY {
        int sort0, sort1, sort2;
        bool operator==(const DELIVERY&) const = default;
    };
    int made = 0;
    int canopies = 0;
    std::vector<END> ends;
    int paratroopersLanded = 0;
    std::vector<DELIVERY> deliveries;
    std::vector<int> effects;
    int paratroopersLost = 0;
    std::vector<bool> abandoned;  // the kill flag of each abandoned plane
    int gone = 0;                 // parachutists with a target deleted
    int playerLandings = 0;       // the player's parachutist down alive
    int copiesRammed = 0;         // rams of network copies reported
    int playerBailOuts = 0;       // the player out of his plane alive

    void ParachutistMade(PLANES::PARACHUTER&) override { ++made; }
    void CanopyOpened(PLANES::PARACHUTER&) override { ++canopies; }
    void ParachutistEnded(PLANES::PARACHUTER&, int report) override {
        // Ordinary endings come without a water flag, so false here says nothing about where he
        // came down. Report 2 becomes {2, false, false}, distinct from a player's {2, true, false}
        // in the same list.
        ends.push_back({report, false, false});
    }
    void PlayerParachutistEnded(PLANES::PARACHUTER&, int result, bool water) override {
        ends.push_back({result, true, water});
    }
    void ParatrooperLanded(PLANES::PARACHUTER&) override { ++paratroopersLanded; }
    void CargoDelivered(const VECTOR3&, int a, int b, int c) override { deliveries.push_back({a, b, c}); }
    void ObjectEffect(int effect, const VECTOR3&) override { effects.push_back(effect); }
    // Sums the losses, not the calls: counts of 3 and then 2 leave 5, and a count of 0 leaves no
    // trace.
    void ParatroopersLost(int, int count) override { paratroopersLost += count; }
    void PlaneAbandoned(PLANES::PLANE&, bool kill) override { abandoned.push_back(kill); }
    void ParachutistGone(PLANES::PARACHUTER&) override { ++gone; }
    void PlayerParachutistLanded(PLANES::PARACHUTER&) override { ++playerLandings; }
    void CopyRammed(PLANES::PARACHUTER&) override { ++copiesRammed; }
    void PlayerBailedOut(PLANES::PLANE&) override { ++playerBailOuts; }
    void CopyHit(PLANES::PARACHUTER&, int sourceClass, float damage) override {
        copyHits.push_back({sourceClass, damage});
    }
    void PlayerHitParachutist(PLANES::PARACHUTER&, int colour, int sourceClass) override {
        playerHits.push_back({colour, sourceClass});
    }
    std::vector<std::pair<int, float>> copyHits;  // (source class, damage)
    std::vector<std::pair<int, int>> playerHits;  // (colour, source class)
};

}  // namespace GAME_TESTING
