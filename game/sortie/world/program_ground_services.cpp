/*
 * Connects ground objects to the game client, the engine's effects, the sound sources and the
 * film. The one state kept is the map of burning objects, which BurningSound fills and empties.
 */
#include "sortie/world/program_ground_services.h"

#include "film/writer/film_writer.h"
#include "net/client/batches.h"
#include "net/client/game_client.h"
#include "world/engine_effects.h"

namespace SORTIE {

bool PROGRAM_GROUND_SERVICES::NetworkGame() {
    return NET::VNET::Instance() != nullptr;
}

void PROGRAM_GROUND_SERVICES::QueueDamage(int attacker, int objectNumber, int damage) {
    if (NET::VNET* client = NET::VNET::Instance())
        client->Batches().QueueGroundObjectDamage(attacker, objectNumber, damage);
}

void PROGRAM_GROUND_SERVICES::SmokeEffect(const VECTOR3& point, int seconds, int kind) {
    OXLIN_INTERFACE::StartEffectWithParameter(point, seconds, kind);
}

// The owner goes with its sources when the object stops burning.
void PROGRAM_GROUND_SERVICES::BurningSound(TERRAIN_WORLD::TRN_OBJECT& object, bool on) {
    // Erasing an object that has no entry is harmless, so a repeated "off" does no damage.
    if (!on) {
        burning_.erase(&object);
        return;
    }
    // The source is given a raw pointer, so the map must keep the owner alive; moving the
    // unique_ptr leaves the owner's address unchanged. The origin is set before the source is
    // created from it.
    auto owner = std::make_unique<GAME::SOUND::OBJECT_OWN_ORG>();
    owner->origin = object.Position();
    GAME::SOUND::CreateSource(owner.get(), 0, kBurningSound, GAME::SOUND::SOURCE_STATIC, 0, nullptr);
    burning_[&object] = std::move(owner);
}

void PROGRAM_GROUND_SERVICES::FilmDestroyed(int number, int on) {
    if (FILM::WRITER* film = FILM::Recorder())
        film->WriteGroundObjectDestroyed(number, on != 0);
}

void PROGRAM_GROUND_SERVICES::FilmBurning(int number, int on) {
    if (FILM::WRITER* film = FILM::Recorder())
        film->WriteGroundObjectHit(number, on != 0);
}

}  // namespace SORTIE
