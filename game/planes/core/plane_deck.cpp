// A plane and the carrier decks: the nearest deck of its camp, the deck's
// list of the planes standing on it, the catapult and the arrester cables,
// a ship that moved under its parked planes, and the deck start commands.

#include <algorithm>
#include <cmath>
#include <map>

#include "defs/game_def.h"
#include "flight/ground/mounting_element.h"
#include "planes/core/plane.h"
#include "planes/core/plane_world.h"
#include "planes/damage/plane_parts.h"
#include "world/terrain_world/airfields.h"

namespace PLANES {

using TERRAIN_WORLD::AIRFIELD;

namespace {

constexpr int kDeckKind = 4;

std::map<const AIRFIELD*, std::vector<PLANE*>>& DeckLists() {
    static std::map<const AIRFIELD*, std::vector<PLANE*>> lists;
    return lists;
}

float Distance(const VECTOR3& a, const VECTOR3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

VECTOR3 Along(const VECTOR3& from, const VECTOR3& direction, float distance) {
    return VECTOR3{from.x + direction.x * distance, from.y + direction.y * distance,
                   from.z + direction.z * distance};
}

}  // namespace

AIRFIELD* FindNearestCarrierDeck(const VECTOR3& position, int camp, float distance) {
    AIRFIELD* nearest = nullptr;
    float best = distance;
    for (const auto& airfield : TERRAIN_WORLD::Airfields()) {
        if (airfield->kind != kDeckKind || airfield->state != 1 || (camp >= 0 && airfield->camp != camp))
            continue;
        const float d = Distance(position, airfield->origin);
        if (d <= best) {
            best = d;
            nearest = airfield.get();
        }
    }
    return nearest;
}

const std::vector<PLANE*>& PLANE::PlanesOnDeck(const AIRFIELD& deck) {
    return DeckLists()[&deck];
}

void PLANE::JoinDeckList(AIRFIELD& deck) {
    std::vector<PLANE*>& list = DeckLists()[&deck];
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
    deckListed_ = &deck;
}

void PLANE::LeaveDeckList() {
    if (deckListed_ == nullptr)
        return;
    std::vector<PLANE*>& list = DeckLists()[deckListed_];
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (list.empty())
        DeckLists().erase(deckListed_);
    deckListed_ = nullptr;
}

// On the deck and low over it: the catapult at the front and the cables at
// the back hold the plane as the deck's rules say; elsewhere the deck's
// flags go.
void PLANE::UpdateDeckContact() {
    if (nearDeck_ == nullptr) {
        ClearPlatformMotion();
        return;
    }
    const AIRFIELD& deck = *nearDeck_;
    const VECTOR3 at = GetPosition();
    onDeck_ = deck.Contains(at) != 0;
    deckHeight = onDeck_ ? std::max(0.0f, deck.origin.z - groundZ_) : 0.0f;
    const float aboveDeck = at.z - deck.origin.z;
    if (!onDeck_ || aboveDeck >= 10.0f) {
        ClearPlatformMotion();
        return;
    }
    const GAME_DEF* definition = CurrentGameDef();
    const bool realCables = definition != nullptr && definition->carrierArresterCableReal != 0;
    const float length = deck.length;
    const VECTOR3 front = Along(deck.origin, deck.axis, 0.35f * length);
    const VECTOR3 rear = Along(deck.origin, deck.axis, -0.3f * length);
    const VECTOR3 forward = GetForward();
    const float along = forward.x * deck.axis.x + forward.y * deck.axis.y;
    const float rearDistance = Distance(at, rear);
    const bool atCatapult =
        Distance(at, front) < 0.15f * length && std::fabs(aboveDeck) < 2.0f && along >= 0.5f;
    const bool atCables = rearDistance < (realCables ? 0.2f : 0.3f) * length &&
                          std::fabs(aboveDeck) < 0.48f * deck.width && along >= 0.2f;
    bool heldByCables = false, heldByCatapult = false;
    if (flightState == 0 || flightState == 3) {
        SetGroundNormal(VECTOR3{0.0f, 0.0f, 1.0f});
        const float reference = cruiseSpeed;
        heldByCables = atCables && groundSpeed > 0.05f && trueAirspeed <= 0.6f * reference;
        if (realCables && rearDistance >= (realisticModel != 0 ? 0.1f : 0.18f) * length)
            heldByCables = false;
        heldByCatapult = atCatapult && flightState == 0 && trueAirspeed > 0.7f * reference;
    }
    const VECTOR3 velocity = deck.GetVelocity();
    SetPlatformMotion(VECTOR3{velocity.x, velocity.z, velocity.y}, VECTOR3{deck.axis.x, 0.0f, deck.axis.y},
                      heldByCatapult, heldByCables);
}

// The deck check of the step: the nearest deck of the camp every 5 s, the
// deck's list as the plane lands on it, rolls on it and leaves it.
void PLANE::UpdateDeckList(bool wasFlying) {
    PLANE_WORLD& world = PlaneWorld();
    const std::uint32_t now = world.GameTime();
    if (now >= nextAirfieldCheck_) {
        nextAirfieldCheck_ = now + 5000;
        AIRFIELD* deck = FindNearestCarrierDeck(GetPosition(), Side(), 500.0f);
        if (deck != nearDeck_)
            LeaveDeckList();
        nearDeck_ = deck;
        if (deck == nullptr)
            deckHeight = 0.0f;
    }
    if (nearDeck_ == nullptr)
        return;
    const bool low = GetPosition().z - nearDeck_->origin.z < 10.0f;
    if (!onDeck_ || !low || !IsOnPlatform()) {
        LeaveDeckList();
        return;
    }
    if (wasFlying)
        JoinDeckList(*nearDeck_);
}

void PLANE::OnShipMoved(AIRFIELD& ship) {
    if (&ship != nearDeck_ || &ship != airfield_ || !IsOnPlatform())
        return;
    const float share = PlaneWorld().Online() && carrierState_ != 1 ? 0.01f : 0.2f;
    const VECTOR3 point = Along(ship.start, ship.axis, ship.length * share);
    groundZ_ = PlaneWorld().GroundHeight(point.x, point.y);
    deckHeight = std::max(0.0f, ship.origin.z - groundZ_);
    worldPosition[0] = point.x;
    worldPosition[2] = point.y;
    worldPosition[1] = ship.origin.z;
    if (Mounting() != nullptr) {
        Mounting()->ResetMounting();
        worldPosition[1] += Mounting()->WheelHeight();
    }
    attitude.forward = VECTOR3{ship.axis.x, 0.0f, ship.axis.y};
    StepFlightModel();
    UpdateModelMatrix();
}

int PLANE::CarrierDeckCommand(int command) {
    PLANE_WORLD& world = PlaneWorld();
    if (!world.Online() || !IsOnPlatform() || airfield_ == nullptr || airfield_->kind != kDeckKind)
        return 1;
    if (carrierState_ == -1) {
        if (AllEnginesStopped() && command != -1) {
            world.SendPlaneStart(Number(), airfield_->id, 0);
            carrierState_ = 0;
        }
        return 0;
    }
    if (command == 1)
        return 0;
    world.SendPlaneStart(Number(), airfield_->id, 1);
    if (carrierState_ != 1)
        SetHidden(false);
    LeaveWorld();
    carrierState_ = -1;
    PlaceForStart(true, nullptr, nullptr);
    StopEngines();
    return 0;
}

}  // namespace PLANES
