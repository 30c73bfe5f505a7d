// The entry points of a plane's hits: a shot's strike, a shot or blast
// near it, an explosion and another client's hit report, each with its
// kick to the flight model, all ending in PLANE::ApplyDamage
// (plane_damage.cpp).

#include <algorithm>
#include <cmath>

#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "flight/data/phys_data.h"
#include "planes/core/plane.h"
#include "planes/core/plane_world.h"
#include "planes/core/player_plane.h"
#include "planes/damage/plane_hits.h"
#include "planes/damage/plane_parts.h"
#include "world/engine_effects.h"

namespace PLANES {

// Turns strikes, near misses, blasts and network reports into section damage and changes of the
// plane's body and angular velocity. OnHit and ApplyHitReport are given the section and pass it to
// ApplyDamage, then push the plane with Kick. OnProjectileHit and OnExplosionHit go through
// ApplyHitAt, which picks the sections from where the hit lies along the plane's right, forward
// and up axes and applies a push of its own. The push needs an active flight model; the calls to
// ApplyDamage do not. Mission rules and displays come from PLANE_HIT_SERVICES, which may be
// absent.
PLANE_HIT_SERVICES::~PLANE_HIT_SERVICES() = default;

// Answers null without an installed service, so callers test the pointer before they use it. It is
// looked up afresh on each call, not kept.
PLANE_HIT_SERVICES* PlaneHitServices() {
    return GAME::IsInstalled<PLANE_HIT_SERVICES>() ? &GAME::Use<PLANE_HIT_SERVICES>() : nullptr;
}

// True for 0 to 2 and 11 to 13; -1, the ground and sea classes 3 to 10, and 14 and 15 stay out.
bool HIT_CLASS::ListsAttackers(int sourceClass) {
    return (sourceClass >= 0 && sourceClass <= kCopyGun) || sourceClass == kRocket || sourceClass == kBomb ||
           sourceClass == kTorpedo;
}

// A burst of debris at a hit point: the plane's debris object throws it and
// the hits' services hear of it.
void PLANE::AddDebris(int type, const VECTOR3& point) {
    checks_.debris.AddHit(Model(), type, point, nullptr);
    if (PLANE_HIT_SERVICES* services = PlaneHitServices())
        services->AddDebrisHit(*this, type, point);
}

// Takes over the shooter's identity only: sourceClass and camp keep their values and are the
// caller's to set. Without an owner the client and value become -1, while the name and text are
// still asked of the shooter.
void PLANE_HIT_INFO::Fill(const GAME_OBJECT& shooter) {
    number = shooter.Number();
    ownerClient = shooter.Owner() != nullptr ? shooter.Client() : -1;
    ownerValue = shooter.Owner() != nullptr ? shooter.Owner()->value : -1;
    ownerName = shooter.GetOwnerName();
    ownerText = shooter.GetOwnerField(false);
}

namespace {

// The physics data's fields the hits read.
constexpr int kCrewCount = 320;
constexpr int kFuselageCount = 322;
// Length and span are read as floats, the two counts before them as single bytes, so an offset and
// its read in HitGeometry have to change together.
constexpr int kLength = 352;
constexpr int kSpan = 356;

// A scene vector (x, y across, z up) against a flight-model axis (x, up, forward).
float DotScene(const VECTOR3& scene, const VECTOR3& axis) {
    // The two arguments order their axes differently: the scene keeps height in z, the axis in y.
    // A plain dot product would mix height with distance ahead.
    return scene.x * axis.x + scene.z * axis.y + scene.y * axis.z;
}

// A rate change halved when it pushes a rate already beyond its limit further.
void DampedChange(float& rate, float change, float limit) {
    // A positive product means that change and rate have the same sign. With a limit of 0.2, a
    // rate of 0.3 takes 0.05 of a change of 0.1 but the whole of a change of -0.1, so a kick
    // against the rotation keeps its full effect.
    if (change * rate > 0.0f && std::fabs(rate) > limit)
        change *= 0.5f;
    rate += change;
}

float Sign(float value) {
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

// Heavy planes feel a kick less: 1 up to 4001 kg, then less by the factor.
float MassShare(float mass, float inverseMass, float factor, float floorShare) {
    if (mass <= 4001.0f)
        return 1.0f;
    // floorShare caps what is taken off, not what is left: at 0.98 at least 0.02 remains, and 1e30
    // in effect lifts the cap. A mass of 5000 with an inverse of 0.0002 and the factor 1.05 gives
    // 1 - 1000 * 0.0002 * 1.05 = 0.79.
    return 1.0f - std::min((mass - 4000.0f) * inverseMass * factor, floorShare);
}

// The quality rule: the rounds of computer gunners and of the ground's
// guns do a hundredth, within 0.1 .. 0.5, when the mission lowers them.
bool FlightModelActive(const PLANE& plane) {
    return plane.InWorld() && plane.flightState < 4;
}

}  // namespace

float HitQualityRule(const PLANE_SHOT& shot, float strength) {
    PLANE_HIT_SERVICES* services = PlaneHitServices();
    if (services == nullptr)
        return strength;
    const bool gunner = shot.FromGunner() && !services->GunnerQuality();
    const bool ground = shot.SourceClass() >= HIT_CLASS::kFirstGround && !services->AaQuality();
    // The clamp can also lift a result: a strength of 30 becomes 0.3 and 80 becomes 0.5, but 5
    // becomes 0.1, not 0.05.
    if (gunner || ground)
        return std::clamp(strength * 0.01f, 0.1f, 0.5f);
    return strength;
}

PLANE_HIT_GEOMETRY& PLANE::HitGeometry() {
    // Read once and kept. While the plane has no physics data the current values are returned and
    // the flag stays clear, so a later call can still read them.
    if (hitGeometryRead_ || data == nullptr)
        return hitGeometry_;
    hitGeometryRead_ = true;
    PLANE_HIT_GEOMETRY& g = hitGeometry_;
    g.crew = data->Uint8(kCrewCount);
    g.fuselages = data->Uint8(kFuselageCount);
    const float halfSpan = 0.5f * data->Float(kSpan), halfLength = 0.5f * data->Float(kLength);
    // A span or length of zero keeps the extents already there instead of making an empty range. A
    // span of 12 gives -6 to 6.
    if (halfSpan > 0.0f)
        g.minLateral = -halfSpan, g.maxLateral = halfSpan;
    if (halfLength > 0.0f)
        g.minLongitudinal = -halfLength, g.maxLongitudinal = halfLength;
    return g;
}

// Pushes the plane along its up and right axes by the parts of the direction that lie on them; the
// part along forward is dropped. The push is inverseMass * strength * 320, cut at limitJ: with
// 0.0002, a strength of 20 gives 1.28 and 40 gives 2.56, cut to 2 at a limit of 2. The point is in
// plane axes, x to the right and y forward, and serves as the lever arm.
void PLANE::Kick(const VECTOR3& direction, float strength, const VECTOR3& point, float limitJ) {
    if (!FlightModelActive(*this))
        return;
    const float c = MassShare(mass, inverseMass, 1.05f, 0.98f);
    const float j = std::min(inverseMass * strength * 320.0f, limitJ);
    const float n = DotScene(direction, attitude.up) * c * j;
    bodyVelocity.y += n;
    // The mass share is already in n and goes in again here, so heavy planes lose more rotation
    // than speed: at a share of 0.79 the speed keeps 0.79 and the rotation about 0.62.
    DampedChange(angularVelocity.x, c * n * point.y * 0.05f, 0.2f);
    DampedChange(angularVelocity.z, -c * n * point.x * 0.16f, 0.5f);
    const float a = DotScene(direction, attitude.right) * c * j;
    bodyVelocity.x += a;
    DampedChange(angularVelocity.y, a * point.y * c * 0.06f, 0.2f);
}

void PLANE::OnHit(PLANE_SHOT& shot, int section, const VECTOR3& point) {
    // Weak hits are dropped before the quality rule, which could otherwise lift them to 0.1.
    float x = shot.HitEnergy(GetVelocity());
    if (x < 0.05f)
        return;
    x = HitQualityRule(shot, x);
    const int weapon = shot.Kind() == SHOT_KIND::kRocket ? shot.OrdnanceId() : shot.AmmunitionId();
    // Damage comes first, because a 0 from it ends the hit with neither effect nor kick.
    if (ApplyDamage(weapon, shot.SourceClass(), shot.Shooter(), shot.Camp(), section, x, &point) == 0)
        return;
    ShowHitEffect(shot, section, point);
    Kick(shot.Velocity(), x, point, 2.0f);
}

void PLANE::ShowHitEffect(PLANE_SHOT& shot, int section, const VECTOR3& point) {
    const bool bullet = shot.Kind() == SHOT_KIND::kBullet;
    const int effect = !bullet ? 5 : (shot.Explosive() ? 9 : 8);
    OXLIN_INTERFACE::StartHitEffect(*this, effect, section, point, bullet ? (shot.Explosive() ? 1 : 0) : -1);
    AddDebris(shot.Explosive() ? 1 : 0, point);
}

// Effect and debris only, without damage or kick. ShowHitEffect takes plane axes, so the world
// offset from the model's position is split into right, forward and up, in that order.
void PLANE::ShowShotHit(PLANE_SHOT& shot, const VECTOR3& worldPoint) {
    const VECTOR3 centre = ModelPosition();
    const VECTOR3 rel{worldPoint.x - centre.x, worldPoint.y - centre.y, worldPoint.z - centre.z};
    const VECTOR3 point{DotScene(rel, attitude.right), DotScene(rel, attitude.forward),
                        DotScene(rel, attitude.up)};
    ShowHitEffect(shot, 0, point);
}

int PLANE::OnProjectileHit(PLANE_SHOT& shot, float distance, float strength) {
    GAME_OBJECT* shooter = shot.Shooter();
    float x = strength;
    int weapon = 0;
    int sourceClass = HIT_CLASS::kNone;
    // Stays negative for bullets and unlisted kinds, which skips the ordnance lookup after the
    // switch; an unlisted kind thus keeps the given strength and class -1.
    float threshold = -1.0f;
    switch (shot.Kind()) {
        case SHOT_KIND::kBullet:
            weapon = shot.AmmunitionId();
            sourceClass = shot.SourceClass();
            // The given strength is a lower bound: the shot's own damage at the distance replaces
            // it when greater, and a negative distance skips that lookup. The quality rule comes
            // last, so it lowers whichever value won.
            if (distance >= 0.0f)
                x = std::max(x, shot.DamageAt(distance, false));
            x = HitQualityRule(shot, x);
            break;
        case SHOT_KIND::kBomb:
            weapon = shot.OrdnanceId();
            // A drop tank leaves before ApplyHitAt, so it neither damages the plane nor notifies
            // the shot.
            if (weapon == kDropTankWeapon)
                return 0;
            sourceClass = HIT_CLASS::kBomb;
            threshold = 50.0f;
            break;
        case SHOT_KIND::kRocket:
            weapon = shot.OrdnanceId();
            sourceClass = HIT_CLASS::kRocket;
            threshold = 15.0f;
            break;
        case SHOT_KIND::kTorpedo:
            weapon = shot.OrdnanceId();
            sourceClass = HIT_CLASS::kTorpedo;
            threshold = 50.0f;
            break;
        default:
            weapon = shot.OrdnanceId();
            break;
    }
    if (threshold >= 0.0f && distance >= 0.0f)
        x = std::max(x, shot.DamageAt(distance, HeightAboveGround() > threshold));
    if (x < 0.01f)
        return 0;
    return ApplyHitAt(shooter, weapon, sourceClass, shot.Camp(), distance, x, shot.Position(), &shot);
}

// The distance of -1 makes ApplyHitAt measure it from the position, and the null shot means that
// no NotifyHit follows. A blast without a source is ignored.
int PLANE::OnExplosionHit(float strength, GAME_OBJECT* source, int camp, const VECTOR3& position) {
    if (source == nullptr)
        return 0;
    return ApplyHitAt(source, kExplosionWeapon, HIT_CLASS::kExplosion, camp, -1.0f, strength, position,
                      nullptr);
}

namespace {

// The engine code of a single-section hit from ahead.
int EngineCode(int engines, float t) {
    // t is the sideways part of the direction to the hit, positive to the right. Two engines split
    // at 0, so 0.3 gives 66 and exactly 0 gives 61; three engines give 61 for the whole range from
    // -0.7 to 0.7.
    switch (engines) {
        case 2:
            return t > 0.0f ? 66 : 61;
        case 3:
            return t > 0.7f ? 71 : (t < -0.7f ? 66 : 61);
        case 4:
            return t > 0.7f ? 76 : (t > 0.0f ? 71 : (t >= -0.7f ? 66 : 61));
        default:
            return 61;
    }
}

}  // namespace

// Returns 1 whatever the single ApplyDamage calls answer. The point they get is null, since a near
// hit has a direction but no spot on the plane.
int PLANE::ApplyHitAt(GAME_OBJECT* shooter, int weapon, int sourceClass, int camp, float distance,
                      float strength, const VECTOR3& position, PLANE_SHOT* shot) {
    const float x = strength;
    PLANE_HIT_SERVICES* services = PlaneHitServices();
    // Up to 50 the strength is passed on as a hundredth, so 30 arrives as 0.3 and this call gets
    // at most 0.5.
    if (this == PLAYER_PLANE::Current() && services != nullptr && services->ForceFeedbackOn()) {
        if (x > 50.0f)
            services->ForceFeedbackStrongHit();
        else
            services->ForceFeedbackHit(x * 0.01f, 45.0f);
    }
    const VECTOR3 centre = ModelPosition();
    const VECTOR3 rel{position.x - centre.x, position.y - centre.y, position.z - centre.z};
    // A distance of 0 or less is replaced by the length of the offset; a positive one is used as
    // given.
    float d = distance;
    if (d <= 0.0f)
        d = std::sqrt(rel.x * rel.x + rel.y * rel.y + rel.z * rel.z);
    const float t0 = DotScene(rel, attitude.right), w0 = DotScene(rel, attitude.forward);
    const float h0 = DotScene(rel, attitude.up);
    const bool active = FlightModelActive(*this);
    const auto damage = [&](int code, float share) {
        ApplyDamage(weapon, sourceClass, shooter, camp, code, share, nullptr);
    };
    // With a near distance of 5, strength 20 at 8 takes this branch and at 3 the other one;
    // strength 4 at 3 takes this one, being under 6. Requiring d of at least 1 also keeps the
    // divisions below away from zero.
    if (x < 50.0f && (d > HitGeometry().nearHitDistance || x < 6.0f) && d >= 1.0f) {
        const float t = t0 / d, w = w0 / d, h = h0 / d;
        if (active) {
            const float p1 = MassShare(mass, inverseMass, 0.4f, 1e30f);
            // The push leads away from the hit, hence the minus signs. At mass 5000 and inverse
            // 0.0002, strength 20 gives 0.92 * 3.2, about 2.94, shared out by the direction's
            // parts.
            const float k = p1 * std::min(inverseMass * x * 800.0f, 6.0f);
            const float l = h * k;
            bodyVelocity.y -= l;
            angularVelocity.x -= 0.1f * l * w;
            angularVelocity.z -= 0.25f * l * t;
            bodyVelocity.x -= k * t;
            angularVelocity.y -= 0.08f * p1 * k * t * w;
        }
        if (w > 0.75f) {
            damage(EngineCode(engineCount, t), x);
        } else if (w < -0.75f) {
            // From behind, the three sections take the full strength each, not a third.
            damage(51, x);
            damage(55, x);
            damage(41, x);
        } else {
            damage(t > 0.0f ? 31 : 21, x);
        }
    } else {
        const int n = HitGeometry().fuselages;
        // The strength is cut into n + 4 parts, dealt singly or in twos. With one fuselage and
        // strength 60 a part is 12; from ahead on a single engine the fuselage, one wing and the
        // engine take 24 each, 72 in all, so the shares can add up to more than the strength.
        const float one = x / static_cast<float>(n + 4), two = 2.0f * one;
        const bool left = t0 < 0.0f;
        if (n == 1) {
            damage(1, two);
        } else if (n == 2) {
            damage(1, left ? two : one);
            damage(5, left ? one : two);
        } else {
            damage(1, one);
            damage(left ? 5 : 8, two);
        }
        damage(left ? 21 : 31, two);
        if (w0 < 0.0f) {
            damage(left ? 51 : 55, one);
            damage(41, one);
        } else if (engineCount == 1) {
            damage(61, two);
        } else if (engineCount == 2) {
            damage(61, left ? two : one);
            damage(66, left ? one : two);
        } else if (engineCount == 3) {
            damage(61, one);
            damage(left ? 66 : 71, two);
        } else {
            damage(left ? 61 : 66, two);
            damage(left ? 71 : 76, two);
        }
        if (active) {
            // Only the signs of the offset count here, so a slight offset pushes as hard as a
            // large one and an offset of exactly 0 not at all. Strength 60 at mass 5000 and
            // inverse 0.0002 gives 6, cut to 5, times 0.9 = 4.5.
            const float sh = Sign(h0), sw = Sign(w0), st = Sign(t0);
            const float p2 = MassShare(mass, inverseMass, 0.5f, 1e30f);
            const float r = p2 * std::min(inverseMass * x * 500.0f, 5.0f);
            bodyVelocity.y -= sh * r;
            angularVelocity.x -= 0.1f * sw * sh * r;
            angularVelocity.z -= 0.25f * st * sh * r;
            bodyVelocity.x -= st * r;
            angularVelocity.y -= 0.08f * p2 * sw * st * r;
        }
    }
    if (shot != nullptr)
        shot->NotifyHit(*this);
    return 1;
}

// The strength test is written as a negation so that it drops NaN as well, which a plain strength
// < 0.05 would let through.
void PLANE::ApplyHitReport(PLANE& shooter, int weapon, int sourceClass, int section, float strength,
                           std::int16_t a, std::int16_t b, std::int16_t e) {
    // A report is another client's data: a class or section outside the
    // tables is dropped.
    if (!(strength >= 0.05f) || sourceClass < HIT_CLASS::kNone || sourceClass > HIT_CLASS::kLast ||
        section < 0 || section > kLastSectionCode)
        return;
    strength = std::min(strength, kLargestReportStrength);
    // Done before the effect test and ApplyDamage, so both see class 2 for the sender's guns.
    if (sourceClass == HIT_CLASS::kPlayerGun || sourceClass == HIT_CLASS::kComputerGun)
        sourceClass = HIT_CLASS::kCopyGun;
    int ia = a, ib = b;
    // Three zeros stand for a report without a point. One is drawn within the lateral and
    // longitudinal extents and brought to the report's units; the height stays 0. With extents of
    // -5 to 5 and r1 at 0.75, ia is 250, which is read back as 2.5.
    if (a == 0 && b == 0 && e == 0) {
        const float r1 = static_cast<float>(GAME::TABLE_RANDOM::Next()) * 4.656612873e-10f;
        const float r2 = static_cast<float>(GAME::TABLE_RANDOM::Next()) * 4.656612873e-10f;
        const PLANE_HIT_GEOMETRY& g = HitGeometry();
        ia = static_cast<int>(100.0f * (g.minLateral + (g.maxLateral - g.minLateral) * r1));
        ib = static_cast<int>(50.0f * (g.minLongitudinal + (g.maxLongitudinal - g.minLongitudinal) * r2));
    }
    // The units differ by axis: 100, 100, 100 means 1 sideways, 2 lengthwise and 4 in height. The
    // factors 100 and 50 above are their inverses and have to change with them.
    const VECTOR3 point{static_cast<float>(ia) * 0.01f, static_cast<float>(ib) * 0.02f,
                        static_cast<float>(e) * 0.04f};
    if (sourceClass == HIT_CLASS::kCopyGun) {
        OXLIN_INTERFACE::StartHitEffect(*this, 8 + (weapon & 1), section, point, weapon & 1);
        AddDebris(weapon & 1, point);
    }
    ApplyDamage(weapon, sourceClass, &shooter, shooter.Side(), section, strength, &point);
    // From the shooter's reference point to this plane's: each flight-model
    // place moved back along its forward and up axes (flight-model order).
    const auto reference = [](PLANE& plane, int k) {
        const PLANE_HIT_GEOMETRY& g = plane.HitGeometry();
        const float forward[3] = {plane.attitude.forward.x, plane.attitude.forward.y,
                                  plane.attitude.forward.z};
        const float up[3] = {plane.attitude.up.x, plane.attitude.up.y, plane.attitude.up.z};
        return plane.worldPosition[k] - static_cast<double>(g.longitudinalReference * forward[k]) -
               static_cast<double>(g.verticalReference * up[k]);
    };
    double flight[3];
    for (int k = 0; k < 3; ++k) flight[k] = reference(*this, k) - reference(shooter, k);
    const double length = std::sqrt(flight[0] * flight[0] + flight[1] * flight[1] + flight[2] * flight[2]);
    VECTOR3 dir{0.0f, 0.0f, 0.0f};
    // Coinciding reference points leave the direction zero, and Kick then changes nothing. The
    // second and third places are swapped because Kick reads its direction in scene order, with
    // height last.
    if (length > 0.0)
        dir = VECTOR3{static_cast<float>(flight[0] / length), static_cast<float>(flight[2] / length),
                      static_cast<float>(flight[1] / length)};
    Kick(dir, strength, point, 1.8f);
}

}  // namespace PLANES
