#include "sortie/film/film_ship_models.h"

#include <cmath>
#include <string>

#include "cockpit/view_state.h"
#include "scene/objects/scene_object.h"
#include "sound/sound_sources.h"
#include "units/ships/ship_deck.h"
#include "units/ships/ship_effects.h"
#include "units/ships/ship_models.h"
#include "units/ships/ship_types.h"
#include "units/ships/ship_unit.h"
#include "world/objects/interface_object.h"

namespace SORTIE {

namespace {

// Film speeds are metres per 20 ms step.
constexpr float kKmhPerFilmSpeed = 3.6f / 0.02f;
constexpr float kFoamingKmh = 3.0f;
constexpr float kStepMs = 20.0f;

VECTOR3 ShipVector(const std::array<float, 3>& v) {
    return VECTOR3{v[0], v[1], v[2]};
}

std::unique_ptr<INTERFACE_OBJECT> ArchiveHull(const AI::SHIPINFO& type, int number) {
    return AI::MakeShipModel(type.hull, "film ship " + std::to_string(number));
}

}  // namespace

FILM_SHIP_MODELS::FILM_SHIP_MODELS(HULL_MAKER hulls) : hulls_(hulls != nullptr ? hulls : &ArchiveHull) {}

FILM_SHIP_MODELS::~FILM_SHIP_MODELS() {
    Clear();
}

AI::SHIP_TYPES& FILM_SHIP_MODELS::Types() {
    if (types_ == nullptr) {
        types_ = std::make_unique<AI::SHIP_TYPES>();
        types_->Load();
    }
    return *types_;
}

void FILM_SHIP_MODELS::Create(int number, int typeId, float speed) {
    Create(number, Types().FindByNetCode(typeId), speed);
}

void FILM_SHIP_MODELS::Create(int number, const AI::SHIPINFO* type, float speed) {
    Destroy(number);
    SHIP& made = ships_[number];
    made.speed = speed;
    if (type == nullptr)
        return;
    made.hull = hulls_(*type, number);
    TERRAIN_WORLD::DECK_DESCRIPTION deck;
    if (AI::SHIP_DECK::Describe(type->hull.AirfieldBlock(), type->hull.AirfieldBytes(), deck, made.deckAngle))
        made.deckHeight = deck.offset.z;
    else
        made.deckAngle = 0.0f;
    AI::SHIP_EFFECTS* effects = AI::ShipEffects();
    if (effects != nullptr && type->wake != nullptr)
        made.handle = effects->MakeWake(type->wake, type->wakeBytes, ShipVector(made.position),
                                        ShipVector(made.forward));
}

void FILM_SHIP_MODELS::Destroy(int number) {
    const auto found = ships_.find(number);
    if (found == ships_.end())
        return;
    SHIP& ship = found->second;
    if (AI::SHIP_EFFECTS* effects = AI::ShipEffects(); effects != nullptr && ship.handle >= 0) {
        effects->FadeWake(ship.handle);
        effects->ReleaseWake(ship.handle);
    }
    if (ship.hull != nullptr) {
        COCKPIT::ForgetViewObject(ship.hull.get());
        ship.hull->Hide(false);
    }
    ships_.erase(found);
}

void FILM_SHIP_MODELS::ShowHull(const SHIP& ship) {
    if (ship.hull == nullptr || ship.hull->Model() == nullptr)
        return;
    ship.hull->Model()->SetLocalMatrix(INTERFACE_OBJECT::PlacementMatrix(
        OBJECT_PLACEMENT{ShipVector(ship.position), ShipVector(ship.forward), ShipVector(ship.up)}));
}

void FILM_SHIP_MODELS::Place(int number, const std::array<float, 3>& position,
                             const std::array<float, 3>& forward, const std::array<float, 3>& up, bool still,
                             std::int32_t filmTime) {
    const auto found = ships_.find(number);
    if (found == ships_.end())
        return;
    SHIP& ship = found->second;
    ship.posed = ship.position = position;
    ship.forward = forward;
    ship.up = up;
    ship.still = still;
    ship.poseTime = filmTime;
    ShowHull(ship);
    if (AI::SHIP_EFFECTS* effects = AI::ShipEffects(); effects != nullptr && ship.handle >= 0)
        effects->PlaceWake(ship.handle, ShipVector(position), ShipVector(forward));
}

std::array<float, 3> FILM_SHIP_MODELS::Position(int number) const {
    const auto found = ships_.find(number);
    return found != ships_.end() ? found->second.position : std::array<float, 3>{};
}

// The deck's axes as the ship's deck lays them: along turned from the
// forward axis towards the right one by the deck's angle, up the ship's.
bool FILM_SHIP_MODELS::DeckFrame(int number, DECK_FRAME& frame) const {
    const auto found = ships_.find(number);
    if (found == ships_.end())
        return false;
    const SHIP& ship = found->second;
    const std::array<float, 3>&f = ship.forward, &u = ship.up;
    const std::array<float, 3> r{f[1] * u[2] - f[2] * u[1], f[2] * u[0] - f[0] * u[2],
                                 f[0] * u[1] - f[1] * u[0]};
    const float c = std::cos(ship.deckAngle), s = std::sin(ship.deckAngle);
    for (int i = 0; i < 3; ++i) {
        frame.origin[i] = ship.position[i] + ship.deckHeight * u[i];
        frame.along[i] = f[i] * c + r[i] * s;
        frame.across[i] = r[i] * c - f[i] * s;
        frame.up[i] = u[i];
    }
    return true;
}

FILM_SHIP_MODELS::DECK_FRAME FILM_SHIP_MODELS::OwnDeckFrame(int shipType, float x, float y, int heading) {
    return OwnDeckFrame(Types().FindByNetCode(shipType), x, y, heading);
}

FILM_SHIP_MODELS::DECK_FRAME FILM_SHIP_MODELS::OwnDeckFrame(const AI::SHIPINFO* type, float x, float y,
                                                            int heading) {
    TERRAIN_WORLD::DECK_DESCRIPTION deck;
    float angle = 0.0f;
    if (type == nullptr ||
        !AI::SHIP_DECK::Describe(type->hull.AirfieldBlock(), type->hull.AirfieldBytes(), deck, angle))
        deck = TERRAIN_WORLD::DECK_DESCRIPTION{};
    // The game's own deck on no ship places itself.
    const TERRAIN_WORLD::FLOAT_AF placed(0, 0, x, y, heading, deck, -1);
    DECK_FRAME frame;
    frame.origin = {placed.origin.x, placed.origin.y, placed.origin.z};
    frame.along = {placed.axis.x, placed.axis.y, placed.axis.z};
    frame.across = {placed.lateral.x, placed.lateral.y, placed.lateral.z};
    frame.up = {0.0f, 0.0f, 1.0f};
    return frame;
}

std::array<float, 3> FILM_SHIP_MODELS::DECK_FRAME::Direction(const std::array<float, 3>& r) const {
    std::array<float, 3> v{};
    for (int i = 0; i < 3; ++i) v[i] = r[0] * across[i] + r[1] * along[i] + r[2] * up[i];
    return v;
}

std::array<float, 3> FILM_SHIP_MODELS::DECK_FRAME::Point(const std::array<float, 3>& r) const {
    std::array<float, 3> v = Direction(r);
    for (int i = 0; i < 3; ++i) v[i] += origin[i];
    return v;
}

void FILM_SHIP_MODELS::Move(SHIP& ship, std::int32_t filmTime) const {
    const float steps = ship.still ? 0.0f : static_cast<float>(filmTime - ship.poseTime) / kStepMs;
    for (int i = 0; i < 3; ++i) ship.position[i] = ship.posed[i] + ship.forward[i] * ship.speed * steps;
}

void FILM_SHIP_MODELS::SetSpeed(int number, float speed) {
    if (const auto found = ships_.find(number); found != ships_.end())
        found->second.speed = speed;
}

void FILM_SHIP_MODELS::StartSinking(int number) {
    const auto found = ships_.find(number);
    AI::SHIP_EFFECTS* effects = AI::ShipEffects();
    if (found == ships_.end() || effects == nullptr)
        return;
    SHIP& ship = found->second;
    if (ship.sinking || ship.hull == nullptr || ship.hull->Model() == nullptr)
        return;
    ship.sinking = true;
    const VECTOR3 at = ShipVector(ship.position);
    effects->StartSinking(AI::SHIP_EFFECTS::kWakeController, AI::SHIP_EFFECTS::kDemiseController,
                          AI::SHIP_EFFECTS::kModelDemiseController, kSinkingSerialBase + number, at,
                          ship.hull->Model());
    GAME::SOUND::CreateStaticSource(at, AI::SHIP::kSinkSound);
}

// The hull's waterline controller going takes the dummy with it.
void FILM_SHIP_MODELS::EndSinking(SHIP& ship) {
    if (!ship.sinking)
        return;
    ship.sinking = false;
    if (ship.hull != nullptr && ship.hull->Model() != nullptr)
        ship.hull->Model()->RemoveControllers(AI::SHIP_EFFECTS::kModelDemiseController);
}

void FILM_SHIP_MODELS::Update(std::int32_t filmTime, bool forward) {
    const FILM_TIME_STEP::MOVE move = time_.Next(filmTime, forward);
    if (move == FILM_TIME_STEP::MOVE::HELD)
        return;
    const bool jumped = move == FILM_TIME_STEP::MOVE::JUMPED;
    AI::SHIP_EFFECTS* effects = AI::ShipEffects();
    for (auto& [number, ship] : ships_) {
        Move(ship, filmTime);
        ShowHull(ship);
        if (time_.Back())
            EndSinking(ship);
        if (effects == nullptr || ship.handle < 0)
            continue;
        effects->PlaceWake(ship.handle, ShipVector(ship.position), ShipVector(ship.forward));
        if (jumped)
            effects->ResetWake(ship.handle);
        else if (ship.speed * kKmhPerFilmSpeed < kFoamingKmh)
            effects->FadeWake(ship.handle);
        else
            effects->RestartWake(ship.handle);
    }
}

void FILM_SHIP_MODELS::Clear() {
    while (!ships_.empty()) Destroy(ships_.begin()->first);
    time_.Reset();
    // The types read the archives in place: read again for the next film.
    types_.reset();
}

int FILM_SHIP_MODELS::Wake(int number) const {
    const auto found = ships_.find(number);
    return found != ships_.end() ? found->second.handle : -1;
}

bool FILM_SHIP_MODELS::Sinking(int number) const {
    const auto found = ships_.find(number);
    return found != ships_.end() && found->second.sinking;
}

INTERFACE_OBJECT* FILM_SHIP_MODELS::Hull(int number) const {
    const auto found = ships_.find(number);
    return found != ships_.end() ? found->second.hull.get() : nullptr;
}

}  // namespace SORTIE
