#pragma once

// The mission's road vehicles, rail cars and soldiers as targets of its
// shots, through one list of boxes: each kind names its units that can take
// a hit now, with their boxes in their own frames, and applies a hit by its
// own damage rule. A shot's segment meets the box nearest its start (a shot
// of a unit's own side passes through it); a blast reaches every unit but
// the one hit directly within its radius, at the box's point nearest to it,
// with the blast's damage at that distance, and its shooter hears of the
// hit. Each hit that counts goes to the debug log with the hit points left.

#include <vector>

#include "mission/weapons/unit_targets.h"
#include "units/unit_box.h"

namespace AI {

class GUNOWNER;

// A unit a shot can meet: its world object, its frame (the gun owner's
// world-to-unit transform), its box there, side and name.
struct SHOT_BODY {
    INTERFACE_OBJECT* object = nullptr;
    GUNOWNER* unit = nullptr;
    UNIT_BOX box;
    int side = -1;
    const char* name = "";
};

class SHOT_TARGET_KIND {
public:
    virtual ~SHOT_TARGET_KIND() = default;
    // The kind's word in the log lines ("Road car", ...).
    virtual const char* Word() const = 0;
    // Appends the kind's units that can take a hit now.
    virtual void Bodies(std::vector<SHOT_BODY>& out) = 0;
    // A shot struck the unit (at the unit-space point) with its impact
    // power; whether it counted.
    virtual bool Shot(const SHOT_BODY& body, PROJTILE& shot, const VECTOR3& local) = 0;
    // A blast's damage reached the unit; whether it counted.
    virtual bool Blasted(const SHOT_BODY& body, BLAST_SOURCE& source, float damage) = 0;
    virtual int HitPoints(const SHOT_BODY& body) const = 0;
};

class GROUND_UNIT_TARGETS final : public MISSION_LOOP::UNIT_TARGETS {
public:
    void Add(SHOT_TARGET_KIND& kind) { kinds_.push_back(&kind); }

    INTERFACE_OBJECT* SegmentHit(PROJTILE& shot, const VECTOR3& from, const VECTOR3& to,
                                 VECTOR3& point) override;
    void ShotHit(INTERFACE_OBJECT& unit, PROJTILE& shot, const VECTOR3& point) override;
    void Blast(BLAST_SOURCE& source, INTERFACE_OBJECT* directHit) override;

private:
    struct FOUND {
        SHOT_TARGET_KIND* kind;
        SHOT_BODY body;
    };
    // The kinds' bodies into found (cleared first).
    void Gather(std::vector<FOUND>& found);

    std::vector<SHOT_TARGET_KIND*> kinds_;
    // Kept between the shots' segment tests, which run every step of every shot.
    std::vector<FOUND> segmentBodies_;
    std::vector<SHOT_BODY> kindBodies_;
};

}  // namespace AI
