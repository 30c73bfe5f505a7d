// The bombing and torpedo runs on ships.

#include "pilots/ship_attack.h"

#include <algorithm>
#include <cmath>

#include "ai/framework/unit.h"
#include "pilots/figure_controls.h"
#include "pilots/flight_path.h"
#include "pilots/pilot_numerics.h"

namespace PILOTS {

namespace {

constexpr float kRight70 = 1.2217305f;  // 70 degrees

// The scene has its third component up and the flight frame its second, so the last two are
// swapped: (3, 4, 50) becomes (3, 50, 4). What is read from the ship has to pass through here
// before it is compared with plane state.
VECTOR3 FromScene(const VECTOR3& v) {
    return VECTOR3{v.x, v.z, v.y};
}
float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float Length(const VECTOR3& v) {
    return std::sqrt(Dot(v, v));
}
VECTOR3 Scaled(const VECTOR3& v, float k) {
    return VECTOR3{v.x * k, v.y * k, v.z * k};
}
VECTOR3 Plus(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x + b.x, a.y + b.y, a.z + b.z};
}

// Null comes back both when no unit was given and when the unit has no gun target, so a caller
// needs just one test.
AI::GUNTARGET* ShipOf(const MNVR_PARAMS& p) {
    AI::UNITI* unit = p.GunTarget();
    return unit != nullptr ? unit->GetGunTarget() : nullptr;
}

// The roll law for a wanted bank b: steep banks are only levelled, an
// opposite bank is rolled through with the gentler controller.
void RollLaw(PILOT_PLANE& plane, float b) {
    // The wanted bank is ignored beyond 65 degrees. Between 65 and 85 the plane is sent a tenth of
    // its bank to the other side, so 70 degrees right asks for 7 left; beyond 85 it is simply
    // asked for level.
    const float B = plane.State().bank;
    if (std::fabs(B) > 1.4835298f)
        plane.AutoBank(0.0f);
    else if (std::fabs(B) > 1.134464f)
        plane.AutoBank(-0.1f * B);
    else if (b * B < 0.0f)
        plane.AutoBank(b);
    else
        plane.AutoRoll(b);
}

// The bank hold aimed short of b by the roll still to be stopped: a heavy
// type (class 2 and above) rolls out slowly and would overshoot the turn-in's
// bank by some 15 degrees, sinking toward the sea.
void HoldBank(PILOT_PLANE& plane, float b) {
    const PILOT_PLANE_STATE& s = plane.State();
    // Multiplying the rate by its own magnitude keeps its sign, so the lead works for rolls to
    // either side. At 0.3 rad/s it takes 3 * 0.09 = 0.27 rad, about 15 degrees, off b.
    if (s.planeClass >= 2)
        b -= 3.0f * s.rollRate * std::fabs(s.rollRate);
    plane.AutoBank(b);
}

// Pitching to f with damping k, after the dive correction when asked.
void PitchTo(PILOT_PLANE& plane, float f, float k, bool diveCorrection) {
    const PILOT_PLANE_STATE& s = plane.State();
    // The correction can only raise the nose, because it starts where the bracket is already
    // negative. Sinking at 10 m/s gives -5 + 2 = -3, so f goes up by 3 degrees.
    if (diveCorrection && s.verticalSpeed < -5.0f)
        f -= (0.5f * s.verticalSpeed + 2.0f) * 0.017453292f;
    plane.AutoPitchAngle(f - 2.0f * s.pitchRate - k * s.pitchAcceleration);
}

class BOMBSHIP_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "bship"; }
    const char* HelpText() const override { return " - bomb ship - target must be set"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS& p) const override {
        if (const std::int32_t refusal = CheckInFlight(plane))
            return refusal;
        if (plane.State().bombs <= 0)
            return kMnvrNoOrdnance;
        // This tests that a target was given, not that it is a ship. A unit without a gun target
        // passes here and makes Create return null, so callers must handle both answers.
        return p.Has(MNVR_PARAMS::kTargetGun) ? kMnvrStarted : kMnvrMissingParameter;
    }
    // No run without a ship to read.
    PLNMNVR* Create(const MNVR_PARAMS& p) const override {
        AI::GUNTARGET* ship = ShipOf(p);
        return ship != nullptr ? new PM_BOMBSHIP(ship) : nullptr;
    }
};

class TORPEDOSHIP_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "tship"; }
    const char* HelpText() const override { return " - torpedo ship - target must be set"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS& p) const override {
        if (const std::int32_t refusal = CheckInFlight(plane))
            return refusal;
        // The kind of torpedo is not looked at here. Begin takes kinds 1 and 2 alone, so a run
        // that passes this check can still end in its first call.
        if (plane.State().torpedoes <= 0)
            return kMnvrNoOrdnance;
        return p.Has(MNVR_PARAMS::kTargetGun) ? kMnvrStarted : kMnvrMissingParameter;
    }
    PLNMNVR* Create(const MNVR_PARAMS& p) const override {
        AI::GUNTARGET* ship = ShipOf(p);
        return ship != nullptr ? new PM_TORPEDOSHIP(ship) : nullptr;
    }
};

}  // namespace

const MNVRFACTORY& BombShipFactory() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for later use.
    static const BOMBSHIP_FACTORY factory;
    return factory;
}

const MNVRFACTORY& TorpedoShipFactory() {
    static const TORPEDOSHIP_FACTORY factory;
    return factory;
}

// One frame's geometry of the run.
struct SHIP_ATTACK::FRAME {
    float dx = 0.0f, dz = 0.0f, D0 = 0.0f;
    // The vector from the plane to the current aim point. Aim chooses the point by phase: the lead
    // point before phase 5, then the egress point or the ship itself.
    VECTOR3 a{0.0f, 0.0f, 0.0f};
    float D = 0.0f, E = 0.0f, H = 0.0f;
    float r3 = 0.0f, facing = 0.0f;  // distance to the ship and the nose's share toward it
    // c is the height margin, positive when the plane is too high. The pitch laws subtract it and
    // the throttle law lowers power with it, so a changed sign would turn descents into climbs. kz
    // widens the pitch limits in SteerBeside.
    float c = 0.0f, kz = 0.0f;
};

SHIP_ATTACK::SHIP_ATTACK(AI::GUNTARGET* ship, bool torpedoRun) : target(ship), torpedo_(torpedoRun) {
    // Without a ship nothing is linked or read; Begin then sees the null target and ends the run.
    if (target == nullptr)
        return;
    // Joining the ship's ring is what brings its removal to Receive. Without it target would
    // dangle once the ship is gone.
    LinkInto(target->Ring());
    ReadTarget();
}

void SHIP_ATTACK::ReadTarget() {
    tgtPos = FromScene(target->GetPosition());
    tgtVel = FromScene(target->GetVelocity());
    // Course and speed are kept horizontal, so lead, offset and egress points are not tilted by
    // the ship's vertical motion. tgtSpeed must be taken after this line, since other code divides
    // tgtVel by it to get a unit course.
    tgtVel.y = 0.0f;
    tgtDir = FromScene(target->GetDirection());
    tgtDir.y = 0.0f;
    tgtSpeed = Length(tgtVel);
}

void SHIP_ATTACK::Receive(AI::REMOVEGUNTGT& /*event*/) {
    // The pointer is just cleared here, as no plane is at hand to steer. The next Tick finds it
    // null and switches to the climb-out, flying on with the last position read.
    target = nullptr;
    UnlinkReceiver();
}

bool SHIP_ATTACK::WeaponsLeft(const PILOT_PLANE_STATE& s) const {
    return torpedo_ ? s.torpedoes > 0 : s.bombs > 0;
}

// The callers return straight after this, so nothing steers the plane once the maneuver has been
// reset.
void SHIP_ATTACK::EndRun(PILOT_PLANE& plane) {
    if (torpedo_)
        plane.ClearTorpedoArmed();
    plane.ResetManeuver();
}

void SHIP_ATTACK::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const bool armed = torpedo_ ? s.torpedoes > 0 && (s.torpedoKind == 1 || s.torpedoKind == 2) : s.bombs > 0;
    if (!Airborne(plane) || target == nullptr || !armed || s.outOfAction) {
        EndRun(plane);
        return;
    }
    if (torpedo_) {
        // The record holds hundredths, so 1800 gives 18. A negative record keeps the member's
        // default, and anything under 0.1 becomes 1.5, which keeps Aim from dividing by zero.
        const int speed = plane.TorpedoRecordSpeed();
        if (speed >= 0)
            torpSpeed = 0.01f * static_cast<float>(speed);
        if (torpSpeed < 0.1f)
            torpSpeed = 1.5f;
    } else {
        plane.SetBombRelease(48, 10);
    }
    rel = VECTOR3{tgtPos.x - static_cast<float>(s.position[0]), 0.0f,
                  tgtPos.z - static_cast<float>(s.position[2])};
    // The offset is worked out once, here. A run that starts over at phase 0 uses the same side
    // and distance again, even if the plane now comes from the other side.
    SetApproachOffset(s);
}

// The approach point lies well to the side of the ship's course and a little
// ahead of or behind it, on the side the plane comes from.
void SHIP_ATTACK::SetApproachOffset(const PILOT_PLANE_STATE& s) {
    // The point moves outward with pilotState: a bomb run with state 2 uses 3100 + 400 = 3500.
    const float side = torpedo_ ? 250.0f * static_cast<float>(s.pilotState) + 3200.0f
                                : 200.0f * static_cast<float>(s.pilotState) + 3100.0f;
    const float along = torpedo_ ? 450.0f : 500.0f;
    const bool moving = tgtSpeed > 0.5f;
    const VECTOR3 course = moving ? tgtVel : tgtDir;
    // A moving ship's course is its velocity, not a unit vector, so its speed is divided out.
    // Below 0.5 the velocity gives no usable course and the ship's heading is taken instead.
    const float scale = moving ? side / tgtSpeed : side;
    // The sign tells which side of the course the plane is on. With the course along +z and the
    // ship 1000 to +x of the plane, the value is -1000, and the second branch puts the point at
    // -x, the plane's own side.
    if (rel.z * course.x - rel.x * course.z >= -0.001f)
        approachOfs = VECTOR3{course.z * scale, 0.0f, -course.x * scale};
    else
        approachOfs = VECTOR3{-course.z * scale, 0.0f, course.x * scale};
    const float m =
        moving ? Dot(rel, tgtVel) / (tgtSpeed * (Length(rel) + 0.1f)) : Dot(rel, tgtDir) * Dot(rel, s.nose);
    const VECTOR3 ahead = Scaled(course, moving ? along / tgtSpeed : along);
    // For a moving ship m is the cosine between the line to it and its course. Above 0.2 the plane
    // comes from astern and the point shifts back; below 0.2 it shifts forward.
    if (m > 0.2f)
        approachOfs = Plus(approachOfs, Scaled(ahead, -1.0f));
    else if (m < 0.2f)
        approachOfs = Plus(approachOfs, ahead);
}

void SHIP_ATTACK::Aim(const PILOT_PLANE_STATE& s, FRAME& f) const {
    f.dx = tgtPos.x - static_cast<float>(s.position[0]);
    f.dz = tgtPos.z - static_cast<float>(s.position[2]);
    f.D0 = std::sqrt(f.dx * f.dx + f.dz * f.dz);
    const float V = Length(s.velocity);
    // Before phase 5 the aim leads the ship by the time the weapon run needs. Bombs from 1500 m at
    // 100 m/s give t = 15.5 s, so a ship doing 10 m/s is led by 155 m. Tick has already ended the
    // run for speeds under 0.1, so V is not zero here.
    if (phase < 5) {
        float t = f.D0 / V + 0.5f;
        // A torpedo adds its own running time. The run is taken as 550 m, or in phases 3 and 4
        // inside 900 m as half of D0 + 400, which is 450 m at D0 = 500.
        if (torpedo_)
            t = phase <= 2 || f.D0 >= 900.0f ? f.D0 / V + 550.0f / torpSpeed
                                             : f.D0 / V + (f.D0 + 400.0f) * 0.5f / torpSpeed;
        f.a = VECTOR3{f.dx + tgtVel.x * t, torpedo_ ? tgtVel.y * t : 0.0f, f.dz + tgtVel.z * t};
        f.D = Length(f.a);
    } else if (torpedo_ && phase >= 6) {
        f.a = VECTOR3{f.dx, 0.0f, f.dz};
        f.D = f.D0;
    } else {
        // The egress point: half the approach offset back, 3.5 km down the course.
        const VECTOR3 down = tgtSpeed > 0.5f ? Scaled(tgtVel, 3500.0f / tgtSpeed) : Scaled(tgtDir, 3500.0f);
        f.a = VECTOR3{f.dx - (0.5f * approachOfs.x - down.x), s.groundHeight + 50.0f,
                      f.dz - (0.5f * approachOfs.z - down.z)};
        // D is the distance to the ship here although a points to the egress point. The 600 and
        // 1200 limits in Egress therefore measure how far the ship has been left behind.
        f.D = f.D0;
    }
    const double a[3] = {f.a.x, f.a.y, f.a.z};
    DirectionAngles(a, f.E, f.H);
    const VECTOR3 toShip{tgtPos.x - static_cast<float>(s.position[0]),
                         tgtPos.y - static_cast<float>(s.position[1]), f.dz};
    f.r3 = std::sqrt(f.dx * f.dx + toShip.y * toShip.y + f.dz * f.dz);
    f.facing = f.r3 > 1.0f ? (f.dx * s.nose.x + toShip.y * s.nose.y + f.dz * s.nose.z) / f.r3 : 0.0f;
}

void SHIP_ATTACK::HeightMargin(PILOT_PLANE& plane, FRAME& f) const {
    const PILOT_PLANE_STATE& s = plane.State();
    const float absB = std::fabs(s.bank), h = s.heightAboveGround;
    // The reference height grows with bank to keep the low wing off the water, and the vertical
    // speed looks 0.2 s ahead. A bomber at 30 m, banked 0.2 rad and sinking at 5 m/s, has 30 - 23
    // - 3 - 1 = 3.
    f.c = torpedo_ ? h - 24.0f - 20.0f * absB : h - 23.0f - 15.0f * absB;
    f.c += 0.2f * s.verticalSpeed;
    if (phase == 0 || phase == 1) {
        // Far out the plane is kept higher. At D = 4000 phase 0 takes off 15 + 5 + 20 + 10 = 50,
        // so level flight settles near 73 m for bombs; phase 1 takes off just the first 20.
        f.c -= std::min(0.01f * f.D, 15.0f) + 5.0f;
        if (phase == 0)
            f.c -= std::min(0.005f * f.D, 250.0f) + 10.0f;
    } else if (phase == 5) {
        // Inside 300 m this term turns negative and lets the plane lower. While the nose still
        // points at the ship, the next term pulls it up again: at 99 m the two are about -10 and
        // +10.
        f.c -= std::min((f.r3 - 300.0f) * 0.05f, 20.0f);
        if (f.facing > 0.8f)
            f.c -= std::min(500.0f / (f.r3 + 1.0f), 50.0f) + 5.0f;
        // With the ship no longer ahead, the whole margin is replaced and the plane stays down
        // near 15 m while it leaves.
        if (f.facing < 0.6f && f.r3 > 70.0f && f.D < 800.0f)
            f.c = h - 15.0f;
    }
    // Over land the run is flown higher.
    if ((phase == 0 || phase == 1 || phase == 5) && s.surfaceType != 1)
        f.c -= 50.0f;
    const float hl = torpedo_ ? std::min(0.1f * h, 75.0f) : std::min(0.12f * h, 80.0f);
    const float far = torpedo_ ? std::min(0.004f * f.D, 250.0f) : std::min(0.005f * f.D, 250.0f);
    // The limits keep one large error from ruling the pitch and power laws. For a torpedo at h =
    // 100 and D = 4000 the margin stays within -86 and 60.
    f.c = Clamp(f.c, -(far + hl + 60.0f), hl + 50.0f);
    f.kz = std::min(0.005f * h, 0.2f);
}

void SHIP_ATTACK::Throttle(PILOT_PLANE& plane, const FRAME& f) const {
    // From phase 5 on, the power set at the change of phase stays in force.
    if (phase >= 5)
        return;
    const PILOT_PLANE_STATE& s = plane.State();
    const float vmin = std::max(1.6f * s.stallSpeed, torpedo_ ? 95.0f : 105.0f);
    // At vmin, on height and level, this gives 0.85. Being 3 too slow reaches 1.0, and being 15
    // too low also adds 0.15.
    const float thr = 0.85f - ((s.indicatedAirspeed - vmin) + 0.2f * f.c) * 0.05f + 0.1f * std::fabs(s.bank);
    if (thr > 1.0f)
        plane.SetFullThrottle();
    else
        plane.SetThrottle(thr);
}

void SHIP_ATTACK::Ground(PILOT_PLANE& plane, FRAME& f) const {
    // Phases 1 to 4 skip the terrain test. The reduction comes after the clamp in HeightMargin, so
    // it acts in full: a danger of 1 takes off 77.5, a danger of 2 takes off 152.5.
    if (phase != 0 && phase <= 4)
        return;
    int danger = kNoGroundDanger;
    if (!IsFlightPathClear(plane, &danger))
        f.c -= (static_cast<float>(danger) - 0.5f) * 75.0f + 40.0f;
}

void SHIP_ATTACK::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!Airborne(plane) || Length(s.velocity) < 0.1f || s.outOfAction) {
        EndRun(plane);
        return;
    }
    if (target == nullptr) {
        // Set again on each frame without a ship, so no other phase can run until ClimbOut ends
        // the maneuver.
        phase = 6;
        plane.SetFullThrottle();
    } else if (s.stepCount % 10 == 0) {
        ReadTarget();
    }
    FRAME f;
    Aim(s, f);
    // The aim point has been reached or passed. With weapons left the approach starts over,
    // otherwise the plane leaves. The frame is not aimed again, so the new phase first works with
    // the old lead point.
    if (phase < 5 && f.D < 100.0f) {
        if (!WeaponsLeft(s)) {
            phase = 5;
            plane.SetFullThrottle();
        } else {
            phase = 0;
        }
    }
    HeightMargin(plane, f);
    // The order matters in phase 0, where both steps act. A torpedo plane adds power for rising
    // ground as well as pitch; a bomber has its throttle set before the ground is tested and
    // answers with pitch alone.
    if (torpedo_) {
        Ground(plane, f);
        Throttle(plane, f);
    } else {
        Throttle(plane, f);
        Ground(plane, f);
    }
    switch (phase) {
        case 0:
            Approach(plane, f);
            return;
        case 1:
            RunIn(plane, f);
            return;
        case 2:
            TurnIn(plane, f);
            return;
        case 3:
            FinalRun(plane, f);
            return;
        case 4:
            Release(plane, f);
            return;
        case 5:
            Egress(plane, f);
            return;
        case 6:
            ClimbOut(plane);
            return;
        default:
            plane.ClearWeaponRelease();
            if (torpedo_)
                plane.SetThrottle(0.85f);
            EndRun(plane);
            return;
    }
}

bool SHIP_ATTACK::SteerBeside(PILOT_PLANE& plane, const FRAME& f, float share, bool runIn) {
    const PILOT_PLANE_STATE& s = plane.State();
    // The point is the lead point plus a share of the side offset; with an offset of 3500, a share
    // of 0.75 steers 2625 to the side.
    const VECTOR3 p = Plus(f.a, Scaled(approachOfs, share));
    const double pv[3] = {p.x, p.y, p.z};
    float e = 0.0f, h = 0.0f;
    DirectionAngles(pv, e, h);
    const float herr = WrapAngle(h - s.heading), dist = Length(p);
    bool near;
    // A bomber also counts the point as reached when it is fairly close but more than 70 degrees
    // off the nose, so it does not circle a point inside its turn. The approach asks for low
    // height too, under the 125 and 120 that RunIn accepts, which keeps the phases from flipping
    // back and forth.
    if (runIn)
        near = dist < (torpedo_ ? 700.0f : 800.0f) ||
               (!torpedo_ && dist < 1400.0f && std::fabs(herr) > kRight70);
    else
        near = s.heightAboveGround < (torpedo_ ? 115.0f : 110.0f) &&
               (dist < (torpedo_ ? 400.0f : 500.0f) ||
                (!torpedo_ && dist < 1500.0f && std::fabs(herr) > kRight70));
    if (near) {
        plane.AutoTrimWhenSteady();
        return true;
    }
    const float b = Clamp(1.7f * herr, -0.7853982f, 0.7853982f);
    RollLaw(plane, b);
    float pitch;
    if (runIn)
        pitch = Clamp(0.25f * std::fabs(std::sin(s.bank)) - 0.007f * f.c -
                          (torpedo_ ? 0.03f : 0.032f) * s.verticalSpeed,
                      torpedo_ ? -(0.20943952f + f.kz) : -0.20943952f, 0.7853982f);
    else
        pitch = Clamp(0.25f * std::fabs(std::sin(s.bank)) - 0.007f * f.c - 0.03f * s.verticalSpeed,
                      -(0.20943952f + f.kz), 0.5235988f + f.kz);
    PitchTo(plane, pitch, 0.1f, true);
    // The rudder takes over small heading errors only when the plane is nearly level and not too
    // high; otherwise it just follows the turn.
    if (f.c < 3.0f && std::fabs(s.bank) < 0.17453292f && std::fabs(b) < 0.17453292f)
        plane.AutoSteer(s.heading + 0.5f * (s.drift + herr), (torpedo_ ? 0.2f : 0.4f) * herr);
    else
        plane.AutoRudder();
    return false;
}

void SHIP_ATTACK::Approach(PILOT_PLANE& plane, FRAME& f) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float nearLimit = torpedo_ ? 400.0f : 500.0f, backLimit = torpedo_ ? 1700.0f : 2000.0f;
    const bool behind = f.D < backLimit && Dot(f.a, s.nose) / f.D < -0.1f;
    if (s.heightAboveGround > 80.0f || f.D > 6000.0f || f.D < nearLimit || behind) {
        // Close in, the wider share sends the plane further out and gives it room for a new run.
        if (SteerBeside(plane, f, f.D < 800.0f ? 1.5f : 1.0f, false))
            phase = 1;
        return;
    }
    // Already low, at a fitting range and with the ship not behind, the plane goes straight on in
    // the same frame, so no frame passes without steering.
    phase = 1;
    RunIn(plane, f);
}

void SHIP_ATTACK::RunIn(PILOT_PLANE& plane, FRAME& f) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float facing = Dot(f.a, s.nose) / f.D;
    const bool holds =
        torpedo_ ? s.heightAboveGround <= 125.0f && f.D >= 200.0f && !(f.D < 1000.0f && facing < -0.1f)
                 : s.heightAboveGround <= 120.0f && f.D >= 100.0f && (f.D >= 900.0f || facing >= -0.1f);
    if (!holds) {
        phase = 0;
        return;
    }
    if (f.D > (torpedo_ ? 2100.0f : 2000.0f)) {
        if (SteerBeside(plane, f, 0.75f, true))
            phase = 2;
        return;
    }
    // Inside this range the side point is dropped and the turn toward the lead point starts at
    // once.
    phase = 2;
    TurnIn(plane, f);
}

void SHIP_ATTACK::TurnIn(PILOT_PLANE& plane, const FRAME& f) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float herr = WrapAngle(f.H - s.heading), h = s.heightAboveGround;
    HoldBank(plane, Clamp((torpedo_ ? 1.6f : 1.7f) * herr, -0.9599311f, 0.9599311f));
    plane.AutoRudder();
    float pitch =
        0.4f * std::fabs(std::sin(s.bank)) - 0.007f * f.c - (torpedo_ ? 0.04f : 0.05f) * s.verticalSpeed;
    const float floor = torpedo_ ? 20.0f : 22.0f;
    // A bomber at 12 m gets (22 - 12) * 0.05 = 0.5 rad of extra nose-up, which outweighs the other
    // terms near the water.
    if (h < floor)
        pitch += (floor - h) * 0.05f;
    pitch = Clamp(pitch - 0.4f * s.pitchOffset, -0.2617994f, 1.0471976f);
    PitchTo(plane, pitch, torpedo_ ? 0.25f : 0.1f, true);
    // Within 10 degrees of the lead heading the turn is done, and the roll input is zeroed so it
    // is not carried into the final run. A turn that never gets there is caught by the 100 m test
    // in Tick.
    if (std::fabs(herr) < 0.17453292f) {
        plane.AutoTrimWhenSteady();
        plane.FilterRollInput(0.0f);
        phase = 3;
    }
}

void SHIP_ATTACK::FinalRun(PILOT_PLANE& plane, const FRAME& f) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float herr = WrapAngle(f.H - s.heading), h = s.heightAboveGround;
    const float b = torpedo_ ? Clamp(1.5f * herr, -0.34906584f, 0.34906584f)
                             : Clamp(1.6f * herr, -0.34906584f, 0.34906584f);
    HoldBank(plane, b);
    float pitch = -0.01f * f.c - 0.02f * s.verticalSpeed;
    if (torpedo_ && h < 20.0f)
        pitch += (20.0f - h) * 0.05f;
    else if (!torpedo_ && h < 19.0f)
        pitch += (19.0f - h) * 0.06f;
    pitch = Clamp(pitch, -0.20943952f, 0.43633232f) - 0.6f * s.pitchOffset;
    PitchTo(plane, pitch, torpedo_ ? 0.25f : 0.1f, false);
    plane.AutoSteer(s.heading + 0.5f * b + 0.25f * s.drift, (torpedo_ ? 0.4f : 0.2f) * herr);
    // Only over open water is the run carried to the release.
    if (!(f.D >= (torpedo_ ? 400.0f : 350.0f) && s.surfaceType == 1 && Dot(f.a, s.nose) >= -0.1f)) {
        phase = 0;
        return;
    }
    // The bomb range grows with speed: at 100 m/s it opens at 550 m and the test above closes it
    // at 350 m. Bank and height margin must be small as well, so the release starts from steady
    // flight.
    const bool ready = torpedo_ ? f.D < 950.0f && std::fabs(s.bank) < 0.13962634f && std::fabs(f.c) < 6.0f
                                : f.D < 4.7f * Length(s.velocity) + 80.0f &&
                                      std::fabs(s.bank) < 0.12217305f && std::fabs(f.c) < 9.0f;
    if (ready) {
        plane.AutoTrimWhenSteady();
        phase = 4;
    }
}

void SHIP_ATTACK::Release(PILOT_PLANE& plane, const FRAME& f) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float h = s.heightAboveGround;
    const float sErr = Clamp(WrapAngle(f.H - s.heading), -0.17453292f, 0.17453292f);
    if (torpedo_)
        plane.AutoRoll(Clamp(1.3f * sErr, -0.2617994f, 0.2617994f) - 0.25f * s.bank);
    else
        plane.AutoRoll(-0.25f * s.bank);
    // Near the right height the altitude hold takes over; further off, pitch is driven by the
    // margin as in the final run.
    if (std::fabs(f.c) >= 3.0f) {
        const float floor = torpedo_ ? 20.0f : 19.0f;
        float pitch = -0.007f * f.c - 0.01f * s.verticalSpeed;
        if (h < floor)
            pitch += (floor - h) * 0.05f;
        PitchTo(plane, Clamp(pitch, -0.20943952f, 0.2617994f) - 0.6f * s.pitchOffset, 0.25f, false);
    } else {
        plane.AutoAltitude(s.groundHeight + (torpedo_ ? 25.0f : 20.0f));
    }
    plane.AutoSteer(s.heading + 0.5f * (s.drift + sErr), 0.4f * sErr);
    if (torpedo_) {
        // The gates are tested on each frame of this phase, so a plane slightly off keeps
        // correcting and drops once it fits.
        if (std::fabs(f.c) < 6.0f && std::fabs(sErr) < 0.12217305f)
            plane.DropTorpedo();
    } else if (std::fabs(f.c) < 8.0f) {
        plane.DropBombs();
    }
    const PILOT_PLANE_STATE& now = plane.State();
    if (WeaponsLeft(now) && f.D >= 300.0f && Dot(f.a, s.nose) >= -0.1f && std::fabs(sErr) <= 0.20943952f)
        return;
    // The break-away.
    phase = 5;
    plane.SetFullThrottle();
    plane.AutoTrimWhenSteady();
    if (torpedo_) {
        const VECTOR3 down = tgtSpeed > 0.5f ? Scaled(tgtVel, 3500.0f / tgtSpeed) : Scaled(tgtDir, 3500.0f);
        // The egress point is worked out here because the frame still holds the lead point of
        // phase 4. The cross product's sign picks the side to roll to.
        const float ex = f.dx - (0.5f * approachOfs.x - down.x), ez = f.dz - (0.5f * approachOfs.z - down.z);
        plane.FilterRollInput(0.7f * Sign(ex * s.nose.z - ez * s.nose.x));
    } else {
        plane.FilterRollInput(Sign(WrapAngle(f.H - s.heading)));
        plane.FilterPitchInput(s.pitchInput + 0.3f);
    }
}

void SHIP_ATTACK::Egress(PILOT_PLANE& plane, const FRAME& f) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (torpedo_)
        plane.ClearTorpedoArmed();
    else
        plane.ClearWeaponRelease();
    const float b = torpedo_ ? Clamp(1.2f * WrapAngle(f.H - s.heading), -0.87266463f, 0.87266463f)
                             : Clamp(1.9f * WrapAngle(f.H - s.heading), -1.0471976f, 1.0471976f);
    if (f.D < 600.0f) {
        plane.AutoBank(b);
        plane.AutoRudder();
        float pitch = 0.5f * f.E + 0.3f * std::fabs(std::sin(s.bank)) + 0.08726646f - 0.006f * f.c -
                      0.01f * s.verticalSpeed;
        pitch = torpedo_ ? Clamp(pitch, -0.13962634f, 0.5235988f) : Clamp(pitch, -0.2617994f, 1.0471976f);
        // Added after the clamp, so a plane passing within 100 m of the ship can pitch up 30
        // degrees beyond the usual limit.
        if (f.r3 < 100.0f)
            pitch += 0.5235988f;
        plane.AutoPitchAngle(pitch - s.pitchRate);
    } else if (f.D <= 1200.0f) {
        plane.AutoBank(-0.1f * s.bank);
        plane.AutoRudder();
        plane.AutoPitchAngle(0.034906585f - 0.002f * f.c - 0.005f * s.verticalSpeed - s.pitchRate);
    } else if (!WeaponsLeft(s)) {
        phase = 7;
        plane.SetThrottle(0.85f);
        plane.AutoTrimWhenSteady();
    } else {
        phase = 0;
    }
}

void SHIP_ATTACK::ClimbOut(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // Control is handed back once the plane is at 100 m, within 4 degrees of level and climbing.
    // Until then the pitch aim is 8 degrees, less as the climb passes 1.5 m/s.
    if (s.heightAboveGround < 100.0f || std::fabs(s.bank) > 0.06981317f || s.verticalSpeed < 0.1f) {
        plane.AutoBank(-0.1f * s.bank);
        plane.AutoRudder();
        plane.AutoPitchAngle(0.13962634f - (s.verticalSpeed - 1.5f) * 0.004f - s.pitchRate);
        return;
    }
    plane.SetThrottle(0.85f);
    plane.AutoTrimWhenSteady();
    plane.ClearWeaponRelease();
    EndRun(plane);
}

}  // namespace PILOTS
