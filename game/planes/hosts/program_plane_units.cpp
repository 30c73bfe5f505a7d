/*
 * Keeps one FILING per pair of kind and unit, and shows it to the ground registries as a target or
 * an obstacle. Place creates or moves a filing, Remove withdraws and frees it, and the destructor
 * removes what is left. The registries are given references to the filings held in filed_, so a
 * filing must be withdrawn before it is freed. PostUnitEvent is separate: it sends a unit event
 * and counts it by sender.
 */
#include "planes/hosts/program_plane_units.h"

#include <cmath>

#include "ai/unit.h"
#include "ai/unit_tree.h"
#include "world/ground_registries.h"

namespace PLANES {

namespace {

constexpr float kTargetRadius = 8.0f;
constexpr float kHalfSpan = 6.0f;

// Returned by reference because PostUnitEvent hands its address to Register; the static keeps one
// number for all events, starting at -1.
std::int32_t& UnitEventNumber() {
    static std::int32_t number = -1;
    return number;
}

}  // namespace

// One filing of a plane: its place, and what the ground registries ask of
// a target and an obstacle there (the side and heading from its unit).
class PROGRAM_PLANE_UNIT_REGISTRY::FILING final : public GROUND_TARGET, public GROUND_OBSTACLE {
public:
    // Keeps the unit's number and looks the unit up at each question, so the answers fall back to
    // defaults once it can't be found.
    explicit FILING(std::uint32_t unit) : unit_(unit) {}
    VECTOR3 position{0.0f, 0.0f, 0.0f};

    float TargetRadius() const override { return kTargetRadius; }
    float TargetArmour() const override { return 0.0f; }
    VECTOR3 AimPoint() const override { return position; }
    // One bit per side: side 3 gives 1 << 3 = 8. A missing unit or a negative side gives 0, no
    // side at all.
    unsigned SideBits() const override {
        const AI::UNITI* unit = AI::UNIT_TREE::Find(unit_);
        return unit != nullptr && unit->GetSide() >= 0 ? 1u << unit->GetSide() : 0u;
    }
    int Priority() const override { return 0; }
    VECTOR3 ObstacleDirection() const override {
        const AI::UNITI* unit = AI::UNIT_TREE::Find(unit_);
        const VECTOR3 d = unit != nullptr ? unit->GetDirection() : VECTOR3{0.0f, 1.0f, 0.0f};
        const float length = std::hypot(d.x, d.y);
        // The direction is flattened and scaled to length 1: (3, 4, 12) has a flat length of 5 and
        // becomes (0.6, 0.8, 0). A vertical direction has almost no flat length, so +y is used
        // instead of dividing by nearly zero.
        return length > 1e-6f ? VECTOR3{d.x / length, d.y / length, 0.0f} : VECTOR3{0.0f, 1.0f, 0.0f};
    }
    VECTOR3 ObstacleCentre() const override { return position; }
    // Half extents of 6 make a square of 12 by 12 around the centre, whatever the heading, with no
    // height.
    VECTOR3 ObstacleHalfExtents() const override { return VECTOR3{kHalfSpan, kHalfSpan, 0.0f}; }

private:
    std::uint32_t unit_;
};

PROGRAM_PLANE_UNIT_REGISTRY::PROGRAM_PLANE_UNIT_REGISTRY() = default;

PROGRAM_PLANE_UNIT_REGISTRY::~PROGRAM_PLANE_UNIT_REGISTRY() {
    while (!filed_.empty()) {
        // Remove erases the entry, so the loop takes the first one anew each time instead of
        // advancing an iterator.
        const auto key = filed_.begin()->first;
        Remove(key.first, key.second);
    }
}

void PROGRAM_PLANE_UNIT_REGISTRY::Place(PLANES::PLANE_REGISTRATION kind, std::uint32_t unit,
                                        const VECTOR3& position) {
    // A first call creates an empty slot; later calls for the same pair reuse its filing, so the
    // object the registries know stays the same.
    std::unique_ptr<FILING>& filing = filed_[{kind, unit}];
    if (!filing)
        filing = std::make_unique<FILING>(unit);
    // Set before the registries are called, as InsertObstacle gets no position of its own. Without
    // registries the filing is still kept, and FiledAt can answer from it.
    filing->position = position;
    GROUND_REGISTRIES* registries = GroundRegistries();
    if (registries == nullptr)
        return;
    if (kind == PLANES::PLANE_REGISTRATION::GROUND_TARGET)
        registries->RegisterTarget(*filing, position);
    else if (kind == PLANES::PLANE_REGISTRATION::OBSTACLE)
        registries->InsertObstacle(*filing);
}

void PROGRAM_PLANE_UNIT_REGISTRY::Remove(PLANES::PLANE_REGISTRATION kind, std::uint32_t unit) {
    const auto found = filed_.find({kind, unit});
    if (found == filed_.end() || !found->second)
        return;
    if (GROUND_REGISTRIES* registries = GroundRegistries()) {
        if (kind == PLANES::PLANE_REGISTRATION::GROUND_TARGET)
            registries->UnregisterTarget(*found->second);
        else if (kind == PLANES::PLANE_REGISTRATION::OBSTACLE)
            registries->RemoveObstacle(*found->second);
    }
    // Freed only after the registries were told to let go of it.
    found->second.reset();
    filed_.erase(found);
}

void PROGRAM_PLANE_UNIT_REGISTRY::PostUnitEvent(std::uint32_t from, std::uint32_t to) {
    PLANE_UNIT_EVENT record;
    record.event.Register(&UnitEventNumber(), reinterpret_cast<void*>(PLANE_UNIT_EVENT::kValue));
    record.from = from;
    record.to = to;
    // Counted before sending, so a receiver run by Send already finds this event in EventsPosted.
    ++posted_[from];
    GAME::RECEIVER<PLANE_UNIT_EVENT>::Send(record);
}

// The pointer leads into the filing itself: a later Place changes what it shows, and Remove ends
// its life. Null means nothing is filed.
const VECTOR3* PROGRAM_PLANE_UNIT_REGISTRY::FiledAt(PLANES::PLANE_REGISTRATION kind,
                                                    std::uint32_t unit) const {
    const auto found = filed_.find({kind, unit});
    return found != filed_.end() && found->second ? &found->second->position : nullptr;
}

}  // namespace PLANES

namespace PLANES {

// Uses find so that asking about a unit that never posted returns 0 without adding an entry.
int PROGRAM_PLANE_UNIT_REGISTRY::EventsPosted(std::uint32_t unit) const {
    const auto found = posted_.find(unit);
    return found != posted_.end() ? found->second : 0;
}

}  // namespace PLANES
