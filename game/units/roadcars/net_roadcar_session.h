#pragma once

// The running game client as the road cars' damage session: online while a
// client exists and sends, a local player's damage to a replica queued in
// the client's unit-damage batch for the server, which reports it back to
// the owner as a unit event. The mission's road-car kind sets it; the
// shell sets one for the tanks.

#include "units/roadcars/road_car.h"

namespace AI {

class NET_ROADCAR_SESSION final : public ROADCAR_SESSION {
public:
    bool Online() const override;
    void ReportDamage(std::uint32_t target, int attackerPlayer, int damage) override;
};

}  // namespace AI
