/*
 * Finds the nearest eligible ship by one pass over the single ships and one over the groups'
 * members, both through the same test and comparison. The finder class only forwards to that
 * search.
 */
#include "units/ships/ship_finder.h"

#include "units/ships/ship_mission_kind.h"

namespace AI {

namespace {

// Whether the ship can be found: in the game, afloat, a ground target of the
// sides, neither the excluded unit nor of its group.
bool Findable(const SHIP_MEMBER& member, std::uint32_t sideMask, const UNITI* exclude) {
    const SHIP& ship = member.Ship();
    if (!member.IsActive() || ship.dead || !ship.IsRegistered() || (ship.GetSideMask() & sideMask) == 0)
        return false;
    if (exclude == nullptr)
        return true;
    // A unit without a group stands for its own group, so passing a group that belongs to none
    // rules out its members. The result is never null, so ships without a group are not ruled out
    // by mistake.
    const UNITI* excludedGroup = exclude->GetGroup() != nullptr ? exclude->GetGroup() : exclude;
    return &member != exclude && member.GetGroup() != excludedGroup;
}

}  // namespace

SHIP_MEMBER* FindNearestShip(const SHIP_MISSION_KIND& ships, const VECTOR3& point, std::uint32_t sideMask,
                             const UNITI* exclude) {
    SHIP_MEMBER* best = nullptr;
    float bestDistance = 0.0f;
    const auto consider = [&](SHIP_MEMBER& member) {
        if (!Findable(member, sideMask, exclude))
            return;
        const VECTOR3 p = member.Ship().Motion().position;
        // Squared distance over the water, height ignored; the order is the same without the root.
        const float d = (p.x - point.x) * (p.x - point.x) + (p.y - point.y) * (p.y - point.y);
        // Strictly nearer, so on a tie the ship met first stays.
        if (best == nullptr || d < bestDistance)
            best = &member, bestDistance = d;
    };
    for (const SHIP_MISSION_KIND::UNIT& unit : ships.Units())
        if (!unit.gone)
            consider(*unit.member);
    for (const auto& group : ships.Groups())
        for (const auto& member : group->Members()) consider(*member);
    return best;
}

UNITI* MISSION_SHIP_FINDER::FindNearestShipUnit(const VECTOR3& point, std::uint32_t sideMask,
                                                const UNITI* exclude) {
    return FindNearestShip(ships_, point, sideMask, exclude);
}

}  // namespace AI
