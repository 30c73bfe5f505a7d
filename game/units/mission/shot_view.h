#pragma once

// A mission shot as the game object's friendly-fire test asks of it: its
// kind, the side it was fired by and whether the player's plane fired it.
// A friendly hit of the player's is only logged: the shot's owner takes no
// friendly damage back.

#include "units/unit_attacker.h"
#include "world/objects/game_object.h"

class PROJTILE;
class BLAST_SOURCE;

namespace AI {

class SHOT_VIEW final : public PROJECTILE_VIEW {
public:
    explicit SHOT_VIEW(const PROJTILE& shot) : shot_(shot) {}
    int Kind() const override;
    int Side() const override;
    bool SelfDamage() const override { return false; }
    bool FromPlayerPlane() const override;
    void ReportFriendlyDamage(float damage) override;

private:
    const PROJTILE& shot_;
};

// Whether the blast came from a shot the player's plane fired, and its side
// (-1 when the source is no shot).
bool BlastFromPlayer(BLAST_SOURCE& source);
int BlastSide(BLAST_SOURCE& source);

// The shooter of a shot or blast: its side, and for the player's plane the
// local client of the running game (-1 without one).
UNIT_ATTACKER ShotAttacker(int side, bool player);

}  // namespace AI
