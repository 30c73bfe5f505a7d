// A plane's effect sources in step with its state: a fire or smoke trail
// for each damage bit of the flight model's state word (with the player's
// notice when one starts), and the dust, light dust and spray that the
// propeller wash and the wheels throw up near the ground. Ground effects
// are only hidden and shown again; the slots release them when cleared.

#include <algorithm>
#include <cmath>

#include "base/interfaces.h"
#include "flight/data/phys_data.h"
#include "flight/elements/effect_sources.h"
#include "flight/ground/mounting_element.h"
#include "planes/core/plane.h"
#include "planes/core/plane_scene.h"
#include "planes/core/plane_state_host.h"
#include "planes/core/plane_world.h"
#include "planes/damage/plane_parts.h"
#include "scene/objects/scene_object.h"
#include "world/objects/smoke_sources.h"

namespace PLANES {

// Leaves the slot empty, with a null source and state 0; an already empty slot is fine. In the
// other methods state 1 marks an effect in use and -1 a ground effect hidden for later. The source
// leaves the scene before its release, as the pointer must not be used afterwards.
void PLANE_EFFECT_SLOTS::Drop(int slot) {
    if (SMOKE_INTERFACE* source = sources[slot]) {
        source->RemoveFromScene();
        source->Release();
    }
    sources[slot] = nullptr;
    states[slot] = 0;
}

void PLANE_EFFECT_SLOTS::Clear() {
    for (int slot = 0; slot < kCount; ++slot) Drop(slot);
}

// The debris object is made at the first hit, from the model given then; while it exists, later
// hits are added to it and their model is ignored. Without smoke sources the hit is dropped.
// UpdateEffects puts the object into the scene.
void DEBRIS_OWNER::AddHit(OBJECT* model, int type, const VECTOR3& point, OBJECT* by) {
    if (object == nullptr && GAME::IsInstalled<SMOKE_SOURCES>())
        object = GAME::Use<SMOKE_SOURCES>().MakeDebris(model);
    if (object != nullptr)
        object->AddHit(type, point, by);
}

void DEBRIS_OWNER::Clear() {
    if (object != nullptr)
        object->Release();
    object = nullptr;
    // Reset together with the object, otherwise UpdateEffects would never add the next debris
    // object to the scene.
    inScene = false;
}

namespace {

constexpr int kFuselageCountField = 322;  // uint8
constexpr int kEngineSpanField = 336;     // float: the side engines' (and booms') lateral place
constexpr int kThreePointMounting = 12;
// The mounting record's values: stand pitch, main half track, third lever.
constexpr int kStandPitch = 9, kMainHalfTrack = 10, kThirdLever = 12;
constexpr int kTrailNoticeMs = 5000;
constexpr int kCentreFireNotice = 222;
constexpr float kBoomTolerance = 0.05f;
constexpr float kThreeDegrees = 0.05235988f;
constexpr float kMinusTenDegrees = -0.17453292f;
constexpr float kEightyFiveDegrees = 1.4835298f;
// 25 degrees in radians.
constexpr float kWashSpread = 0.43633232f;
constexpr float kGroundEffectHeight = 33.0f;
constexpr int kDust = 3, kLightDust = 4, kSpray = 5;
constexpr int kGroundFirst = PLANE_EFFECT_SLOTS::kTrails;
constexpr std::uint16_t kOnDeckFlag = GROUND_FLAG::kOnPlatform;
constexpr int kGroundSlots = PLANE_EFFECT_SLOTS::kCount - kGroundFirst;

struct TRAIL {
    std::uint32_t bit;
    int kind;
    int notice;
    int boomSide;  // -1 left, 1 right: a boom's fire is a centre fire; 0 none
};

// In slot order 0 .. 7.
constexpr TRAIL kTrails[] = {
    {FLIGHT::kLeftFire1, 1, 220, -1},   {FLIGHT::kLeftFire2, 1, 220, 0},  {FLIGHT::kFuselageFire, 1, 222, 0},
    {FLIGHT::kRightFire1, 1, 221, 1},   {FLIGHT::kRightFire2, 1, 221, 0}, {FLIGHT::kLeftLeak, 2, 217, 0},
    {FLIGHT::kFuselageLeak, 2, 219, 0}, {FLIGHT::kRightLeak, 2, 218, 0},
};

// The ground effects wanted this frame: slot 8 + 3 (kind - 3) + place
// (0 K, 1 N, 2 Q).
struct GROUND_WISH {
    // A point means something only where its wanted flag is set.
    bool wanted[kGroundSlots] = {};
    VECTOR3 point[kGroundSlots] = {};
    void Want(int kind, int place, const VECTOR3& at) {
        // Spray (5) at place 2 gives 3 * 2 + 2 = 8, the last of the nine ground slots.
        const int slot = 3 * (kind - kDust) + place;
        wanted[slot] = true;
        point[slot] = at;
    }
};

SMOKE_SOURCES* Sources() {
    return GAME::IsInstalled<SMOKE_SOURCES>() ? &GAME::Use<SMOKE_SOURCES>() : nullptr;
}

VECTOR3 Horizontal(const VECTOR3& v) {
    return VECTOR3{v.x, v.y, 0.0f};
}

VECTOR3 Add(const VECTOR3& a, const VECTOR3& b, float k) {
    return VECTOR3{a.x + b.x * k, a.y + b.y * k, a.z + b.z * k};
}

VECTOR3 Row(const OBJECT& model, int row) {
    const MATRIX4& m = model.localMatrix;
    return VECTOR3{m.m[row][0], m.m[row][1], m.m[row][2]};
}

bool IsWater(int surface) {
    return surface == 1 || surface == 6;
}

}  // namespace

void PLANE::UpdateEffects() {
    // This guard also covers UpdateDamageTrails and ApplyGroundEffects, which use the host without
    // asking whether it is installed.
    if (!GAME::IsInstalled<PLANE_STATE_HOST>())
        return;
    DEBRIS_OWNER& debris = checks_.debris;
    if (debris.object != nullptr && !debris.inScene) {
        debris.object->AddToScene();
        debris.inScene = true;
    }
    UpdateDamageTrails();
    if (GAME::IsInstalled<PLANE_SCENE>() && GAME::Use<PLANE_SCENE>().PlaneDetail() >= 3)
        UpdateGroundEffects();
}

// Works on changes only: a bit that differs from previousFlags starts or ends its trail.
// previousFlags must therefore still hold the earlier flags when this runs; if it were brought up
// to date first, no trail would start or stop.
void PLANE::UpdateDamageTrails() {
    PLANE_STATE_HOST& host = GAME::Use<PLANE_STATE_HOST>();
    SMOKE_SOURCES* sources = Sources();
    PLANE_EFFECT_SLOTS& slots = checks_.effects;
    const bool inside = host.InsideView(*this);
    const bool twinBoom = data != nullptr && data->Uint8(kFuselageCountField) >= 2;
    const float boom = data != nullptr ? data->Float(kEngineSpanField) : 0.0f;
    for (int slot = 0; slot < PLANE_EFFECT_SLOTS::kTrails; ++slot) {
        const TRAIL& trail = kTrails[slot];
        if (((stateFlags ^ checks_.previousFlags) & trail.bit) == 0)
            continue;
        // Done for both directions of change, so a new trail never overwrites a source that is
        // still held.
        slots.Drop(slot);
        if ((stateFlags & trail.bit) == 0 || sources == nullptr)
            continue;
        const VECTOR3& p = effectPositions[FLIGHT::EffectIndex(trail.bit)];
        // The second and third coordinates trade places between the effect positions and the
        // model's points. x stays the lateral one, which the boom test below relies on.
        const VECTOR3 point{p.x, p.z, p.y};
        SMOKE_INTERFACE* source = sources->AddSmoke(Model(), trail.kind, point);
        if (source == nullptr)
            continue;
        source->AddToScene();
        // SetVisible takes 1 to hide and 0 to show, as ApplyGroundEffects also uses it. Seen from
        // inside, the trail exists but is not drawn.
        if (inside)
            source->SetVisible(1);
        slots.sources[slot] = source;
        slots.states[slot] = 1;
        if (host.IsPlayerPlane(*this)) {
            // On a twin-boom plane a fire sitting at the boom counts as a centre fire. With boom
            // at 2.5, a left fire at x = -2.48 is 0.02 off, within the tolerance, so notice 222
            // replaces 220.
            const bool boomFire =
                twinBoom && trail.boomSide != 0 &&
                std::fabs(point.x - static_cast<float>(trail.boomSide) * boom) <= kBoomTolerance;
            host.SetFlightNotice(boomFire ? kCentreFireNotice : trail.notice, kTrailNoticeMs);
        }
    }
}

void PLANE::UpdateGroundEffects() {
    OBJECT* model = Model();
    if (model == nullptr)
        return;
    PLANE_WORLD& world = PlaneWorld();
    const VECTOR3 forward = Row(*model, 1), side = Row(*model, 0);
    // The flattened vectors are not brought back to unit length, so offsets along them shrink as
    // the plane pitches or banks.
    const VECTOR3 F = Horizontal(forward), S = Horizontal(side);
    const VECTOR3 B = GetPosition();
    // Can be true only in flight states 0 and 3; in states 1 and 2 it is false whatever the ground
    // flags say.
    const bool hard = (flightState == 0 || flightState == 3) &&
                      (groundFlags & (GROUND_FLAG::kPlacedOnDeck | kOnDeckFlag)) != 0;
    const bool water = IsWater(surfaceType_);
    // Surface type 0 is neither land nor water.
    const bool land = !water && surfaceType_ != 0;
    const PLN_MOUNTING* mounting = Mounting();
    const bool noseLeg = mounting != nullptr && mounting->type == kThreePointMounting;
    const float track = mounting != nullptr ? mounting->recordValues[kMainHalfTrack] : 0.0f;
    const float thirdLeg = mounting != nullptr ? mounting->recordValues[kThirdLever] : 0.0f;
    const float groundAngle = mounting != nullptr ? mounting->recordValues[kStandPitch] : 0.0f;
    const float pitch = attitude.pitchAngle;
    float e = data != nullptr ? data->Float(kEngineSpanField) : 0.0f;
    // Four engines share one effect a side, placed half as far out again as the field says: 4
    // becomes 6.
    if (engineCount == 4)
        e *= 1.5f;
    // Indices beyond the engine count give no power and count as not running.
    const auto power = [this](int index) { return index < engineCount ? GetEnginePowerAt(index) : 0.0f; };
    const auto running = [this](int index) { return index < engineCount && IsEngineRunningAt(index); };
    GROUND_WISH wish;
    if (flightState == 0) {
        const float ground = groundZ_ - 0.1f;
        const VECTOR3 base{B.x, B.y, ground};
        // Above this speed the wheels raise the dust; at or below it the propeller wash does,
        // according to engine power.
        if (groundSpeed > 10.0f) {
            const int kind = hard ? kLightDust : kDust;
            // The main wheels' place along the plane. For class 2 it is 2 * 0.2 - 0.5 = -0.1 with
            // a nose leg and 2 * -0.1 - 0.5 = -0.7 without.
            const float d = static_cast<float>(planeClass) * (noseLeg ? 0.2f : -0.1f) - 0.5f;
            const VECTOR3 p0 = Add(base, F, d);
            wish.Want(kind, 0, Add(p0, S, track));
            wish.Want(kind, 2, Add(p0, S, -track));
            // The third wheel raises dust only while it is near the ground: a nose wheel until the
            // pitch is three degrees above the standing angle, a tail wheel until it is three
            // degrees below. Standing at 0.2, a tail wheel stops at about 0.148.
            if (noseLeg && pitch < groundAngle + kThreeDegrees)
                wish.Want(kind, 1, Add(base, F, 0.2f * thirdLeg));
            else if (!noseLeg && pitch > groundAngle - kThreeDegrees)
                wish.Want(kind, 1, Add(base, F, -0.5f * thirdLeg));
        } else {
            // The wash meets the ground further back the higher the plane stands: a height of 3
            // gives 6, or 13.2 for engine kind 2.
            const float reach = 2.0f * heightAbove_ * (engineKind == 2 ? 2.2f : 1.0f);
            const VECTOR3 behind = Add(base, F, -reach);
            // Power up to 0.1 raises nothing, below 0.5 light dust, and from 0.5 full dust unless
            // the plane is on a deck.
            const auto wash = [&](float p, int place, const VECTOR3& at) {
                if (p > 0.1f)
                    wish.Want(hard || p < 0.5f ? kLightDust : kDust, place, at);
            };
            if (engineCount == 1 || engineCount == 3)
                wash(power(0), 1, behind);
            if (engineCount == 2) {
                wash(power(0), 0, Add(behind, S, -e));
                wash(power(1), 2, Add(behind, S, e));
            } else if (engineCount == 4) {
                // Engines 0 and 2 are on the left, 1 and 3 on the right. Each side uses its
                // average, so 0.8 and 0 make 0.4, which is light dust.
                wash(0.5f * (power(0) + power(2)), 0, Add(behind, S, -e));
                wash(0.5f * (power(1) + power(3)), 2, Add(behind, S, e));
            } else if (engineCount == 3) {
                wash(power(1), 0, Add(behind, S, -e));
                wash(power(2), 2, Add(behind, S, e));
            }
        }
    } else if ((flightState == 1 || flightState == 2) && heightAbove_ < kGroundEffectHeight &&
               pitch > kMinusTenDegrees && std::fabs(side.z) < 0.5f) {
        // In the air the wash counts only when low, not diving steeply and banked less than 30
        // degrees. The height is kept at 0.1 or more so that the distance below stays positive.
        const float g = std::max(heightAbove_, 0.1f);
        bool near = true;
        VECTOR3 P = B;
        if (pitch < kEightyFiveDegrees) {
            // The wash slants down behind the plane by up to 25 degrees plus the pitch, and
            // flatter with speed. At speed 100 and level, f is 0.9 and the slant 22.5 degrees;
            // from height 10 it meets the ground about 26 back. The floor on s keeps the division
            // away from zero and negative values.
            const float f = std::max(1.0f - 0.001f * groundSpeed, 0.1f);
            const float s = std::max(std::sin(f * kWashSpread + pitch), 0.1f);
            const float D = g / s;
            near = D < 100.0f;
            P = Add(B, forward, -D);
            // The terrain is asked at the point itself, as it can differ from the ground under the
            // plane. The effect is sunk by 2% of the distance.
            P.z = world.GroundHeight(P.x, P.y) - 0.02f * D;
        } else {
            // Climbing almost straight up, the wash falls directly beneath the plane and no
            // distance is worked out.
            P.z = groundZ_;
        }
        const int kind = hard ? kLightDust : land ? kDust : water ? kSpray : 0;
        if (near && kind != 0) {
            if ((engineCount == 1 || engineCount == 3) && running(0))
                wish.Want(kind, 1, P);
            if (engineCount == 2) {
                if (running(0))
                    wish.Want(kind, 0, Add(P, S, -e));
                if (running(1))
                    wish.Want(kind, 2, Add(P, S, e));
            } else if (engineCount == 4) {
                // One running engine is enough for its side here; power plays no part, unlike in
                // the wash on the ground.
                if (running(0) || running(2))
                    wish.Want(kind, 0, Add(P, S, -e));
                if (running(1) || running(3))
                    wish.Want(kind, 2, Add(P, S, e));
            } else if (engineCount == 3) {
                if (running(1))
                    wish.Want(kind, 0, Add(P, S, -e));
                if (running(2))
                    wish.Want(kind, 2, Add(P, S, e));
            }
        }
    } else if (flightState == 3 && heightAbove_ < kGroundEffectHeight) {
        const float ground = groundZ_ - 0.05f;
        const VECTOR3 base{B.x, B.y, ground};
        int kind = 0;
        // On a deck there is dust only once the plane has slowed below 5; on land it is the other
        // way round, with full dust from 5 up and light dust below.
        if (hard)
            kind = groundSpeed < 5.0f ? kDust : 0;
        else if (land)
            kind = groundSpeed >= 5.0f ? kDust : kLightDust;
        else if (water)
            kind = kSpray;
        if (kind != 0) {
            // N stands at the plane's own place, between K and Q.
            wish.Want(kind, 0, Add(base, S, -0.5f));
            wish.Want(kind, 1, base);
            wish.Want(kind, 2, Add(base, S, 0.5f));
        }
    }
    // Reached from every branch, and also when no branch applied: an empty wish is what hides the
    // effects shown before.
    ApplyGroundEffects(wish.wanted, wish.point);
}

// A wanted effect without a source is made (pointed back along the plane,
// slightly up), a hidden one shown again, then placed; an unwanted shown one
// is hidden. Hidden ones stay for later.
void PLANE::ApplyGroundEffects(const bool* wanted, const VECTOR3* points) {
    PLANE_EFFECT_SLOTS& slots = checks_.effects;
    const bool inside = GAME::Use<PLANE_STATE_HOST>().InsideView(*this);
    SMOKE_SOURCES* sources = Sources();
    for (int i = 0; i < kGroundSlots; ++i) {
        const int slot = kGroundFirst + i;
        // A reference to the slot's pointer, so a source made below is stored in the slot at once.
        SMOKE_INTERFACE*& source = slots.sources[slot];
        if (!wanted[i]) {
            if (source != nullptr && slots.states[slot] == 1) {
                slots.states[slot] = -1;
                source->SetVisible(1);
            }
            continue;
        }
        if (source == nullptr) {
            if (sources == nullptr)
                continue;
            // Made without a model because the points are world positions, while the damage trails
            // use points on the model. Index 7 gives 3 + 7 / 3 = 5, spray. If no source comes back
            // the slot stays empty and is tried again the next time it is wanted.
            source = sources->AddSmoke(nullptr, kDust + i / 3, points[i]);
            if (source == nullptr)
                continue;
            // Set only at creation; an effect shown again keeps its first direction.
            source->SetDirection(EmissionDirection());
            source->AddToScene();
            slots.states[slot] = 1;
            if (inside)
                source->SetVisible(1);
        } else if (slots.states[slot] == -1) {
            slots.states[slot] = 1;
            // State 1 means wanted, not necessarily drawn: in the inside view the source stays
            // hidden.
            if (!inside)
                source->SetVisible(0);
        }
        source->SetPosition(points[i]);
    }
}

VECTOR3 PLANE::EmissionDirection() const {
    const VECTOR3 f = GetForward();
    // The small upward part also keeps the length above zero when the plane points straight up or
    // down. Flying level along y gives about (0, -0.999, 0.04).
    VECTOR3 u{-f.x, -f.y, 0.04f};
    const float length = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
    return VECTOR3{u.x / length, u.y / length, u.z / length};
}

}  // namespace PLANES
