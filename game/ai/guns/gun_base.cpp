/*
 * Keeps a gun's aim, charge and flags, and converts between gun space, owner space and the world.
 * An owner's events arrive in Receive, which calls the virtual handlers; these change flags or
 * send gun events on. For shooting, ComputeLead gives a gun-space direction, TurnTowards moves the
 * barrel to it within rates and limits, IsOnTarget judges the result and the three-argument Fire
 * spends charge on rounds. That Fire leaves the trigger bit set, which stops Reload until
 * TriggerCheck(false) clears it.
 */
#include "ai/guns/gun_base.h"

#include <algorithm>
#include <cmath>

#include "ai/guns/gun_maths.h"
#include "ai/guns/gun_scatter.h"
#include "ai/guns/gun_target.h"
#include "base/sine_table.h"

namespace AI {
namespace {

bool& NoLeadSwitch() {
    static bool noLead = false;
    return noLead;
}

// The scatter by the crew's quality.
constexpr float kDispersionByQuality[8] = {0.0002f, 0.0002f, 0.0002f, 0.0002f,
                                           0.0002f, 0.0002f, 0.0002f, 0.0002f};

// Rotates the pair (s, c) by angle and holds it within limits A and B;
// true when held.
bool RotateWithin(float& s, float& c, float angle, const float limitA[2], const float limitB[2]) {
    const float sa = GAME::TableSin(angle), ca = GAME::TableCos(angle);
    const float ns = s * ca + c * sa;
    const float nc = c * ca - s * sa;
    s = ns, c = nc;
    const float sA = limitA[0], cA = limitA[1], sB = limitB[0], cB = limitB[1];
    // With the new angle t, a is sin(B - t), b is sin(A - t) and k is sin(A - B), so a <= 0 with b
    // >= 0 puts t between B and A.
    const float a = c * sB - s * cB;
    const float b = c * sA - s * cA;
    const float k = sA * cB - cA * sB;
    if (a <= 0.0f && b >= 0.0f)
        return false;
    // Limits more than half a turn apart need this second test: with A at 150 and B at -150
    // degrees, t = 100 gives a = 0.94, b = 0.77 and k = -0.87, which is free. Equal limits give k
    // = 0 and never hold.
    if (a * b >= 0.0f && !(k > 0.00001f))
        return false;
    if ((cB - cA) * c + (sB - sA) * s > 0.0f)
        s = sB, c = cB;
    else
        s = sA, c = cA;
    return true;
}

float Clamped(float v, float limit) {
    return std::clamp(v, -limit, limit);
}

}  // namespace

const GUN_PARAMS& GUN_PARAMS::Default() {
    static const GUN_PARAMS params;
    return params;
}

void SetNoLead(bool noLead) {
    NoLeadSwitch() = noLead;
}

bool NoLead() {
    return NoLeadSwitch();
}

// ---- owner ----

void GUNOWNER::SendToGuns(GUNOWNEREVENT event) {
    GAME::RECEIVER<GUNOWNEREVENT>::Send(event, Ring());
}

void GUNOWNER::AssignTarget(GUNTARGET* target) {
    GUNOWNEREVENT e;
    e.code = 3, e.target = target;
    SendToGuns(e);
}

void GUNOWNER::VisitGuns(GUNENUMERATOR& visitor) {
    GUNOWNEREVENT e;
    e.code = 4, e.visitor = &visitor;
    SendToGuns(e);
}

void GUNOWNER::SendEvent2() {
    SendToGuns(GUNOWNEREVENT{2, 0, nullptr, nullptr});
}

void GUNOWNER::SendEvent0() {
    SendToGuns(GUNOWNEREVENT{0, 0, nullptr, nullptr});
}

void GUNOWNER::SendEvent1() {
    SendToGuns(GUNOWNEREVENT{1, 0, nullptr, nullptr});
}

void GUNOWNER::SendEvent5(bool on) {
    SendToGuns(GUNOWNEREVENT{5, on ? 1 : 0, nullptr, nullptr});
}

void GUNOWNER::SendEvent6(bool on) {
    SendToGuns(GUNOWNEREVENT{6, on ? 1 : 0, nullptr, nullptr});
}

// ---- gun ----

GUNBASE::GUNBASE(const GUN_MOUNT& at) : REGULABLE<GUNBASE>(*this) {
    UnlinkReceiver();  // in no owner's list until attached
    SetParams(at.params);
    const VECTOR3 z = at.up;
    // forward is only a hint: x is made square to up, and y is rebuilt from z and x. up is used
    // unscaled, so it needs unit length for the transposed mount to undo the rotation.
    VECTOR3 x = Cross(at.forward, z);
    if (Length(x) >= 0.00001f)
        x = Scaled(x, 1.0f / Length(x));
    const VECTOR3 y = Cross(z, x);
    const VECTOR3 rows[3] = {x, y, z};
    for (int r = 0; r < 3; ++r) {
        mount[r][0] = rows[r].x, mount[r][1] = rows[r].y, mount[r][2] = rows[r].z, mount[r][3] = 0.0f;
    }
    SetMountPosition(at.position.x, at.position.y, at.position.z);
    charge = params_->fireInterval;
}

GUNBASE::GUNBASE(const GUN_MOUNT& at, float scale, float limitA, float limitB) : GUNBASE(at) {
    limited_ = *params_;
    const float low = std::min(limitA, limitB), high = std::max(limitA, limitB);
    limited_.pitchLimitA[0] = GAME::TableSin(high), limited_.pitchLimitA[1] = GAME::TableCos(high);
    limited_.pitchLimitB[0] = GAME::TableSin(low), limited_.pitchLimitB[1] = GAME::TableCos(low);
    // From here the gun reads its own copy: later changes to the shared record do not reach it,
    // and a later SetParams drops these limits.
    params_ = &limited_;
    SetMountPosition(at.position.x * scale, at.position.y * scale, at.position.z * scale);
    charge = params_->fireInterval;
}

void GUNBASE::Fire(const VECTOR3& muzzle, const VECTOR3& velocity, const VECTOR3& target, float distance) {
    const VECTOR3 d = Sub(target, muzzle);
    const float length = Length(d);
    // A target on the muzzle gives no direction, so the round then follows the barrel.
    const VECTOR3 direction = length > 0.00001f ? Scaled(d, 1.0f / length) : LocalDirToWorld(Barrel());
    CreateRound(muzzle, direction, velocity, distance * params_->inverseMuzzleSpeed);
}

GUNBASE::~GUNBASE() {
    StopAll();
    LeaveList();
}

void GUNBASE::AttachToOwner(GUNOWNER& owner) {
    LinkInto(owner.Ring());
    owner_ = &owner;
    // The quality is copied, so a later change at the owner needs a new attach. Quality 5 becomes
    // 0x28 in the flags; the mask keeps it within the eight dispersion entries.
    flags = (flags & ~kQualityBits) | ((owner.GetAIQuality() & 7) << kQualityShift);
}

void GUNBASE::AttachRegulatorAtTail(REGULATOR<GUNBASE>& regulator) {
    AttachOnly(regulator);
    if (!stepped_)
        MoveToTail();
}

void GUNBASE::SetStepped() {
    stepped_ = true;
    LeaveList();
}

void GUNBASE::AttachStepped(REGULATOR<GUNBASE>& regulator) {
    SetStepped();
    AttachOnly(regulator);
    regulator.Start(*this);
}

void GUNBASE::SetMountPosition(float x, float y, float z) {
    mount[3][0] = x, mount[3][1] = y, mount[3][2] = z, mount[3][3] = 1.0f;
}

void GUNBASE::SetAimDirection(float x, float y, float z) {
    VECTOR3 d{x, y, z};
    const float length = Length(d);
    if (length >= 0.00001f)
        d = Scaled(d, 1.0f / length);
    sinPitch = d.z;
    cosPitch = std::sqrt(d.x * d.x + d.y * d.y);
    // Near the vertical the yaw has no meaning, so the earlier pair stays and nothing is divided
    // by almost zero.
    if (cosPitch > 0.00001f)
        sinYaw = d.x / cosPitch, cosYaw = d.y / cosPitch;
}

void GUNBASE::SetAimAngles(float yaw, float pitch) {
    sinYaw = GAME::TableSin(yaw), cosYaw = GAME::TableCos(yaw);
    sinPitch = GAME::TableSin(pitch), cosPitch = GAME::TableCos(pitch);
}

VECTOR3 GUNBASE::LocalPointToWorld(const VECTOR3& p) const {
    const VECTOR3 q = Add(RotatedByRows(mount, p), VECTOR3{mount[3][0], mount[3][1], mount[3][2]});
    return owner_ != nullptr ? owner_->PointToWorld(q) : q;
}

VECTOR3 GUNBASE::LocalDirToWorld(const VECTOR3& d) const {
    const VECTOR3 q = RotatedByRows(mount, d);
    return owner_ != nullptr ? owner_->DirToWorld(q) : q;
}

VECTOR3 GUNBASE::WorldPointToLocal(const VECTOR3& p) const {
    const VECTOR3 q = owner_ != nullptr ? owner_->PointFromWorld(p) : p;
    return RotatedByColumns(mount, Sub(q, VECTOR3{mount[3][0], mount[3][1], mount[3][2]}));
}

VECTOR3 GUNBASE::WorldDirToLocal(const VECTOR3& d) const {
    return RotatedByColumns(mount, owner_ != nullptr ? owner_->DirFromWorld(d) : d);
}

VECTOR3 GUNBASE::GetCarrierVelocity() const {
    return owner_ != nullptr ? owner_->GetVelocity() : VECTOR3{0.0f, 0.0f, 0.0f};
}

void GUNBASE::Receive(GUNOWNEREVENT& event) {
    switch (event.code) {
        case 0:
            Disable();
            break;
        case 1:
            StopAndDisable();
            break;
        case 2:
            Enable();
            break;
        case 3:
            AssignTarget(event.target);
            break;
        case 4:
            if (event.visitor != nullptr)
                Accept(*event.visitor);
            break;
        case 5:
            SetSuppress8000(event.value != 0);
            break;
        case 6:
            SetSuppress4000(event.value != 0);
            break;
        default:
            break;
    }
}

bool GUNBASE::RotateYaw(float angle) {
    return RotateWithin(sinYaw, cosYaw, angle, params_->yawLimitA, params_->yawLimitB);
}

bool GUNBASE::RotatePitch(float angle) {
    return RotateWithin(sinPitch, cosPitch, angle, params_->pitchLimitA, params_->pitchLimitB);
}

void GUNBASE::Reload(std::uint32_t ms) {
    // Fire adds its own charge while the trigger is held, so charging here too would count the
    // time twice.
    if ((flags & (kTriggerHeld | kDisabled | kStunned)) != 0)
        return;
    // Summed in 64 bits so that a large ms cannot overflow. The cap stores one round at most: 80
    // plus 50 ms ends at 100 with the default interval.
    const std::int64_t grown = static_cast<std::int64_t>(charge) + ms;
    charge = static_cast<std::int32_t>(std::min<std::int64_t>(grown, params_->fireInterval));
}

bool GUNBASE::TurnTowards(const VECTOR3& d, std::uint32_t ms) {
    if ((flags & kDisabled) != 0)
        return true;
    const float maxPitch = params_->pitchRate * static_cast<float>(ms);
    const float maxYaw = params_->yawRate * static_cast<float>(ms);
    bool pitchHeld = false, yawHeld = false;
    // Farther than about 26 degrees off, yaw and pitch errors are found separately as angles;
    // nearer, their sines are small enough for the series alone.
    if (Dot(Barrel(), d) < 0.9f) {
        const float root = FastSqrt(std::max(0.0f, 1.0f - d.z * d.z));
        const float pitchError =
            SmallAngle(cosPitch * d.z - sinPitch * root, cosPitch * root + sinPitch * d.z);
        float yawError = 0.0f;
        const float across = FastSqrt(d.x * d.x + d.y * d.y);
        if (across > 0.00001f) {
            const float hx = d.x / across, hy = d.y / across;
            const float s = hx * cosYaw - hy * sinYaw;
            const float c = hy * cosYaw + hx * sinYaw;
            // A target behind counts as a quarter turn of error, so the barrel swings toward its
            // side, or toward +x when s is 0.
            yawError = c < 0.0f ? (s >= 0.0f ? 1.5707964f : -1.5707964f) : SmallAngle(s, c);
        }
        pitchHeld = RotatePitch(Clamped(pitchError, maxPitch));
        yawHeld = RotateYaw(Clamped(yawError, maxYaw));
    } else {
        const float ex = d.x - cosPitch * sinYaw, ey = d.y - cosPitch * cosYaw;
        // eYaw and ePitch measure d minus the barrel along the barrel's right and up axes, so both
        // are 0 once the barrel lies on d.
        const float eYaw = ey * -sinYaw + cosYaw * ex;
        const float ePitch =
            (d.z - sinPitch) * cosPitch + ey * (-sinPitch * cosYaw) + (-sinPitch * sinYaw) * ex;
        yawHeld = RotateYaw(Clamped(ArcSinSeries(eYaw), maxYaw));
        pitchHeld = RotatePitch(Clamped(ArcSinSeries(ePitch), maxPitch));
    }
    return pitchHeld || yawHeld;
}

bool GUNBASE::TriggerCheck(bool hold) {
    if ((flags & kTriggerHeld) != 0)
        flags |= kTriggerSeen;
    flags &= ~kTriggerHeld;
    if ((flags & (kDisabled | kStunned)) != 0 || !hold)
        return false;
    flags |= kTriggerHeld;
    return true;
}

bool GUNBASE::Fire(float range, std::uint32_t ms, bool force) {
    StopFiring();
    if (!TriggerCheck(true))
        return false;
    // A long step adds at most 1000. With interval 100, charge 100 and ms 250 the sum is 350:
    // three rounds go and 50 stays.
    charge += static_cast<std::int32_t>(std::min<std::uint32_t>(ms, 1000u));
    const GUN_PARAMS& p = *params_;
    // With an interval of 0 the loop below would never bring charge under it, so such a gun fires
    // nothing.
    if (charge < p.fireInterval || p.fireInterval <= 0)
        return false;
    flags |= kFired;
    const VECTOR3 w = LocalDirToWorld(Barrel());
    VECTOR3 start = Add(LocalPointToWorld(VECTOR3{0.0f, 0.0f, 0.0f}), Scaled(w, p.barrelLength));
    const VECTOR3 velocity = GetCarrierVelocity();
    const float m = kDispersionByQuality[Quality()] * p.dispersion;
    range = std::max(range, p.minFuseRange);
    // Metres of fuse error per unit of r: the defaults at range 500 give 0.00286, so r from -1800
    // to 2295 shifts the end of flight by -5.1 to 6.6 m.
    const float spread = range * m * 20.0f;
    // A suppressed gun still draws scatter, spends charge, counts rounds and returns true; only
    // CreateRound is left out.
    const bool suppressed = (flags & (kSuppress8000 | kSuppress4000)) != 0 && !force;
    for (;;) {
        const float x = static_cast<float>(GUN_SCATTER::Draw12() - 2048);
        const float y = static_cast<float>(GUN_SCATTER::Draw12() - 2048);
        const float z = static_cast<float>(GUN_SCATTER::Draw12() - 2048);
        const float r = static_cast<float>(GUN_SCATTER::Draw12() - 1800);
        const VECTOR3 direction = NormalisedFast(Add(w, Scaled(VECTOR3{x, y, z}, m)));
        charge -= p.fireInterval;
        if (!suppressed)
            CreateRound(start, direction, velocity, (r * spread + range) * p.inverseMuzzleSpeed);
        ++roundsFired;
        ++roundsEver;
        if (charge < p.fireInterval)
            return true;
        // Later rounds of one step start farther along the barrel line, as if fired earlier, and
        // lose the same range so that their fuses end near the same place. The default 95 m is 0.1
        // s at 950 m/s.
        start = Add(start, Scaled(w, p.roundSpacing));
        range -= p.roundSpacing;
    }
}

void GUNBASE::SendGunEvent(GUNEVENT event) {
    event.gun = this;
    GAME::GENERATOR<GUNEVENT>::Send(event);
}

void GUNBASE::Disable() {
    flags |= kDisabled;
    SendGunEvent(GUNEVENT{0});
}

void GUNBASE::StopAndDisable() {
    StopFiring();
    flags |= kDisabled;
    SendGunEvent(GUNEVENT{1});
}

void GUNBASE::Enable() {
    flags &= ~(kDisabled | kStunned);
    SendGunEvent(GUNEVENT{2});
}

void GUNBASE::SetSuppress8000(bool on) {
    flags &= ~kSuppress8000;
    if (on) {
        flags |= kSuppress8000;
        StopFiring();
    }
}

void GUNBASE::SetSuppress4000(bool on) {
    flags &= ~kSuppress4000;
    if (on) {
        flags |= kSuppress4000;
        StopFiring();
    }
}

void GUNBASE::Stun(std::uint32_t ms) {
    // Nothing counts ms down here: it only goes out in the event, and the bit stays until it is
    // cleared, as Enable does.
    flags |= kStunned;
    GUNEVENT e{3};
    e.value = static_cast<std::int32_t>(ms);
    SendGunEvent(e);
}

void GUNBASE::ReportHit(UNITI* attacker) {
    GUNEVENT e{4};
    e.attacker = attacker;
    SendGunEvent(e);
}

void GUNBASE::AssignTarget(GUNTARGET* target) {
    // The gun keeps no target itself; the pointer only passes through to its gunners.
    GUNEVENT e{5};
    e.target = target;
    SendGunEvent(e);
}

// ---- aiming ----

bool GUNBASE::ComputeLead(const GUNTARGET& target, VECTOR3& dir, float& range) const {
    const GUN_PARAMS& p = *params_;
    const VECTOR3 d = Sub(target.GetPosition(), LocalPointToWorld(VECTOR3{0.0f, 0.0f, 0.0f}));
    range = Length(d) - 1.0f;
    VECTOR3 u = Scaled(Sub(target.GetVelocity(), GetCarrierVelocity()), 1.025f);
    // This also drops the gun's own velocity from the lead, while the raise of aim.z below stays.
    if (NoLead())
        u = VECTOR3{0.0f, 0.0f, 0.0f};
    float t = range * p.inverseMuzzleSpeed;
    // The time grows faster than the distance: 950 m gives t = 1, which becomes 1.225 s, and aim.z
    // then rises by 7.35 m.
    t = t * (1.0f + 0.225f * t);
    VECTOR3 aim = Add(d, Scaled(u, t));
    aim.z += 4.9f * t * t;
    const float length = Length(aim);
    if (length != 0.0f)
        aim = Scaled(aim, 1.0f / length);
    // range now belongs to the lead point, not the present position; it and dir are filled in even
    // when the result is false.
    range = length + target.GetRadius();
    dir = WorldDirToLocal(aim);
    return range >= p.minRange && range <= p.maxRange;
}

bool GUNBASE::IsOnTarget(const VECTOR3& d, float range, float radius) const {
    if (range > params_->maxRange || range < params_->minRange)
        return false;
    const float k = Dot(Barrel(), d);
    // The test below needs this: a negative k times (k + 0.001) can be positive and could pass a
    // target behind.
    if (k < 0.5f)
        return false;
    const float r = radius + 0.5f;
    // The allowed angle widens with radius and narrows with range: 100 m and radius 1.5 need k of
    // about 0.9991, some 4.2 m off the line.
    return range * range <= (range * range + r * r + 4.0f) * k * (k + 0.001f);
}

bool GUNBASE::InArc(const VECTOR3& d, float margin) const {
    const GUN_PARAMS& p = *params_;
    if (d.z > p.pitchLimitA[0] - margin || d.z < p.pitchLimitB[0] + margin)
        return false;
    // d.y over the flat length is the cosine of the yaw, compared with the limit on d's own side.
    // With margin 0 and the default 0.5, (0.6, 0.8, 0) is inside and (0.96, 0.28, 0) is not.
    const float c = d.x > 0.0f ? p.yawLimitA[1] : p.yawLimitB[1];
    return d.y > FastSqrt(d.x * d.x + d.y * d.y) * c - margin;
}

bool GUNBASE::IsInArcAtRange(const VECTOR3& d, float range) const {
    if (!(range > params_->minRange && range < params_->maxRange))
        return false;
    return InArc(d, FastReciprocal(4.0f * range));
}

bool GUNBASE::CanHitTarget(const GUNTARGET& target) const {
    // Judges the target where it is now, without lead.
    const VECTOR3 d = Sub(target.GetPosition(), LocalPointToWorld(VECTOR3{0.0f, 0.0f, 0.0f}));
    const float length = FastSqrt(Dot(d, d));
    const float h = length + 5.0f;
    if (!(h > params_->minRange && h < params_->maxRange) || length <= 0.0f)
        return false;
    const float margin = target.GetRadius() * FastReciprocal(4.0f * h);
    return InArc(WorldDirToLocal(Scaled(d, FastReciprocal(length))), margin);
}

}  // namespace AI
