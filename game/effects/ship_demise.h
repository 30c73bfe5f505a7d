#pragma once

// The sinking of a destroyed ship. An invisible dummy object ("S_P_DUMMY",
// render object SHIP_DEMISE_DUMMY) stands at the ship's waterline in the
// world's camera-dependent list; the ship's object carries a
// VEX_OBJECT_DEMISE_CONTROLLER ("C_O_DEMISE") that every 250 ms cuts the
// ship's world box with the water plane and hands the waterline to the
// dummy's SHIP_DEMISE_CONTROLLER ("C_SHIP_DEMISE"). That one throws water
// and fire bursts along the waterline for 2000 ms, then keeps starting
// boiling smoke jets until the waterline vanishes, waits for its effects
// to die and deletes the dummy. Each burst or boil is a child of the dummy
// with a VEX_DEMISE_WAIT_CHILD_DEATH_CONTROLLER ("C_WAIT_CHILD_DEATH")
// that removes it when its particle system is over: a system ages only
// while drawn, so one out of sight is over once its duration has passed.
//
// The two controllers share a DEMISE_LINK (the dummy and whether the ship's
// controller has gone) instead of pointing into each other, so neither
// writes through a pointer to the other after it went; the dummy's render
// object forgets the dummy in the link when the dummy is deleted.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/maths/vector.h"
#include "core/runtime/controller.h"
#include "scene/objects/render_object.h"

class OBJECT;
struct SMOKE_SOURCES;

namespace EFFECTS {

class SMOKE_SOURCE;

constexpr int kWaterlinePoints = 6;

// The crossing points of the box's twelve edges (corners in the scene's
// order: bit 2 the larger x, bit 1 the larger z, bit 0 the larger y) with
// the plane z = level, four or more ordered into a chain by nearest
// neighbour; answers their count (0 to 6).
int CutWaterline(const VECTOR3 corners[8], float level, VECTOR3 out[kWaterlinePoints]);

// The sound played at a world point (the game's static sources by default).
using DEMISE_SOUND = void (*)(int number, const VECTOR3& point);
void SetDemiseSound(DEMISE_SOUND sound);
// The smoke sources the jets come from (none until set: no jets).
void SetDemiseSmokes(SMOKE_SOURCES* smokes);

struct DEMISE_LINK {
    OBJECT* dummy = nullptr;
    int ownerGone = 0;
};

class SHIP_DEMISE_DUMMY : public ROBJECT {
public:
    SHIP_DEMISE_DUMMY();
    ~SHIP_DEMISE_DUMMY() override;
    ROBJECT* Clone() const override;
    const CORE::STRING& GetTypeName() const override;  // "VEX_SPDUMMY"

    // A new root object with the dummy and its SHIP_DEMISE_CONTROLLER.
    static OBJECT* Create();
    // Forgotten when the dummy goes; a clone has none.
    std::shared_ptr<DEMISE_LINK> link;

private:
    SHIP_DEMISE_DUMMY(const SHIP_DEMISE_DUMMY& other);
};

class VEX_OBJECT_DEMISE_CONTROLLER : public OBJECTCONTROLLERQ<VEX_OBJECT_DEMISE_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "VEX_OBJECT_DEMISE_CONTROLLER";
    static constexpr const char kTypeName[] = "C_O_DEMISE";
    static constexpr std::int32_t kPeriodMs = 250;

    explicit VEX_OBJECT_DEMISE_CONTROLLER(OBJECT* dummy = nullptr);
    VEX_OBJECT_DEMISE_CONTROLLER(const VEX_OBJECT_DEMISE_CONTROLLER&) = default;
    ~VEX_OBJECT_DEMISE_CONTROLLER() override;
    int GetTypeId() const override { return -1; }
    int Process(OBJECT& ship) override;
    // Marks the dummy's controller's owner gone and deletes the dummy.
    void OnDetach(OBJECT& ship) override;

    std::shared_ptr<DEMISE_LINK> link;
    int first = 1, active = 1;
    std::int32_t nextUpdate = 0;
    int serial = 0, linked = 0;

private:
    void LetGo();
};

class SHIP_DEMISE_CONTROLLER : public OBJECTCONTROLLERQ<SHIP_DEMISE_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "SHIP_DEMISE_CONTROLLER";
    static constexpr const char kTypeName[] = "C_SHIP_DEMISE";
    static constexpr std::int32_t kBurstMs = 2000;
    static constexpr std::int32_t kStepMs = 10;
    static constexpr int kFirstJetSlots = 16;

    struct JET_HOLDER {
        SMOKE_SOURCE* source = nullptr;
        std::int32_t expiry = 0;
        int free = 1;
    };

    SHIP_DEMISE_CONTROLLER() = default;
    // A copy holds no jets: each jet stays with one controller.
    SHIP_DEMISE_CONTROLLER(const SHIP_DEMISE_CONTROLLER& other);
    ~SHIP_DEMISE_CONTROLLER() override;
    int GetTypeId() const override { return -1; }
    int Process(OBJECT& dummy) override;
    // Releases every jet.
    void OnDetach(OBJECT& dummy) override;
    void SetWaterline(const VECTOR3* points, int count);
    // make: 16 free slots. Otherwise the index of a slot taken (the slots
    // doubling when none is free).
    int GetJetHolder(bool make);

    int noWaterline = 0;
    VECTOR3 centre{0, 0, 0};
    int hasWaterline = 0, sunk = 0;
    VECTOR3 points[kWaterlinePoints] = {};
    VECTOR3 offset{0, 0, 0};
    int pointCount = 0;
    // Live effect children, shared with their waiting controllers.
    std::shared_ptr<int> children = std::make_shared<int>(0);
    int first = 1;
    std::int32_t now = 0, start = 0, burstEnd = 0, burstClock = 0;
    int firstBurst = 1;
    std::int32_t jetClock = 0;
    std::vector<JET_HOLDER> jets;
    int freeJets = 0;
    std::shared_ptr<DEMISE_LINK> link;
    int serial = 0;
    // What it started, for its log lines.
    int bursts = 0, jetsStarted = 0;

private:
    void UpdateBursts(OBJECT& dummy);
    void UpdateJets(OBJECT& dummy);
    // A weighted point inside the waterline, relative to the centre.
    VECTOR3 RandomPoint() const;
    void AddEffectChild(OBJECT& dummy, OBJECT* effect, const VECTOR3& at);
    void ReleaseJets();
    int End(OBJECT& dummy);
};

class VEX_DEMISE_WAIT_CHILD_DEATH_CONTROLLER
    : public OBJECTCONTROLLERQ<VEX_DEMISE_WAIT_CHILD_DEATH_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "VEX_DEMISE_WAIT_CHILD_DEATH_CONTROLLER";
    static constexpr const char kTypeName[] = "C_WAIT_CHILD_DEATH";
    int GetTypeId() const override { return -1; }
    // Removes the child once its system is over (or, not drawn, its whole
    // duration has passed since the first step) and counts it off.
    int Process(OBJECT& dummy) override;

    OBJECT* child = nullptr;
    std::shared_ptr<int> counter;
    int serial = 0;
    int first = 1;
    std::int32_t start = 0;
};

// Starts the sinking of the ship's object: the dummy made and linked into
// the world, the object controller added; answers the dummy (null without
// a ship object or while no world is loaded).
OBJECT* StartShipDemise(OBJECT* ship, int serial);

}  // namespace EFFECTS
