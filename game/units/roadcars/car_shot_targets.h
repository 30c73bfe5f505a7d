#pragma once

// The active road cars and their trailers as targets of the mission's
// shots: each living vehicle's box (2.5 m wide, from its rear to its front
// length, 3 m high over its ground point). A shot takes the vehicle's
// damage rule with its impact power against the leader's velocity, the
// game object's friendly-fire test first, and when it counts the game
// object's hit effect; a blast takes it without that test. The attacker is
// the shot's side, when the player's plane fired it a player of the local
// client (a replica's damage then goes to the server).

#include "units/mission/ground_unit_targets.h"

namespace AI {

class ROADCAR_SHOT_TARGETS final : public SHOT_TARGET_KIND {
public:
    const char* Word() const override { return "Road car"; }
    void Bodies(std::vector<SHOT_BODY>& out) override;
    bool Shot(const SHOT_BODY& body, PROJTILE& shot, const VECTOR3& local) override;
    bool Blasted(const SHOT_BODY& body, BLAST_SOURCE& source, float damage) override;
    int HitPoints(const SHOT_BODY& body) const override;
};

}  // namespace AI
