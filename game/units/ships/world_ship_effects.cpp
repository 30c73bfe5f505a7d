/*
 * Turns a ship's requests for wakes, smokes and sounds into effect objects that later calls find
 * by number. Wakes and smokes draw their handles from one counter starting at 1, while sounds go
 * by the caller's id. The maps own the wakes and the sound owners, but smokes are plain pointers
 * that must be given back with Release. A call with a number not in its map, such as the -1 of a
 * failed creation, does nothing.
 */
#include "units/ships/world_ship_effects.h"

#include "base/interfaces.h"
#include "defs/game_definitions.h"
#include "effects/particle_system.h"
#include "effects/ship_demise.h"
#include "effects/ship_trail.h"
#include "effects/smoke_sources.h"
#include "sound/sound_sources.h"
#include "world/objects/smoke_sources.h"

namespace AI {

WORLD_SHIP_EFFECTS::WORLD_SHIP_EFFECTS() = default;
// The shell clears it at shut-down, while the smoke sources still live.
WORLD_SHIP_EFFECTS::~WORLD_SHIP_EFFECTS() = default;

int WORLD_SHIP_EFFECTS::MakeWake(const std::uint8_t* parameters, std::size_t bytes, const VECTOR3& position,
                                 const VECTOR3& forward) {
    EFFECTS::SHIP_TRAIL::PARAMS p;
    // The record is read before a handle is taken, so a bad one uses up no number.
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
    // Either the handle or the owner's trail may be missing, and the fade is then skipped.
    if (EFFECTS::SHIP_TRAIL_OWNER* owner = Wake(wake))
        if (EFFECTS::SHIP_TRAIL* trail = owner->Trail())
            trail->FadeOut();
}

void WORLD_SHIP_EFFECTS::RestartWake(int wake) {
    if (EFFECTS::SHIP_TRAIL_OWNER* owner = Wake(wake))
        if (EFFECTS::SHIP_TRAIL* trail = owner->Trail())
            trail->Restart();
}

void WORLD_SHIP_EFFECTS::ResetWake(int wake) {
    if (EFFECTS::SHIP_TRAIL_OWNER* owner = Wake(wake))
        if (EFFECTS::SHIP_TRAIL* trail = owner->Trail())
            trail->Reset(EFFECTS::EffectTime());
}

void WORLD_SHIP_EFFECTS::ReleaseWake(int wake) {
    wakes_.erase(wake);
}

int WORLD_SHIP_EFFECTS::AddSmoke(int effect, const VECTOR3& worldPoint) {
    if (smokeSources_ == nullptr)
        return -1;
    SMOKE_INTERFACE* smoke = smokeSources_->AddSmoke(nullptr, effect, worldPoint);
    if (smoke == nullptr)
        return -1;
    smoke->AddToScene();
    const int handle = next_++;
    smokes_.emplace(handle, smoke);
    return handle;
}

void WORLD_SHIP_EFFECTS::StopSmoke(int smoke) {
    const auto found = smokes_.find(smoke);
    // Only a SMOKE_SOURCE can stop emitting; another kind is left as it is. The entry stays in the
    // map, so ReleaseSmoke is still needed.
    if (found != smokes_.end())
        if (auto* source = dynamic_cast<EFFECTS::SMOKE_SOURCE*>(found->second))
            source->StopEmission();
}

void WORLD_SHIP_EFFECTS::ReleaseSmoke(int smoke) {
    const auto found = smokes_.find(smoke);
    if (found == smokes_.end())
        return;
    found->second->Release();
    smokes_.erase(found);
}

void WORLD_SHIP_EFFECTS::StartSound(int id, int kind, int, const VECTOR3& worldPoint) {
    // An id already in the map would make emplace drop the new owner, so the old sound goes first.
    StopSound(id);
    auto owner = std::make_unique<GAME::SOUND::OBJECT_OWN_ORG>();
    owner->origin = worldPoint;
    // When no source is made, the owner is freed on return and the id stays unused.
    if (GAME::SOUND::CreateSource(owner.get(), id, kind, GAME::SOUND::SOURCE_STATIC, 0, nullptr) != 0)
        sounds_.emplace(id, std::move(owner));
}

void WORLD_SHIP_EFFECTS::StopSound(int id) {
    sounds_.erase(id);
}

void WORLD_SHIP_EFFECTS::StartSinking(const char*, const char*, const char*, int number, const VECTOR3&,
                                      OBJECT* shipObject) {
    EFFECTS::StartShipDemise(shipObject, number);
}

void WORLD_SHIP_EFFECTS::Clear() {
    // The handle counter is not reset, so a handle kept from before cannot reach a newer effect.
    wakes_.clear();
    for (auto& smoke : smokes_) smoke.second->Release();
    smokes_.clear();
    sounds_.clear();
}

}  // namespace AI
