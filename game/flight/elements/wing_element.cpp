/*
 * Spreads the damage of a hit or blast over the wing, its children and the plane as a whole. A
 * break is stored in the owner as a pending bit and a wing end, which UpdateDamageState reads back
 * to limit strength and area, destroy outboard engines and mark the airframe broken. The bit and
 * the end therefore have to be written before that call. The side bit of the id selects the end,
 * the area and the sign used, with left positions negative. Update adds the lasting effects that
 * depend on the flight state.
 */
#include "flight/elements/wing_element.h"

#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/elements/element_owner.h"
#include "flight/ground/mounting_element.h"
#include "flight/model/fast_maths.h"
#include "flight/model/random_draws.h"

namespace {

namespace AT {
constexpr int kWingCount = 321;
constexpr int kSpan = 356;
}  // namespace AT

constexpr std::uint32_t kEnginesLost = 0x20;

template <typename T>
T Clamped(T value, T low, T high) {
    return value > high ? high : (value < low ? low : value);
}

// A span or wing area of zero gives 0 here instead of a division by zero. For a break this means
// the lowest limit of 5 percent.
float QuotientOrZero(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}

// A broken wing is cut back to 5 .. 90 percent of its half span.
float BreakLimited(float percentage) {
    return Clamped(percentage, 5.0f, 90.0f);
}

}  // namespace

PLN_WING::PLN_WING(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(parentElement, ownerModel, kElemPlaceholder) {
    type = kElemWing;
}

PLN_WING::PLN_WING(const PLN_WING& source, PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(source, parentElement, ownerModel) {}

PLN_ELEM* PLN_WING::Clone(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel) const {
    return new PLN_WING(*this, parentElement, ownerModel);
}

bool PLN_WING::Build(std::int32_t record) {
    if (!PLN_ELEM::Build(record))
        return false;
    // A count of 0 in the data counts as one wing.
    const int wings = FLIGHT::MaxOf(static_cast<int>(data->Uint8(AT::kWingCount)), 1);
    damageWeight = Clamped<std::uint8_t>(damageWeight, 20, 80);
    hitPoints = Clamped<std::uint16_t>(hitPoints, 80, 950);
    // One wing gives a range of 30 to 90, two wings 15 to 45 each.
    hitChance = Clamped<std::uint8_t>(hitChance, static_cast<std::uint8_t>(30 / wings),
                                      static_cast<std::uint8_t>(90 / wings));
    return true;
}

// A left end at -3 with span 10 gives 3 / 10 * 200 = 60 percent of the half span. Owner and data
// must be set.
float PLN_WING::BreakPercentage() const {
    const float span = data->Float(AT::kSpan);
    const float end = IsLeft() ? -owner->pendingSectionValues[0] : owner->pendingSectionValues[1];
    return QuotientOrZero(end, span) * 200.0f;
}

bool PLN_WING::OwnSectionBroken() const {
    return ((owner->pendingSectionMask | owner->brokenSectionMask) & OwnBit()) != 0;
}

float& PLN_WING::OwnArea() const {
    return IsLeft() ? owner->leftWingArea : owner->rightWingArea;
}

bool PLN_WING::ApplyHit(float damage, int kind, const VECTOR3* point) {
    if (owner == nullptr || owner->invulnerable)
        return false;
    damaged = 1;
    const float wingArea = data->Float(PHYS_FIELD::kWingArea);
    // A wing without strength leaves the plane no condition, yet it can still take hits until the
    // broken stump is below 5 percent of the wing area.
    if (strength <= 0.0f) {
        strength = 0.0f;
        owner->condition = 0.0f;
        // Almost nothing left of a broken wing to hit.
        if ((owner->stateFlags & PLN_STATE::kAirframeBroken) != 0 && OwnSectionBroken() &&
            OwnArea() < 0.05f * wingArea)
            return false;
    }
    if (!PLN_ELEM::ApplyHit(damage, kind, point))
        return false;
    // An unbroken wing loses area slowly: strength 90 still allows half the wing area, its full
    // share, and strength 40 allows 0.4 of it.
    if (ShouldBreak(damage))
        Break();
    else if (strength < 95.0f)
        OwnArea() = FLIGHT::MinOf(OwnArea(), (strength + 160.0f) * wingArea * 0.002f);
    if (strength < 0.01f) {
        owner->stateFlags |= PLN_STATE::kOutOfControl;
        owner->condition = 0.0f;
    }
    return true;
}

bool PLN_WING::ShouldBreak(float damage) const {
    // One draw serves all the tests, so their chances overlap and do not add up: a value that
    // passes the 1 in 16 test passes the 1 in 4 test too.
    const std::uint32_t r = FLIGHT::Draw();
    const float s = strength;
    const float c = static_cast<float>(OwnerPlaneClass());
    return s < 0.5f || (s < 10.0f && (r & 3u) == 0) ||
           (s < 20.0f && damage > 2.0f * c + 5.0f && (r & 3u) == 0) ||
           (s < 50.0f && damage > 5.0f * (c + 3.0f) && (r & 7u) == 0) ||
           (s < 70.0f && damage > 7.0f * c + 20.0f && (r & 15u) == 0);
}

void PLN_WING::Break() {
    const float p = BreakPercentage();
    const float h = BreakLimited(p);
    const float span = data->Float(AT::kSpan);
    const float side = IsLeft() ? -1.0f : 1.0f;
    strength = FLIGHT::MinOf(strength, h);
    owner->pendingSectionMask = static_cast<std::uint16_t>(owner->pendingSectionMask | OwnBit());
    float& end = owner->pendingSectionValues[IsLeft() ? 0 : 1];
    // The exact comparison works because Clamped returns the bound itself. An end between the
    // limits stays where it is, while an intact wing at 102 is cut to 90: with span 10, to 4.5.
    if (h == 5.0f)
        end = side * 0.05f * span;
    else if (p > 90.0f)
        end = side * h * span * 0.005f;
    float& condition = owner->condition;
    // A break at 90 percent costs about 5 and one at 5 percent the full 15. The loss stops at
    // condition 17, so condition 20 loses only 3.
    const float loss =
        FLIGHT::MinOf((105.0f - h) * 0.333f, FLIGHT::MinOf(15.0f, FLIGHT::MaxOf(condition - 17.0f, 0.0f)));
    condition = FLIGHT::MaxOf(condition - loss, 0.0f);
    UpdateDamageState();
}

bool PLN_WING::ApplyBlast(float damage, int kind, const VECTOR3* point) {
    if (owner == nullptr || owner->invulnerable || !(damage > 0.0f))
        return false;
    const float span = data->Float(AT::kSpan);
    const float side = IsLeft() ? -1.0f : 1.0f;
    const bool broken = OwnSectionBroken();
    // Just beyond the half span, so no child counts as cut off unless a real break replaces this
    // value.
    float cut = side * 0.51f * span;
    float p = 100.0f;
    if (broken) {
        p = FLIGHT::MinOf(std::nearbyint(BreakPercentage()), 100.0f);
        if (p < 95.0f)
            cut = owner->pendingSectionValues[IsLeft() ? 0 : 1];
    }
    const int t = static_cast<int>(FLIGHT::Draw() % 100u);
    PLN_ELEM* target = nullptr;
    // With no point, children are picked by their chances: for chances 20 and 30 a draw of 35
    // passes the first sum of 20 and takes the second child at 50. A draw of 80 takes none and
    // leaves the damage to the wing.
    if (p >= 90.0f && point == nullptr) {
        int sum = 0;
        for (int i = 0; i < childCount && sum <= 110; ++i) {
            PLN_ELEM* child = children[i];
            if (child == nullptr || !child->IsHitAt(nullptr))
                continue;
            const int chance = child->GetHitChance();
            sum += chance;
            if (chance > 0 && sum >= t) {
                target = child;
                break;
            }
        }
    } else {
        for (int i = 0; i < childCount; ++i) {
            PLN_ELEM* child = children[i];
            if (child == nullptr || !child->IsHitAt(point))
                continue;
            // A child is beyond the break only if its inner part is too: with the left cut at -3,
            // a child at -4 with extent 2 reaches in to -3.4 and is skipped.
            const float reach = 0.3f * child->extent.x;
            const bool beyond =
                broken && (IsLeft() ? child->position.x + reach < cut : child->position.x - reach > cut);
            if (!beyond) {
                target = child;
                break;
            }
        }
    }
    bool childHit = false;
    if (target != nullptr && target->ApplyHit(damage, kind, point)) {
        childHit = true;
        damage *= 0.5f;
    }
    // Called on its own line so that a child's hit cannot skip it in the || below. The wing gets
    // half the damage if a child took the hit, otherwise all of it.
    const bool selfHit = ApplyHit(damage, kind, point);
    return childHit || selfHit;
}

void PLN_WING::UpdateDamageState() {
    if (owner == nullptr) {
        PLN_ELEM::UpdateDamageState();
        return;
    }
    if ((owner->pendingSectionMask & OwnBit()) != 0) {
        const float h = BreakLimited(BreakPercentage());
        strength = FLIGHT::MinOf(strength, h);
        if (h < 50.0f)
            owner->stateFlags |= PLN_STATE::kAirframeBroken;
        // An end at 60 percent with a wing area of 20 leaves 6 of the 10 on this side. An end
        // below 50 percent has also marked the airframe broken.
        OwnArea() = FLIGHT::MinOf(OwnArea(), h * data->Float(PHYS_FIELD::kWingArea) * 0.005f);
        if (owner->enginesOnWings != 0)
            DestroyOutboardEngines();
    }
    PLN_ELEM::UpdateDamageState();
    // Runs after the outboard engines are destroyed so that it sums the strengths they have then.
    // Four engines count as lost when the sum is below 1.
    if (owner->enginesOnWings != 0 && (owner->stateFlags & kEnginesLost) == 0) {
        float sum = 0.0f;
        for (int i = 0; i < owner->engineCount && i < PLN_PHYS_FIELDS::kEngineSlots; ++i)
            if (owner->engines[i] != nullptr)
                sum += owner->engines[i]->GetStrength();
        if (sum < 0.25f * static_cast<float>(owner->engineCount))
            owner->stateFlags |= kEnginesLost;
    }
    // Tests both wings' bits, so a break on the other side also brings the effects up to date.
    if ((owner->pendingSectionMask & 0x3) != 0)
        owner->UpdateWingDamageEffects();
}

void PLN_WING::DestroyOutboardEngines() {
    // The engine slots of each side, in creation order.
    static constexpr int kNone = -1;
    int slots[2] = {kNone, kNone};
    switch (owner->engineCount) {
        case 4:
            slots[0] = IsLeft() ? 2 : 3, slots[1] = IsLeft() ? 0 : 1;
            break;
        case 3:
            slots[0] = IsLeft() ? 1 : 2;
            break;
        case 2:
            slots[0] = IsLeft() ? 0 : 1;
            break;
        default:
            break;
    }
    // The limit lies 0.4 inside the break, so an engine just inboard goes too: a left end at -3
    // takes an engine at -2.8.
    const float c = IsLeft() ? owner->pendingSectionValues[0] + 0.4f : owner->pendingSectionValues[1] - 0.4f;
    for (int slot : slots) {
        PLN_ELEM* engine = slot != kNone ? owner->engines[slot] : nullptr;
        if (engine != nullptr && (IsLeft() ? c > engine->position.x : c < engine->position.x))
            engine->Destroy();
    }
}

void PLN_WING::Update() {
    PLN_ELEM::Update();
    if (owner == nullptr)
        return;
    if (owner->flightState == 4)
        strength = 0.0f;
    else if (owner->flightState == 3)
        WearOnGround();
    else if (owner->flightState > 0)
        SinkShortOfWing();
}

void PLN_WING::WearOnGround() {
    const float bank = owner->attitude.bank;
    const bool lowerSide = IsLeft() ? bank < -0.01f : bank > 0.01f;
    const PLN_MOUNTING* mounting = owner->OwnerMounting();
    // Only the wing on the lower side wears, only with mounting contact and only on each fifth
    // step.
    if (!lowerSide || mounting == nullptr || mounting->contactCount == 0 || owner->stepCount % 5 != 0)
        return;
    strength = FLIGHT::MinOf(FLIGHT::MaxOf(strength - 1.0f, 0.0f), 90.0f);
    if (owner->condition > 35.0f)
        owner->condition -= 0.5f;
    // The section test keeps the wing from being broken off twice by wear.
    if (strength < 5.0f && owner->groundSpeed > 25.0f && !OwnSectionBroken()) {
        owner->pendingSectionMask = static_cast<std::uint16_t>(owner->pendingSectionMask | OwnBit());
        UpdateDamageState();
    }
}

void PLN_WING::SinkShortOfWing() {
    const float wingArea = data->Float(PHYS_FIELD::kWingArea);
    const float sum = owner->leftWingArea + owner->rightWingArea;
    if (!(sum < 0.8f * wingArea))
        return;
    // With 0.6 of the area left and no vertical speed, k is 0.3 + 0.25, held to 0.5. The realistic
    // model takes a quarter of that, 0.125 of the weight.
    float k = 0.9f - QuotientOrZero(sum, wingArea);
    const float vy = owner->groundVelocity.y;
    if (vy > -50.0f)
        k += (50.0f - vy) * 0.005f;
    k = Clamped(k, 0.01f, 0.5f);
    if (owner->realisticModel != 0)
        k *= 0.25f;
    // The world force (0, -k weight, 0) along the body axes.
    const float down = -k * owner->weight;
    const FLIGHT::ATTITUDE& a = owner->attitude;
    // The y part of each body axis is its share of the world vertical, so the downward pull is
    // right at any attitude.
    owner->force.x += down * a.right.y;
    owner->force.y += down * a.up.y;
    owner->force.z += down * a.forward.y;
    if (owner->condition > 35.0f)
        owner->condition -= 0.5f;
}
