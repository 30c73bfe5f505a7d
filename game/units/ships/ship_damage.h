#pragma once

// A ship's flooding damage model. SHIP_DAMAGE is the hull cut into S slices
// along it, L layers up it and two halves across, each section taking in
// water through its holes, pumping it out and giving a net upward force;
// from them the model's full step finds the vertical, roll and pitch
// accelerations the ship's motion integrates, and its cheap step between
// full steps only integrates the rates. SHIP_DAMAGE_RODO adds the four
// damage boxes, one per quadrant, whose hit damage makes a state 0 to 5 that
// opens and closes the quadrant's hull, and at 5 dooms the ship: 90 s later
// every section is open. The boxes repair on a 60 s tick. Both ticks are
// time events of the game clock; times are game clock milliseconds.
// Sections are built without weak points and without links between them.

#include <cstdint>
#include <vector>

#include "base/events/time_events.h"
#include "core/maths/vector.h"
#include "units/ships/ship_records.h"

namespace AI {

struct SHIP_HOLE {
    VECTOR3 position{0, 0, 0};  // ship space
    float area = 0;
    std::int32_t created = 0;
    std::int32_t closes = 0;
};

struct SHIP_DAMAGE_SECTION {
    VECTOR3 centre{0, 0, 0};  // x right, y forward, z up, 0 at the waterline
    float dryMass = 0, volume = 0, halfHeight = 0;
    int index = 0, quadrant = 0;
    float displaced = 0, water = 0, mass = 0, force = 0;
    bool watertight = true;
    std::vector<SHIP_HOLE> smallHoles, largeHoles, openings;
};

class SHIP_DAMAGE {
public:
    static constexpr float kGravity = 9.81f;
    static constexpr float kWaterDensity = 1022.0f;

    SHIP_DAMAGE(const SHIP_SECTIONS_DESC& desc, std::uint32_t now);

    // The pose, written by the ship before each step.
    float height = 0;
    VECTOR3 up{0, 0, 1}, forward{0, 1, 0}, right{1, 0, 0};

    // True when a full step is due; else the rates advance to now.
    bool CheapStep(std::uint32_t now);
    void FullStep(std::uint32_t now);
    // The section hit: 0 below the smallest hit power, else penetrating (a
    // penetrating hit makes a hole whose area goes to holeArea).
    int SectionHit(const VECTOR3& point, float power, int penetrating, float* holeArea, std::uint32_t now);

    float rollRate = 0, rollAcceleration = 0, pitchRate = 0, pitchAcceleration = 0;
    float verticalSpeed = 0, verticalAcceleration = 0;
    float totalMass = 0, netForce = 0;
    int holeCount = 0;
    bool capsized = false;

    const SHIP_SECTIONS_DESC& Desc() const { return desc_; }
    std::vector<SHIP_DAMAGE_SECTION>& Sections() { return sections_; }
    const std::vector<SHIP_DAMAGE_SECTION>& Sections() const { return sections_; }
    std::uint32_t NextFullStep() const { return nextFullStep_; }
    // Height of a ship-space point above the water.
    float HeightOf(const VECTOR3& p) const;
    void OpenToSea(SHIP_DAMAGE_SECTION& section) { section.watertight = false; }

private:
    void Flood(SHIP_DAMAGE_SECTION& s, std::uint32_t now);
    void Capsize(std::uint32_t now);

    const SHIP_SECTIONS_DESC desc_;
    std::vector<SHIP_DAMAGE_SECTION> sections_;
    std::uint32_t lastFloodTime_, nextFullStep_ = 0, lastRateTime_;
    bool firstStep_ = true;
};

class SHIP_DAMAGE_RODO : public SHIP_DAMAGE, public GAME::TIME_EVENT_CLIENT {
public:
    static constexpr std::uint32_t kBoxTickMs = 60000;
    static constexpr std::uint32_t kSinkingMs = 90000;

    struct BOX {
        std::int32_t percent = 0, total = 0;
        bool destroyed = false;
        int previousState = 0, state = 0;
        VECTOR3 point{0, 0, 0};
    };

    SHIP_DAMAGE_RODO(const SHIP_BOX_PARAMS& params, const SHIP_SECTIONS_DESC& desc, std::uint32_t now);
    ~SHIP_DAMAGE_RODO() override;

    // The box hit, then the section hit; see SectionHit.
    int Hit(const VECTOR3& point, float power, int penetrating, float* holeArea, std::uint32_t now);

    // The owner ends (start 0) or starts (start 1) a box state's effect.
    virtual void OnBoxState(int state, int box, int start, const VECTOR3& point) = 0;
    virtual void OnSunk() = 0;

    const BOX& Box(int i) const { return boxes_[i]; }
    bool burning = false, sunk = false, sinkingPending = false;

    // The 60 s repair tick and the sinking event (the time events run them).
    void BoxTick();
    void SinkingEvent();
    // The sinking event when it is due and the time events have not run it
    // (the flying frames dispatch none), so that a doomed ship sinks.
    void SinkIfDue(std::uint32_t now);
    // Dooms the ship now as its first box's last state would and runs its
    // sinking at once (a scenario's word), so the sinking starts while the
    // hull still lies at the waterline; a ship doomed before sinks now, one
    // sinking already is left alone.
    void SinkNow(std::uint32_t now);

private:
    void BoxHit(const VECTOR3& point, float power);
    int StateOf(std::int32_t percent) const;
    void StateChange(int box, const VECTOR3* point);
    void OpenQuadrant(int quadrant, bool underwaterOnly);

    const SHIP_BOX_PARAMS params_;
    BOX boxes_[4];
    std::uint32_t nextTick_;
    std::uint32_t sinkingDue_ = 0;
    std::uint32_t sinkingEventDue_ = 0;  // as the sinking event was set
};

}  // namespace AI
