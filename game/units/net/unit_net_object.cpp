/*
 * Passes the session's calls on to one unit, either a local one that is merely pointed at or a
 * copy owned through copy_. Calls go through unit_ in both cases, and they test it first because
 * Forget() may have cleared it. Coordinates and blending reach only remote units.
 */
#include "units/net/unit_net_object.h"

#include "units/unit_life.h"

namespace AI {

UNIT_NET_OBJECT::UNIT_NET_OBJECT(int kind, GAME_UNIT& unit) : OBJECT(kind), unit_(&unit) {}

// unit_ must stay declared before copy_: members are initialised in that order, and the pointer
// has to be read before the move empties the parameter.
UNIT_NET_OBJECT::UNIT_NET_OBJECT(int kind, std::unique_ptr<GAME_UNIT> copy)
    : OBJECT(kind), unit_(copy.get()), copy_(std::move(copy)) {
    if (unit_ != nullptr)
        unit_->SetOwnedByNetObject(this);
}

UNIT_NET_OBJECT::~UNIT_NET_OBJECT() {
    copy_.reset();
}

void UNIT_NET_OBJECT::ApplyCoordinates(const std::uint8_t* state, int length) {
    if (unit_ != nullptr && unit_->IsRemote())
        unit_->ApplyNetState(state, length);
}

void UNIT_NET_OBJECT::OnConfirmed() {
    if (unit_ == nullptr)
        return;
    unit_->SetNumber(Number());
    unit_->OnNetConfirmed();
}

void UNIT_NET_OBJECT::OnState(int kind, const std::uint8_t* data, int length) {
    if (unit_ != nullptr && data != nullptr)
        unit_->OnObjectData(kind, data, length, -1);
}

void UNIT_NET_OBJECT::AdvanceTicks(int n) {
    // The pointer is tested before each step, so a Forget() during one ends the loop.
    for (int i = 0; i < n && unit_ != nullptr; ++i) unit_->NetStep();
}

GAME_OBJECT* GameObjectNumbered(int number) {
    if (number < 0)
        return nullptr;
    for (int networkClass = 0; networkClass < NET::kKindCount; ++networkClass)
        for (GAME_OBJECT* object : GAME_OBJECT::ClassList(networkClass).Members())
            if (object->Number() == number)
                return object;
    return nullptr;
}

void UNIT_NET_OBJECT::OnUnitEvent(int value, int other, int kind) {
    if (unit_ != nullptr)
        unit_->OnUnitEvent(value, GameObjectNumbered(other), kind);
}

void UNIT_NET_OBJECT::StepTick() {
    if (unit_ != nullptr)
        unit_->NetStep();
}

void UNIT_NET_OBJECT::Blend() {
    if (unit_ != nullptr && unit_->IsRemote())
        unit_->NetBlend();
}

// A record without a unit also counts as near.
bool UNIT_NET_OBJECT::IsNear() {
    return unit_ == nullptr || !unit_->IsRemote() || unit_->NetIsNear(NearDistance());
}

}  // namespace AI
