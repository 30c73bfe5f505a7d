/*
 * Models a ship's hull as slices, layers and two sides of sections that displace water, flood
 * through holes and are pumped out. CheapStep carries the rates on with the last accelerations
 * until it reports that FullStep is due, which floods the sections and works out forces afresh.
 * SHIP_DAMAGE_RODO adds four damage boxes, one per quadrant of the same sections. A hit feeds both
 * the boxes and the holes, a timed tick repairs the boxes, and a box that reaches state 5
 * schedules the sinking.
 */
#include "units/ships/ship_damage.h"

#include <algorithm>
#include <cmath>

#include "base/small_utilities.h"
#include "core/base/debug_log.h"

namespace AI {

namespace SHIP_DAMAGE_LOCAL {

constexpr float kOpeningArea = 2.0f;
constexpr float kCapsizeOpeningArea = 0.5f;
// The addresses of these two serve as keys that tell the owner's tick event from its sinking
// event; the values are not read.
const char kTickToken = 0;
const char kSinkToken = 0;

float Distance(const VECTOR3& a, const VECTOR3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The signed difference keeps working when the 32-bit millisecond clock wraps, as long as the
// times are less than 2^31 ms apart: now = 5 and when = -10 give 15, so the time has passed.
bool Passed(std::uint32_t now, std::int32_t when) {
    return static_cast<std::int32_t>(now - static_cast<std::uint32_t>(when)) >= 0;
}

// The later of two clock times.
std::uint32_t Later(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(a - b) >= 0 ? a : b;
}

}  // namespace SHIP_DAMAGE_LOCAL

using namespace SHIP_DAMAGE_LOCAL;

SHIP_DAMAGE::SHIP_DAMAGE(const SHIP_SECTIONS_DESC& desc, std::uint32_t now)
    : desc_(desc), lastFloodTime_(now), lastRateTime_(now) {
    const int S = desc.Slices(), L = desc.Layers();
    const float length = desc.Length(), h = desc.Height(), draught = desc.Draught();
    const float top = desc.TopHalfWidth(), keel = desc.KeelHalfWidth(), mass = desc.Mass();
    // Half width of the hull at height z, linear from the keel at -draught to the top at h -
    // draught. Layer 0 fills the part under the waterline, and the other L - 1 layers share the
    // rest, so at least 2 layers are needed.
    const auto width = [&](float z) { return keel + (z + draught) / h * (top - keel); };
    const float t = (h - draught) / static_cast<float>(L - 1);
    for (int j = 0; j < S; ++j) {
        // Slice 0 lies at the positive y end: length 100 in 5 slices gives centres at 40, 20, 0,
        // -20 and -40.
        const float y = length * (0.5f - (static_cast<float>(j) + 0.5f) / static_cast<float>(S));
        for (int k = 0; k < L; ++k) {
            const float bottom = k == 0 ? -draught : static_cast<float>(k - 1) * t;
            const float roof = k == 0 ? 0.0f : static_cast<float>(k) * t;
            // The 2 * S bottom sections together displace exactly the ship's mass in water, so an
            // undamaged upright ship floats with layer 0 just submerged. Higher layers use the
            // trapezium between their lower and upper half widths.
            const float volume =
                k == 0 ? mass / (static_cast<float>(S) * kWaterDensity * 2.0f)
                       : t * (width(bottom) + width(roof)) * length * 0.5f / static_cast<float>(S);
            const float zc = (bottom + roof) * 0.5f;
            for (int side = 0; side < 2; ++side) {
                SHIP_DAMAGE_SECTION s;
                s.centre = VECTOR3{(side == 0 ? -0.5f : 0.5f) * width(zc), y, zc};
                s.volume = volume;
                s.halfHeight = (roof - bottom) * 0.5f;
                s.dryMass = mass / static_cast<float>(S * 2 * L);
                s.mass = s.dryMass;
                // Equals the place in sections_, as the loops push in this order. SectionHit
                // indexes by the same formula, and Capsize gets the layer back from it.
                s.index = j * 2 * L + k * 2 + side;
                // Uses the same numbering as the boxes in BoxHit, so box i and quadrant i cover
                // the same part of the hull.
                s.quadrant = side + (y < 0.0f ? 2 : 0);
                if (k >= desc.WatertightLayers() + 1)
                    s.openings.push_back(SHIP_HOLE{VECTOR3{(side == 0 ? -1.0f : 1.0f) * width(bottom), y, zc},
                                                   kOpeningArea, 0, 0});
                sections_.push_back(std::move(s));
            }
        }
    }
}

// World height of a point given in ship coordinates, from the z parts of the three axes. The sea
// surface is at 0, so a negative result lies under water.
float SHIP_DAMAGE::HeightOf(const VECTOR3& p) const {
    return height + p.x * right.z + p.y * forward.z + p.z * up.z;
}

void SHIP_DAMAGE::Flood(SHIP_DAMAGE_SECTION& s, std::uint32_t now) {
    const float b = HeightOf(s.centre);
    if (b >= s.halfHeight)
        s.displaced = 0.0f;
    else if (b <= -s.halfHeight)
        s.displaced = s.volume;
    else
        s.displaced = (1.0f - b / s.halfHeight) * s.volume * 0.5f;
    if (s.watertight) {
        const float buoyancy = s.displaced * kGravity * kWaterDensity;
        for (const std::vector<SHIP_HOLE>* list : {&s.smallHoles, &s.largeHoles, &s.openings})
            for (const SHIP_HOLE& hole : *list) {
                const float x = HeightOf(hole.position);
                if (x < 0.0f) {
                    // A hole made since the last flooding lets water in from its creation, not for
                    // the whole interval.
                    const std::uint32_t start =
                        Later(lastFloodTime_, static_cast<std::uint32_t>(hole.created));
                    // Outflow speed sqrt(2 * g * depth) times seconds times area; x is negative
                    // here, hence the minus sign under the root.
                    s.water += std::sqrt(-2.0f * kGravity * x) *
                               static_cast<float>(static_cast<std::int32_t>(now - start)) * 0.001f *
                               hole.area;
                }
            }
        if (s.water > 0.01f) {
            s.water -= static_cast<float>(static_cast<std::int32_t>(now - lastFloodTime_)) *
                       desc_.PumpRate() * 0.001f;
            if (s.water < 0.0f)
                s.water = 0.0f;
            else if (s.water > s.displaced)
                s.water = s.displaced;  // no links: the water only fills what lies under the sea
        }
        s.mass = s.water > 0.01f ? s.dryMass + s.water * kWaterDensity : s.dryMass;
        s.force = buoyancy - s.mass * kGravity;
    } else {
        // Water inside equals water displaced, so its weight cancels the buoyancy and the dry
        // weight alone is left pulling down.
        s.water = s.displaced;
        s.mass = s.displaced * kWaterDensity + s.dryMass;
        s.force = -s.dryMass * kGravity;
    }
    if (!s.smallHoles.empty()) {
        if (Passed(now, s.smallHoles.front().closes)) {
            s.smallHoles.erase(s.smallHoles.begin());
            --holeCount;
        }
        if (!s.smallHoles.empty())
            s.smallHoles.front().closes =
                static_cast<std::int32_t>(now + static_cast<std::uint32_t>(desc_.SmallHoleRepairMs()));
    }
    // Holes are appended as they are made, so the oldest stands in front. At most one large hole
    // closes per call.
    if (!s.largeHoles.empty() && Passed(now, s.largeHoles.front().closes)) {
        s.largeHoles.erase(s.largeHoles.begin());
        --holeCount;
    }
}

// Runs once, guarded by capsized in FullStep. Bottom sections stay watertight but get an opening
// at their centre and fill gradually; all higher ones lose their buoyancy at once. These openings
// are not counted in holeCount.
void SHIP_DAMAGE::Capsize(std::uint32_t now) {
    capsized = true;
    for (SHIP_DAMAGE_SECTION& s : sections_) {
        if ((s.index / 2) % desc_.Layers() == 0)
            s.openings.push_back(SHIP_HOLE{s.centre, kCapsizeOpeningArea, static_cast<std::int32_t>(now), 0});
        else
            s.watertight = false;
    }
}

void SHIP_DAMAGE::FullStep(std::uint32_t now) {
    // Comes before the flooding so that the lost buoyancy counts in this step's forces. The new
    // openings let in water from the next full step on, as they are created at now.
    if (!capsized && up.z < desc_.CapsizeLimit())
        Capsize(now);
    totalMass = 0.0f, netForce = 0.0f;
    VECTOR3 cm{0, 0, 0};
    for (SHIP_DAMAGE_SECTION& s : sections_) {
        Flood(s, now);
        totalMass += s.mass;
        cm.x += s.mass * s.centre.x, cm.y += s.mass * s.centre.y, cm.z += s.mass * s.centre.z;
        netForce += s.force;
    }
    if (totalMass > 0.0f)
        cm = VECTOR3{cm.x / totalMass, cm.y / totalMass, cm.z / totalMass};
    // One sum of mass times squared distance from the centre of mass serves both roll and pitch.
    // It needs cm, so the sections are gone through a second time.
    float inertia = 0.0f, rollTorque = 0.0f, pitchTorque = 0.0f;
    for (const SHIP_DAMAGE_SECTION& s : sections_) {
        const VECTOR3 d{s.centre.x - cm.x, s.centre.y - cm.y, s.centre.z - cm.z};
        inertia += s.mass * (d.x * d.x + d.y * d.y + d.z * d.z);
        rollTorque += d.z * s.force * right.z - d.x * s.force * up.z;
        pitchTorque += d.y * s.force * up.z - d.z * s.force * forward.z;
    }
    rollAcceleration = inertia > 0.0f ? rollTorque / inertia : 0.0f;
    pitchAcceleration = inertia > 0.0f ? pitchTorque / inertia : 0.0f;
    verticalAcceleration = totalMass > 0.0f ? netForce / totalMass : 0.0f;
    // The rates are counted from the last step of either kind, while Flood uses lastFloodTime_,
    // which CheapStep leaves alone, so its water covers the whole time since the last full step.
    const float dt = static_cast<float>(static_cast<std::int32_t>(now - lastRateTime_)) * 0.001f;
    // The damping factors apply per step, not per second, so the frequency of steps affects how
    // fast a motion dies away.
    rollRate = (rollAcceleration * dt + rollRate) * 0.997f;
    pitchRate = (pitchAcceleration * dt + pitchRate) * 0.995f;
    verticalSpeed = (verticalAcceleration * dt + verticalSpeed) * 0.96f;
    lastRateTime_ = lastFloodTime_ = now;
    // The stronger the motion, the sooner the next full step: a = 0.003 allows about 100 ms and v
    // = 0.01 about 300, and the smaller counts. The lower bounds limit the wait of a ship at rest
    // to about 10 seconds.
    const float a = std::max(
        std::fabs(verticalAcceleration) * 0.1f + std::fabs(rollAcceleration) + std::fabs(pitchAcceleration),
        0.00003f);
    const float v =
        std::max((std::fabs(rollRate) + std::fabs(verticalSpeed)) * 0.5f + std::fabs(pitchRate), 0.0003f);
    // A rate that is not finite takes the next full step at once.
    const float wait = std::min(0.29999998f / a, 3.0000002f / v);
    nextFullStep_ = now + (std::isfinite(wait) ? static_cast<std::uint32_t>(std::min(wait, 1e6f)) : 0u);
    firstStep_ = false;
}

// True means that a full step is due and nothing was changed; the caller then has to run FullStep.
// The first step is a full one because there are no accelerations yet.
bool SHIP_DAMAGE::CheapStep(std::uint32_t now) {
    if (firstStep_ || static_cast<std::int32_t>(nextFullStep_ - now) < 0)
        return true;
    const float dt = static_cast<float>(static_cast<std::int32_t>(now - lastRateTime_)) * 0.001f;
    rollRate = (dt * rollAcceleration + rollRate) * 0.995f;
    pitchRate = (dt * pitchAcceleration + pitchRate) * 0.99f;
    verticalSpeed = (dt * verticalAcceleration + verticalSpeed) * 0.97f;
    lastRateTime_ = now;
    return false;
}

int SHIP_DAMAGE::SectionHit(const VECTOR3& point, float power, int penetrating, float* holeArea,
                            std::uint32_t now) {
    if (power < desc_.MinHitPower())
        return 0;
    const int S = desc_.Slices(), L = desc_.Layers();
    // The inverse of the slice centres in the constructor: with 5 slices on a length of 100, y =
    // 20 gives floor(2.5 - 1) = 1. Points beyond the ends go to the end slices, and the clamp
    // before the cast keeps huge values within int.
    const float slices =
        std::floor(static_cast<float>(S) * 0.5f - static_cast<float>(S) * point.y / desc_.Length());
    const int slice =
        std::clamp(std::isfinite(slices) ? static_cast<int>(std::clamp(slices, -1.0f, 1e6f)) : 0, 0, S - 1);
    int layer = 0;
    if (point.z > 0.0f) {
        const float up = std::floor(point.z * static_cast<float>(L - 1) / (desc_.Height() - desc_.Draught()));
        // Already doubled for the two sides. With L = 4 and 9 above the waterline, z = 4 gives
        // floor(1.33) = 1 and so 4, the third layer, which spans 3 to 6.
        layer = std::min(static_cast<int>(std::min(up, 1e6f)) * 2 + 2, 2 * L - 2);
    }
    const int side = point.x > 0.0f ? 1 : 0;
    SHIP_DAMAGE_SECTION& s = sections_[static_cast<std::size_t>(slice * 2 * L + layer + side)];
    if (penetrating != 0) {
        // The area decides the list: above 1 the hole is large and gets its own closing time,
        // otherwise it joins the small ones.
        const float area = power / desc_.HoleDivisor();
        if (holeArea != nullptr)
            *holeArea = area;
        ++holeCount;
        VECTOR3 at = point;
        const float d = Distance(point, s.centre);
        if (d > s.halfHeight) {
            const float k = (d - s.halfHeight) / d;
            at = VECTOR3{s.centre.x + (point.x - s.centre.x) * k, s.centre.y + (point.y - s.centre.y) * k,
                         s.centre.z + (point.z - s.centre.z) * k};
        }
        SHIP_HOLE hole{at, area, static_cast<std::int32_t>(now), 0};
        if (area > 1.0f) {
            hole.closes =
                static_cast<std::int32_t>(now + static_cast<std::uint32_t>(desc_.LargeHoleCloseMs()));
            s.largeHoles.push_back(hole);
        } else {
            if (s.smallHoles.empty())
                hole.closes =
                    static_cast<std::int32_t>(now + static_cast<std::uint32_t>(desc_.SmallHoleRepairMs()));
            s.smallHoles.push_back(hole);
        }
    }
    return penetrating;
}

// ---- the boxes ----

SHIP_DAMAGE_RODO::SHIP_DAMAGE_RODO(const SHIP_BOX_PARAMS& params, const SHIP_SECTIONS_DESC& desc,
                                   std::uint32_t now)
    : SHIP_DAMAGE(desc, now), params_(params), nextTick_(now + kBoxTickMs) {
    // The callback counts on from the previous due time rather than from the clock, so late calls
    // do not shift the rhythm of the ticks.
    GAME::TIME_EVENTS::Add(this, &kTickToken, 0, nextTick_, [this](int) {
        BoxTick();
        nextTick_ += kBoxTickMs;
        return nextTick_;
    });
}

SHIP_DAMAGE_RODO::~SHIP_DAMAGE_RODO() {
    // The events capture this object, so they must not outlive it.
    GAME::TIME_EVENTS::RemoveAllOf(this);
}

// Gives the index of the first limit above the percentage, or 5 when none is. If the limits were
// 20, 40, 60, 80 and 100, 45 percent would be state 2.
int SHIP_DAMAGE_RODO::StateOf(std::int32_t percent) const {
    for (int i = 0; i < 5; ++i)
        if (percent < params_.Limit(i))
            return i;
    return 5;
}

int SHIP_DAMAGE_RODO::Hit(const VECTOR3& point, float power, int penetrating, float* holeArea,
                          std::uint32_t now) {
    // Must be set before BoxHit, since a box that reaches state 5 there schedules the sinking for
    // this time. The box takes its damage even when SectionHit finds the power too low for a hole.
    sinkingDue_ = now + kSinkingMs;
    BoxHit(point, power);
    return SectionHit(point, power, penetrating, holeArea, now);
}

void SHIP_DAMAGE_RODO::BoxHit(const VECTOR3& point, float power) {
    const int i = (point.x > 0.0f ? 1 : 0) + (point.y < 0.0f ? 2 : 0);
    BOX& box = boxes_[i];
    box.previousState = box.state;
    if (box.destroyed || !std::isfinite(power))
        return;
    // Clamped before the cast and held in 64 bits, so that neither the cast nor the subtraction
    // can overflow.
    std::int64_t p = static_cast<std::int64_t>(std::clamp(power, -2e9f, 2e9f)) - params_.Threshold();
    if (p < 1)
        return;
    // ScaleChance is a percentage: that share of hits is multiplied by a random factor between
    // ScaleLow and ScaleHigh.
    if (static_cast<std::int32_t>(GAME::TABLE_RANDOM::Next() % 100u) < params_.ScaleChance()) {
        const float r = static_cast<float>(GAME::TABLE_RANDOM::Next() & 0x7FFFFFFFu) / 2147483648.0f;
        const float scaled =
            (params_.ScaleLow() + (params_.ScaleHigh() - params_.ScaleLow()) * r) * static_cast<float>(p);
        if (std::isfinite(scaled))
            p = static_cast<std::int64_t>(std::clamp(scaled, -2e9f, 2e9f));
    }
    const std::int64_t strength = params_.Strength();
    const std::int64_t total = std::min<std::int64_t>(box.total + p, strength * 100);
    box.total = static_cast<std::int32_t>(total);
    if (total >= strength)
        box.destroyed = true;
    // Multiplied before dividing, as whole numbers would otherwise lose the fraction: 100 of a
    // strength of 400 gives 25.
    box.percent = static_cast<std::int32_t>(total * 100 / strength);
    box.state = StateOf(box.percent);
    if (box.state != box.previousState)
        StateChange(i, &point);
}

// Repairs damaged boxes bit by bit. A destroyed box stays destroyed, and after the ship is lost
// nothing is repaired. The null point tells StateChange that the change came from repair, not from
// a hit.
void SHIP_DAMAGE_RODO::BoxTick() {
    if (sunk)
        return;
    for (int i = 0; i < 4; ++i) {
        BOX& box = boxes_[i];
        if (box.total == 0 || box.destroyed)
            continue;
        box.previousState = box.state;
        box.total = std::max(0, box.total - params_.RepairPerTick());
        box.percent =
            static_cast<std::int32_t>(static_cast<std::int64_t>(box.total) * 100 / params_.Strength());
        box.state = StateOf(box.percent);
        if (box.state != box.previousState)
            StateChange(i, nullptr);
    }
}

void SHIP_DAMAGE_RODO::OpenQuadrant(int quadrant, bool underwaterOnly) {
    // With underwaterOnly this is the bottom layer, the one whose centres lie below the upright
    // waterline.
    for (SHIP_DAMAGE_SECTION& s : Sections())
        if (s.quadrant == quadrant && (!underwaterOnly || s.centre.z < 0.0f))
            OpenToSea(s);
}

void SHIP_DAMAGE_RODO::StateChange(int i, const VECTOR3* point) {
    BOX& box = boxes_[i];
    // The old state is reported with 0 before the new one is reported with 1 at the end, so the
    // two calls frame the change.
    OnBoxState(box.previousState, i, 0, VECTOR3{0, 0, 0});
    const auto anyAbove3 = [this] {
        for (const BOX& b : boxes_)
            if (b.state > 3)
                return true;
        return false;
    };
    switch (box.state) {
        case 0:
        case 1:
        case 2:
        case 3:
            // Looks at all boxes, as another one may still be in state 4 or 5 when this one has
            // dropped.
            burning = anyAbove3();
            if (point != nullptr)
                box.point = *point;
            // Repair back to state 3 undoes what state 4 did: the quadrant's bottom sections
            // become watertight again and lose their water. A hit that brings the box to state 3
            // seals nothing.
            if (box.state == 3 && point == nullptr)
                for (SHIP_DAMAGE_SECTION& s : Sections())
                    if (s.quadrant == i && s.centre.z < 0.0f)
                        s.watertight = true, s.water = 0.0f;
            break;
        case 4:
            burning = true;
            if (point != nullptr)
                box.point = *point;
            OpenQuadrant(i, true);
            break;
        case 5:
            if (point != nullptr)
                box.point = *point;
            // A second box in state 5 must not schedule the sinking again.
            if (!sunk) {
                DebugLogPrintf(nullptr, "Ship is damaged\n");
                sunk = true, burning = true;
                OpenQuadrant(i, false);
                sinkingPending = true;
                // Keeps the scheduled time for SinkIfDue, since later hits still move sinkingDue_.
                sinkingEventDue_ = sinkingDue_;
                GAME::TIME_EVENTS::Add(this, &kSinkToken, 0, sinkingDue_, [this](int) {
                    SinkingEvent();
                    GAME::TIME_EVENTS::Remove(this, &kSinkToken, 0);
                    return sinkingDue_;
                });
            }
            break;
        default:
            DebugLogPrintf(nullptr, "Unknown box %i state %i (Prev=%i)", i, box.state, box.previousState);
            break;
    }
    OnBoxState(box.state, i, 1, box.point);
}

// Carries out a due sinking without waiting for the timed event, which is removed first.
void SHIP_DAMAGE_RODO::SinkIfDue(std::uint32_t now) {
    if (!sinkingPending || static_cast<std::int32_t>(now - sinkingEventDue_) < 0)
        return;
    GAME::TIME_EVENTS::Remove(this, &kSinkToken, 0);
    SinkingEvent();
}

// Forces box 0 to its destroyed state, so the sinking takes the same path as one caused by hits.
// sinkingDue_ is set first because StateChange reads it. A ship already waiting to sink goes down
// at once, and one that has finished sinking is left alone.
void SHIP_DAMAGE_RODO::SinkNow(std::uint32_t now) {
    if (!sunk) {
        BOX& box = boxes_[0];
        box.previousState = box.state;
        box.total = params_.Strength(), box.percent = 100, box.state = 5, box.destroyed = true;
        sinkingDue_ = now;
        StateChange(0, nullptr);
    }
    if (!sinkingPending)
        return;
    GAME::TIME_EVENTS::Remove(this, &kSinkToken, 0);
    SinkingEvent();
}

void SHIP_DAMAGE_RODO::SinkingEvent() {
    if (!sinkingPending)
        return;
    // Cleared before the rest, so that the timed event, SinkIfDue and SinkNow together lead to a
    // single OnSunk.
    sinkingPending = false;
    for (SHIP_DAMAGE_SECTION& s : Sections()) OpenToSea(s);
    OnSunk();
}

}  // namespace AI
