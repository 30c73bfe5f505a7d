/*
 * Carries one ship through the world as a game unit, with separate paths for a local ship and a
 * network copy. A local ship is driven by StepTick, which runs its task and its own update and
 * then spends a budget that decides when its state is sent. A copy is driven by ApplyNetState,
 * which also activates it on its first state, while NetStep and NetBlend move it between states.
 * The remote flag, set in the constructor, separates the two.
 */
#include <cmath>
#include <cstdlib>

#include "ai/framework/task.h"
#include "net/client/game_client.h"
#include "units/ships/ship_deck.h"
#include "units/ships/ship_group.h"
#include "units/ships/ship_net.h"

namespace AI {

namespace {

// The game object's flags of a ship.
constexpr int kObjectFlags = 64;

// The computer host's session while it sends (null otherwise).
NET::VNET* HostSending() {
    NET::VNET* client = NET::VNET::Instance();
    return client != nullptr && client->AiHost() && !client->StopSending() ? client : nullptr;
}

}  // namespace

SHIP_MEMBER::SHIP_MEMBER(std::unique_ptr<SHIP> ship)
    : GAME_UNIT("", kObjectFlags, kNetworkKind), ship_(std::move(ship)) {
    // The parameter has been moved from by now, so the body has to read ship_.
    SetSide(ship_->side);
    SetRemote(ship_->IsReplica());
    SetSmokeCount(SHIP::kBoxes);
    ship_->unit = this;
}

void SHIP_MEMBER::Activate() {
    // Makes repeated calls harmless; ApplyNetState relies on this, as it calls Activate for every
    // state received.
    if (active_)
        return;
    active_ = true;
    // With nothing left in the budget, the first step of a registered local ship sends its state
    // at once.
    sendCountdown = 0;
    EnterGame();
    // A ship already dead is not offered as a target, but it is still filed as an obstacle.
    if (!ship_->dead)
        ship_->RegisterTarget();
    ship_->FileObstacle();
    if (!IsRemote() && !IsNetRegistered()) {
        std::uint8_t record[SHIP_CREATION::kBytes];
        WriteShipCreation(CreationOf(*this), record);
        RegisterNetwork(kNetworkKind, record);
    }
}

void SHIP_MEMBER::Deactivate() {
    if (!active_)
        return;
    active_ = false;
    ship_->UnregisterTarget();
    ship_->DropObstacle();
    // The reason is read from the dead flag at this moment, so the flag has to be set before the
    // ship is deactivated.
    LeaveGame(ship_->dead ? kReasonDestroyed : kReasonRemoved);
}

bool SHIP_MEMBER::StepTick(float dt) {
    TASKI* top = TopTask();
    // The task goes before the ship's update, so the orders it gives count in this same step.
    if (top != &IdleTask())
        top->Factory().UpdateTask(top, this);
    const TERRAIN_WORLD::FLOAT_AF* deck = ship_->Deck() != nullptr ? ship_->Deck()->Airfield() : nullptr;
    // Deck state and speed are noted just before Update, so the comparisons below see the change
    // made by Update alone.
    const int deckBefore = deck != nullptr ? deck->state : 0;
    const float speedBefore = ship_->Motion().speed;
    const bool afloat = ship_->Update(dt);
    if (deck != nullptr && deck->state != deckBefore)
        SendDeckState(deck->state);
    SpendBudget(speedBefore);
    return afloat;
}

void SHIP_MEMBER::SpendBudget(float speedBefore) {
    if (IsRemote() || !IsNetRegistered())
        return;
    const SHIP_MOTION& m = ship_->Motion();
    // Changes weigh far more than steady motion. At a constant speed of 10 without turning a step
    // costs about 85, so a budget of 15000 lasts nearly 180 steps; a speed change of 0.01 in one
    // step costs 18000 and uses it up at once. The fixed 10 makes even a ship lying still send now
    // and then.
    const float urgency = std::fabs(m.turnRate * 0.04f) + std::fabs(m.speed * 0.00005f) +
                          std::fabs(m.turnRateChange * 85.0f) + std::fabs((m.speed - speedBefore) * 12.0f);
    const double spent = static_cast<double>(urgency) * 150000.0 + 10.0;
    // Compared as doubles before the cast, so a huge cost can neither overflow the integer nor
    // push the budget below zero.
    sendCountdown = spent >= sendCountdown ? 0 : sendCountdown - static_cast<std::int32_t>(spent);
    if (sendCountdown == 0)
        SendShipState(*this);
}

void SHIP_MEMBER::SendDeckState(int state) const {
    const TERRAIN_WORLD::FLOAT_AF* deck = ship_->Deck() != nullptr ? ship_->Deck()->Airfield() : nullptr;
    NET::VNET* client = HostSending();
    if (deck == nullptr || client == nullptr || IsRemote() || Number() < 0)
        return;
    std::uint8_t message[kDeckMessageBytes];
    WriteDeckStateMessage(deck->id, Number(), state, message);
    client->SendGame(message, kDeckMessageBytes);
}

void SHIP_MEMBER::OnNetConfirmed() {
    // Done for every confirmed ship, before the return that leaves only deck ships on the sending
    // host.
    ship_->TakeNetRadar(Number());
    const TERRAIN_WORLD::FLOAT_AF* deck = ship_->Deck() != nullptr ? ship_->Deck()->Airfield() : nullptr;
    NET::VNET* client = HostSending();
    if (deck == nullptr || client == nullptr || IsRemote())
        return;
    std::uint8_t message[kDeckMessageBytes];
    WriteDeckConfirmMessage(deck->id, deck->flags, Number(), message);
    client->SendGame(message, kDeckMessageBytes);
}

bool SHIP_MEMBER::ApplyNetState(const std::uint8_t* state, int length) {
    SHIP_STATE received;
    // The length is tested first because a negative one would turn into a huge size in the cast.
    if (!IsRemote() || length < 0 || !ReadShipState(state, static_cast<std::size_t>(length), &received))
        return false;
    // The shown place and the first-state flag must be taken here: ApplyShipState overwrites the
    // position and Activate sets active_, and the blend below needs both old values.
    const VECTOR3 shown = ship_->Motion().position;
    const bool first = !active_;
    ApplyShipState(*ship_, received);
    leader = (received.flags & SHIP_STATE::kLeader) != 0;
    Activate();
    ship_->TakeNetRadar(Number());
    // Shown where it was, then eased onto the state by NetBlend.
    ShiftShip(StartNetBlend(shown, ship_->Motion().position, state, PACKING::kFine, first));
    return true;
}

void SHIP_MEMBER::NetBlend() {
    if (active_)
        ShiftShip(NetBlendShift());
}

void SHIP_MEMBER::ShiftShip(const VECTOR3& shift) {
    // Only x and y are shifted; the height stays as the state gave it. A zero shift also saves the
    // extra step.
    if (shift.x == 0.0f && shift.y == 0.0f)
        return;
    ship_->Motion().position.x += shift.x;
    ship_->Motion().position.y += shift.y;
    // A step of no time places its models, deck and radar there.
    ship_->Step(0.0f);
}

float SHIP_MEMBER::NearReach() const {
    return ship_->GetRadius() * 2.5f;
}

// Runs a copy's motion on in fixed steps of 0.02, and only after its first state has made it
// active.
void SHIP_MEMBER::NetStep() {
    if (IsRemote() && active_)
        ship_->Step(0.02f);
}

}  // namespace AI
