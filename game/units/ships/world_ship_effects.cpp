#include "units/ships/world_ship_effects.h"

#include "base/interfaces.h"
#include "defs/game_definitions.h"
#include "effects/ship_trail.h"

namespace AI {

WORLD_SHIP_EFFECTS::WORLD_SHIP_EFFECTS() = default;
WORLD_SHIP_EFFECTS::~WORLD_SHIP_EFFECTS() = default;

int WORLD_SHIP_EFFECTS::MakeWake(const std::uint8_t* parameters, std::size_t bytes, const VECTOR3& position,
                                 const VECTOR3& forward) {
    EFFECTS::SHIP_TRAIL::PARAMS p;
    if (!EFFECTS::SHIP_TRAIL::PARAMS::Read(parameters, bytes, p))
        return -1;
    const int handle = next_++;
    GAME_DEFINITIONS* definitions = GAME::Installed<GAME_DEFINITIONS>();
    const float factor = definitions != nullptr && definitions->HasGameDefinition()
                             ? definitions->ShipSpeedMultiplier()
                             : 1.0f;
    auto owner = std::make_unique<EFFECTS::SHIP_TRAIL_OWNER>(p, factor);
    owner->Place(position, forward);
    wakes_.emplace(handle, std::move(owner));
    return handle;
}

EFFECTS::SHIP_TRAIL_OWNER* WORLD_SHIP_EFFECTS::Wake(int wake) const {
    const auto found = wakes_.find(wake);
    return found != wakes_.end() ? found->second.get() : nullptr;
}

void WORLD_SHIP_EFFECTS::PlaceWake(int wake, const VECTOR3& position, const VECTOR3& forward) {
    if (EFFECTS::SHIP_TRAIL_OWNER* owner = Wake(wake))
        owner->Place(position, forward);
}

void WORLD_SHIP_EFFECTS::FadeWake(int wake) {
    if (EFFECTS::SHIP_TRAIL_OWNER* owner = Wake(wake))
        if (EFFECTS::SHIP_TRAIL* trail = owner->Trail())
            trail->FadeOut();
}

void WORLD_SHIP_EFFECTS::RestartWake(int wake) {
    if (EFFECTS::SHIP_TRAIL_OWNER* owner = Wake(wake))
        if (EFFECTS::SHIP_TRAIL* trail = owner->Trail())
            trail->Restart();
}

void WORLD_SHIP_EFFECTS::ReleaseWake(int wake) {
    wakes_.erase(wake);
}

void WORLD_SHIP_EFFECTS::Clear() {
    wakes_.clear();
}

}  // namespace AI
