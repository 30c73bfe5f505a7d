// Dropping a transport's paratroopers and cargo units one at a time, at
// the drop interval, while the attitude lets them leave.

#include "flight/stores/cargo_drop.h"

#include "flight/model/plane_physics.h"

namespace {

// Counted in simulation steps, like stepCount.
constexpr std::uint32_t kShortestDropInterval = 20;
constexpr float kParatrooperMass = 90.0f;
constexpr float kEmptyShare = 0.01f;

// A rest below 0.01 becomes 0, so rounding in repeated shares leaves no crumbs and no negative
// mass.
void TakeShare(float& amount, float share) {
    amount -= share;
    if (amount < kEmptyShare)
        amount = 0.0f;
}

}  // namespace

void CARGO_CONTENTS::Set(std::int32_t newKind, float newMass, float a, float b) {
    kind = newKind;
    if (newMass > 50.0f && newMass < 500.0f)
        mass = newMass;
    if (newKind < 2) {
        part1 = part0 = 0.0f;
        return;
    }
    part1 = a < 0.0f ? 0.0f : a;
    part0 = b < 0.0f ? 0.0f : b;
    // A part that alone exceeds the mass takes all of it and the other is dropped. Scaling applies
    // only when each fits but the sum does not: 200 and 200 in a mass of 300 become 150 each.
    if (part1 > mass) {
        part1 = mass;
        part0 = 0.0f;
    }
    if (part0 > mass) {
        part0 = mass;
        part1 = 0.0f;
    }
    if (part1 + part0 > mass) {
        const float scale = mass / (part1 + part0);
        part1 *= scale;
        part0 *= scale;
    }
}

bool PLN_PHYS::StartCargoDrop() {
    if (!CanReleaseBombs(*this) || paratrooperCount <= 0 || bombSalvo == 0) {
        cargoDropping = 0;
        return false;
    }
    // A running drop is not restarted, so repeated calls do not push back the next exit.
    if (cargoDropping != 0)
        return true;
    cargoDropStep = stepCount;
    // A drop broken off earlier still has units remaining and goes on with them; otherwise the
    // salvo is limited to what is aboard.
    if (cargoDropRemaining == 0) {
        const auto listed = static_cast<std::uint8_t>(paratrooperCount);
        cargoDropRemaining = listed < bombSalvo ? listed : bombSalvo;
    }
    cargoDropping = 1;
    return true;
}

bool PLN_PHYS::DropNextCargoUnit(CARGO_CONTENTS* contents) {
    // After the last unit the next call finds none remaining and ends the drop here.
    if (!CanReleaseBombs(*this) || paratrooperCount <= 0 || bombSalvo == 0 || cargoDropRemaining == 0) {
        cargoDropping = 0;
        return false;
    }
    if (contents == nullptr)
        return false;
    const std::uint32_t interval =
        bombInterval < kShortestDropInterval ? kShortestDropInterval : bombInterval;
    // With an interval of 20 and a start at step 100, the first unit leaves at step 121 and the
    // next at 141.
    if (stepCount <= cargoDropStep + interval)
        return false;
    if (!DropCargoUnit(contents))
        return false;
    // Moves on by the interval, not to the current step, so a late call does not delay the units
    // after it.
    cargoDropStep += interval;
    --cargoDropRemaining;
    return true;
}

bool PLN_PHYS::DropCargoUnit(CARGO_CONTENTS* contents) {
    if (paratrooperCount <= 0 || contents == nullptr)
        return false;
    // Taken before the count goes down, so equal shares stay equal: 200 kg for 10 gives 20 each,
    // then 180 for 9 gives 20 again.
    const float count = static_cast<float>(paratrooperCount);
    const float u = cargoValue;
    switch (cargoKind) {
        case 1: {
            const float share = cargoMass[1] / count;
            contents->Set(1, kParatrooperMass, share, 0.0f);
            TakeShare(cargoMass[1], share);
            break;
        }
        case 6:
            contents->Set(2, u, 0.0f, 0.0f);
            TakeShare(cargoMass[2], u);
            break;
        case 7:
            contents->Set(2, u, 0.0f, u);
            TakeShare(cargoMass[0], u);
            break;
        case 8:
            contents->Set(2, u, u, 0.0f);
            TakeShare(cargoMass[1], u);
            break;
        case 9: {
            const float s0 = cargoMass[0] / count, s1 = cargoMass[1] / count, s2 = cargoMass[2] / count;
            // The third share is not passed on, as the mass beyond the two parts counts as sort 2.
            contents->Set(2, u, s1, s0);
            TakeShare(cargoMass[0], s0);
            TakeShare(cargoMass[1], s1);
            TakeShare(cargoMass[2], s2);
            break;
        }
        // Bulk kinds have no units to drop; nothing has changed at this point.
        default:
            return false;
    }
    damaged = 1;
    --paratrooperCount;
    return true;
}
