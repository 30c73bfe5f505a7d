#pragma once

// The session a unit's replica reports a local player's damage to: the
// owner takes it when the server reports it back as a unit event.

#include <cstdint>

namespace AI {

class UNIT_DAMAGE_SESSION {
public:
    // Online: damage to replicas is reported, not taken.
    virtual bool Online() const = 0;
    // Damage a local player did to a replica: {target, attacker, damage}.
    virtual void ReportDamage(std::uint32_t target, int attackerPlayer, int damage) = 0;

protected:
    ~UNIT_DAMAGE_SESSION() = default;
};

// The session the tanks and soldiers report to; none: a replica takes its
// hits itself.
UNIT_DAMAGE_SESSION*& TankDamageSession();

}  // namespace AI
