/*
 * Answers the questions PlaceServerShips asks about ships, using the running program's objects. A
 * ship that exists as a game object is described by FindShip through its radar, deck and network
 * record; for one that does not, TypeDeck and TypeRadarRange look up its type by network code.
 * Both type lookups go through Types, which uses the table given at construction or loads a
 * private one on first need. The remaining calls pass on to the film recorder and the game clock.
 */
#include "sortie/world/program_server_ships.h"

#include "base/events/game_clock.h"
#include "film/writer/film_writer.h"
#include "net/session/session_times.h"
#include "units/net/unit_net_object.h"
#include "units/ships/ship_deck.h"
#include "units/ships/ship_group.h"
#include "units/ships/ship_radar.h"
#include "units/ships/ship_types.h"
#include "world/terrain_world/world_rules.h"

namespace SORTIE {

namespace {

// A copy not heard from for longer is placed by the server's places.
constexpr std::int32_t kStaleMs = 24999;

}  // namespace

// The given table is not owned, so it must outlive this object.
PROGRAM_SERVER_SHIPS::PROGRAM_SERVER_SHIPS(AI::SHIP_TYPES* types) : types_(types) {}

PROGRAM_SERVER_SHIPS::~PROGRAM_SERVER_SHIPS() = default;

AI::SHIP_TYPES& PROGRAM_SERVER_SHIPS::Types() {
    if (types_ != nullptr)
        return *types_;
    // Loaded once and then reused, so the cost of Load falls on the first type lookup and not on
    // construction.
    if (own_ == nullptr) {
        own_ = std::make_unique<AI::SHIP_TYPES>();
        own_->Load();
    }
    return *own_;
}

// When false is returned, out is left as the caller passed it. The pointers put into out still
// belong to the ship.
bool PROGRAM_SERVER_SHIPS::FindShip(int object, SHIP& out) {
    auto* member = dynamic_cast<AI::SHIP_MEMBER*>(AI::GameObjectNumbered(object));
    if (member == nullptr)
        return false;
    AI::SHIP& ship = member->Ship();
    out.radar = ship.Radar() != nullptr ? ship.Radar()->Radar() : nullptr;
    out.deck = ship.Deck() != nullptr ? ship.Deck()->Airfield() : nullptr;
    const NET::OBJECT* record = member->NetRecord();
    // Only a remote copy with a network record can be stale. The test is strictly greater than
    // 24999, so a silence of 25000 ms already counts.
    out.stale = member->IsRemote() && record != nullptr &&
                record->SilentFor(NET::SESSION_TIMES::Current().FrameTime()) > kStaleMs;
    return true;
}

bool PROGRAM_SERVER_SHIPS::TypeDeck(int shipType, TERRAIN_WORLD::DECK_DESCRIPTION& deck) {
    const AI::SHIPINFO* type = Types().FindByNetCode(shipType);
    // Describe also yields a heading offset, which this lookup does not pass on.
    float headingOffset = 0.0f;
    return type != nullptr && AI::SHIP_DECK::Describe(type->hull.AirfieldBlock(), type->hull.AirfieldBytes(),
                                                      deck, headingOffset);
}

float PROGRAM_SERVER_SHIPS::TypeRadarRange(int shipType) {
    const AI::SHIPINFO* type = Types().FindByNetCode(shipType);
    // An unknown type gives range 0, for which PlaceRadar makes no radar.
    if (type == nullptr)
        return 0.0f;
    return static_cast<float>(type->record.RadarFactor()) * TERRAIN_WORLD::WorldRules().radarRangeMultiplier;
}

void PROGRAM_SERVER_SHIPS::FilmAirfieldPlace(int airfield, int x16, int y16, int heading) {
    if (FILM::WRITER* film = FILM::Recorder())
        film->WriteRec94(airfield, x16, y16, heading);
}

std::uint32_t PROGRAM_SERVER_SHIPS::Now() {
    return GAME::GAME_TIME::Now();
}

}  // namespace SORTIE
