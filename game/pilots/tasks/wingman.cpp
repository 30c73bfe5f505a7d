// The wingman tasks and their formation flying.

#include "pilots/tasks/wingman.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pilots/flight_path.h"
#include "pilots/pilot_numerics.h"
#include "pilots/pilot_plane.h"
#include "pilots/tasks/fly_to.h"
#include "pilots/tasks/task_registry.h"

namespace PILOTS {

namespace {

// Steers a plane toward a moving slot beside its leader, one step per call. FlyInFormation first
// settles whether the plane can fly the slot at all, then builds the slot point in the flight
// frame (y up) and fills a FORMATION_STEP. FarLaw (800 or more from the point) or NearLaw turns
// that into pitch, roll and rudder, and leaves the throttle as a correction T, which ApplyThrottle
// adds to the leader's own. The task kinds differ in where leader and slot come from; the player's
// kind records both in Follow and watches the leader for removal.
struct V3 {
    float x, y, z;
};
V3 Of(const VECTOR3& v) {
    return V3{v.x, v.y, v.z};
}
V3 operator+(V3 a, V3 b) {
    return V3{a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator-(V3 a, V3 b) {
    return V3{a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator*(V3 a, float k) {
    return V3{a.x * k, a.y * k, a.z * k};
}
float Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 Cross(V3 p, V3 q) {
    return V3{p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}
// A zero vector comes back unchanged rather than divided by its length.
V3 Unit(V3 v) {
    const float l = std::sqrt(Dot(v, v));
    return l > 0.0f ? v * (1.0f / l) : v;
}
// Rounding can carry the dot product of two unit vectors just past 1, where acos gives NaN.
float AcosClamped(float x) {
    return std::acos(std::clamp(x, -1.0f, 1.0f));
}

// The per-step quantities both steering laws read.
struct FORMATION_STEP {
    // F, U, S are the wingman's nose, up and side, and FL, UL, SL the leader's. D runs from the
    // wingman to the slot point, u is its direction, and V is the point's velocity relative to the
    // wingman.
    V3 F, U, S, FL, UL, SL, D, u, V;
    // e is the length of D, and ss, su, sf its parts along S, U, F. A1 and A2 limit the pitch and
    // roll corrections in radians, g is a gain per unit of distance, and c is the cosine between
    // the two noses.
    float e, ss, su, sf, g, A1, A2, c, l, al, Ge, Ge2, H, cs, cu, cf, vs, vu, T, Vs;
    float thetaE, psiE;
    bool loaded;
};

// Turns away from a neighbour at offset m and distance r, in place of the steering laws. It may
// read only S, U, F, g, A1 and ss, because FlyInFormation calls it before the rest of the step is
// filled.
void BreakAway(PILOT_PLANE& pilot, PILOT_PLANE& leader, const FORMATION_STEP& f, V3 m, float r) {
    const PILOT_PLANE_STATE& s = pilot.State();
    const float ml = Dot(m, f.S), mv = Dot(m, f.U), mf = Dot(m, f.F);
    const float rr = std::max(r, 1.0f);
    // Pitches away from the side the neighbour is on, harder when closer: with a length of 10, g
    // is 0.0025, so r = 4 gives 0.25 rad, and from r = 7.6 the step stays at 0.025.
    const float step = Clamp(std::max(0.5f - 25.0f * f.g * rr, 0.025f) * -Sign(mv), -f.A1, f.A1);
    pilot.AutoPitchAngle(s.pitch + step);
    pilot.AutoRoll(leader.State().bank - 0.08726646f * (Sign(ml) + 0.5f * Sign(f.ss)));
    pilot.AutoRudder();
    // A neighbour ahead means dropping back below the leader's throttle; one behind means at least
    // full throttle, while a boost level already above 1 is kept.
    if (mf > 0.0f)
        pilot.SetThrottle(leader.Throttle() - 0.25f);
    else if (!(pilot.Throttle() > 1.0f))
        pilot.SetThrottle(1.0f);
}

// Closes a large gap by aiming the nose at the slot point rather than copying the leader's
// attitude.
void FarLaw(PILOT_PLANE& pilot, const PILOT_PLANE_STATE& ls, FORMATION_STEP& f) {
    const PILOT_PLANE_STATE& s = pilot.State();
    if (f.al > -0.3f)
        f.T += 0.2f;
    const bool upright = std::fabs(f.F.y) < 0.95f;
    // Heading loses its meaning near the vertical, so there the angle between the target direction
    // and the side axis replaces the heading error.
    const float B = upright && std::fabs(f.u.y) < 0.95f
                        ? Clamp(WrapAngle(f.psiE - s.heading) * f.Ge2, -f.A2, f.A2)
                        : AcosClamped(Dot(f.u, f.S)) - 1.5707964f;
    // Inverted and rolled far from the leader's up, the plane levels its wings before it turns
    // toward the slot.
    if (Dot(f.U, f.UL) < -0.2f && f.U.y < -0.1f) {
        pilot.AutoBank(0.0f);
    } else {
        float R = 0.04f * f.g * f.ss + 0.5f * f.cs + B - 0.5f * s.rollRate - 0.1f * s.rollAcceleration;
        if (s.planeClass <= 1)
            R += B;
        pilot.AutoRoll(Clamp(R, -2.0f * f.A2, 2.0f * f.A2));
    }
    // P is an absolute pitch, not a change. A stalled plane leaves the slot's elevation out and
    // aims at 0.98 of its present pitch.
    const float P = s.stalled ? 0.98f * s.pitch
                              : Clamp(0.04f * f.g * f.su + 0.5f * f.cu + f.thetaE - 0.25f * s.pitchRate -
                                          0.01f * s.pitchAcceleration,
                                      -f.A1, 2.5f * f.A1);
    const float inverse = s.inverseStallSpeed, ias = s.indicatedAirspeed;
    // The slot is well above and the plane already slow with its nose over the leader's, so the
    // climb is held by load factor; chasing the pitch would cost more speed.
    if (P > 0.0f && s.pitch > ls.pitch + 0.03490658f && f.su > 50.0f && ias < f.Vs) {
        const bool armed = s.carriedLoads[0] > 0 || s.carriedLoads[1] > 0;
        const float nb = std::min((armed ? 0.58f : 0.65f) * inverse * ias, 1.8f);
        float N = nb - 0.8f - 0.5f * s.pitch - s.pitchRate - 0.02f * s.pitchAcceleration;
        if (s.pitch > 0.43633232f)
            N -= 0.1f * (s.pitch - 0.43633232f);
        const float q =
            Clamp(s.leftAngleOfAttack + s.rightAngleOfAttack - 0.7f * s.criticalAngleOfAttack, -0.2f, 0.05f);
        N -= 0.5f * q;
        const float C =
            s.planeClass <= 0 ? 15.0f : (s.planeClass == 1 ? 12.0f : (s.planeClass <= 3 ? 8.0f : 6.0f));
        // A is the climb rate to hold. Class 0 exactly at Vs gets 15; with a load and a fuel mass
        // fraction of 0.2 that becomes 15 * 0.6 = 9. Each unit of climb rate missing then adds
        // 0.01 to the load, up to 0.1.
        float A = C * Clamp((ias - f.Vs) * inverse + 1.0f, 0.2f, 1.2f);
        if (f.loaded)
            A *= Clamp(1.0f - 2.0f * s.fuelMassFraction, 0.3f, 0.9f);
        const float Z = std::min(N + std::min((A - s.verticalSpeed) * 0.01f, 0.1f), 0.4f);
        pilot.PullToLoad((s.bank - 0.7853982f) * 0.0333333333333f + 1.6f + Z, true);
    } else if (P > 2.0f * f.A1) {
        pilot.PullToLoad(0.8f * s.positiveLoadLimit, true);
    } else {
        pilot.AutoPitchAngle(P - 0.25f * s.pitchRate - 0.01f * s.pitchAcceleration);
    }
    pilot.AutoRudder();
}

// The bank change that lines the wingman's wings up with the leader's. sU is positive when both
// are upright or both inverted, where plain subtraction of the banks holds.
float BankToLeader(const PILOT_PLANE_STATE& s, const PILOT_PLANE_STATE& ls, const FORMATION_STEP& f,
                   float sU) {
    const bool upright = std::fabs(f.F.y) < 0.95f;
    if (upright && std::fabs(f.FL.y) < 0.9f && sU > 0.0f)
        return WrapAngle(ls.bank - s.bank);
    // Both noses are near the vertical the same way, where bank is undefined, so the angle between
    // the side axes is used, signed by their cross product.
    if (f.FL.y * f.F.y > 0.9f)
        return Sign(Cross(f.S, f.SL).y) * AcosClamped(Dot(f.S, f.SL));
    const float ufl = Dot(f.U, f.FL);
    const float n = std::sqrt(std::fabs(1.0f - ufl * ufl));
    // The wingman's up lies almost along the leader's nose; dividing by n would blow the angle up.
    if (n <= 0.1f)
        return 0.0f;
    float BT = 0.95f * AcosClamped(Dot(f.U, f.UL) / n);
    if (Dot(f.S, f.UL) * Dot(f.F, f.FL) < Dot(f.S, f.FL) * Dot(f.F, f.UL))
        BT = -BT;
    if (std::fabs(Dot(f.S, f.FL)) <= 0.01f && std::fabs(Dot(f.F, f.FL)) <= 0.01f)
        BT = 0.0f;
    return BT;
}

// Holds the slot by matching the leader's attitude and rates, with corrections for the remaining
// error. The gains below are straight lines in e meant for the range under 800 that FlyInFormation
// sends here.
void NearLaw(PILOT_PLANE& pilot, const PILOT_PLANE_STATE& ls, FORMATION_STEP& f, VECTOR3& slotError) {
    const PILOT_PLANE_STATE& s = pilot.State();
    const float sU = Sign(f.UL.y * f.U.y);
    const float PD = WrapAngle(ls.pitch - s.pitch) + 0.004f * Sign(f.U.y) * f.V.y;
    const float PE = WrapAngle(f.thetaE - s.pitch) * f.Ge2;
    const float BT = BankToLeader(s, ls, f, sU);
    const float e = f.e;
    // Kp, on closing speed, grows toward the slot: 1.12 at e = 0, 0.6 at 400. Kb, which pulls the
    // wings level, fades from 0.81 at 800 to 0.01 at the slot, so close in the leader's bank can
    // be held.
    const float Kp = 0.6f - 0.0013f * (e - 400.0f);
    const float Kw = 1.0f - 0.0007f * std::fabs(e - 500.0f);
    const float Kb = 0.81f - 0.001f * (800.0f - e);
    // The plane aims one unit short of the point, and the throttle eases off once it is past that.
    f.sf -= 1.0f;
    slotError.z = f.sf;
    if (f.sf < 0.0f)
        f.T += f.g * f.sf;
    const float PDc = std::fabs(std::cos(BT)) * PD;
    const float cb = std::cos(s.bank);
    // One plane is inverted against the other and the pitch is steep, so a firm pull replaces the
    // small pitch corrections.
    if (sU < 0.0f && (std::fabs(s.pitch) > 0.7853982f || cb * PDc > 1.0471976f)) {
        pilot.PullToLoad(0.8f * s.positiveLoadLimit, true);
    } else {
        float PC = ((0.3f * f.g * f.su + 0.45f * f.H + PE) * Kw + (0.1f * f.su + f.vu) * Kp * f.g +
                    0.4f * Kp * f.cu) *
                       cb * sU +
                   PDc;
        // Past 90 degrees of bank a pull lowers the pitch angle, so the limits swap and the wide
        // one stays on the pulling side.
        PC = cb >= 0.0f ? Clamp(PC, -0.5f * f.A1, 2.0f * f.A1) : Clamp(PC, -2.0f * f.A1, 0.5f * f.A1);
        const float Q =
            (1.0f + 0.25f * static_cast<float>(s.planeClass)) *
            (0.25f * (ls.pitchRate - s.pitchRate) - 0.3f * s.pitchRate - 0.005f * s.pitchAcceleration);
        if (ls.pitch > 0.08726646f && ls.pitch < 0.6981317f && s.pitch > ls.pitch + 0.03490658f &&
            f.su > 50.0f && s.indicatedAirspeed < 1.9f * s.stallSpeed)
            PC -= (f.Vs - s.indicatedAirspeed) * s.inverseStallSpeed * 0.12217305f;
        pilot.AutoPitchAngle(s.pitch + PC + Q);
    }
    const float rb = Clamp(0.5f * s.bank, -f.A2, f.A2);
    float RC = 0.7f * Kw * f.g * f.ss + Kp * f.cs - Kb * rb + 5.0f * f.g * f.l * ls.yawRate + BT;
    if (!s.realistic && std::fabs(RC) < 0.05235988f)
        RC += 0.01f * f.vs;
    if (f.al >= 0.0f)
        RC += 5.0f * Kp * f.g * (0.1f * f.ss + f.vs);
    RC = Clamp(RC, -2.5f * f.A2, 2.5f * f.A2);
    const float target = s.bank + RC + 0.5f * (ls.rollRate - s.rollRate) - 0.05f * s.rollAcceleration;
    // Corrections within A2 go to the roll controller, larger ones to the bank controller.
    if (std::fabs(RC) <= f.A2)
        pilot.AutoRoll(target);
    else
        pilot.AutoBank(target);
    const float Y =
        (ls.yawInput - s.yawInput) + 0.1f * (ls.yawRate - s.yawRate) + 0.05f * (Kw * f.g * f.ss + Kp * f.cs);
    // A rudder difference from the leader is copied; below 0.01 the automatic rudder works, with a
    // small push toward the slot when the plane is level and hardly turning.
    if (std::fabs(Y) > 0.01f) {
        pilot.FilterYawInput(s.yawInput + Y);
    } else {
        pilot.AutoRudder();
        if (s.rotationRate < 0.09f && std::fabs(s.bank) < 0.02f)
            pilot.FilterYawInput(s.yawInput + (Kw * f.g * f.ss + Kp * f.cs) * (s.realistic ? 0.15f : 0.25f));
    }
    if (e < 70.0f) {
        // Throttle corrections shrink near the slot to avoid surging: at e = 20 half of 2 * cf + T
        // remains.
        f.T = (e + 30.0f) * (2.0f * f.cf + f.T) * 0.01f;
        if (ls.rotationRate < 0.2f)
            f.T -= 3.0f * f.g * f.l * ls.yawRate;
    }
}

// Sets the leader's throttle plus T. A leader at 0.9 with T = 0.3 asks for 1.2, which becomes the
// boost level, or 1.0 without boost. Changes up to 0.001 are left alone.
void ApplyThrottle(PILOT_PLANE& pilot, PILOT_PLANE& leader, float T) {
    const PILOT_PLANE_STATE& s = pilot.State();
    float N = leader.Throttle() + T;
    if (N > 1.00001f)
        N = s.hasBoost ? s.boostLevel : 1.0f;
    if (pilot.AreAllEnginesStopped())
        pilot.StartEngines();
    if (std::fabs(N - pilot.Throttle()) > 0.001f) {
        if (N > 1.0f)
            pilot.SetFullThrottle();
        else
            pilot.SetThrottle(N);
    }
}

}  // namespace

// At d = 600 and c = 1 an offset of -20 becomes -120; the pull back stops at 300. Noses that
// differ stretch the result, from a factor of 1 at c = 0.8 to 1.4 at c = 0.
float WingmanAlongOffset(float a, float d, float c, float leaderClimb) {
    if (d > 400.0f && c > 0.0f)
        a -= std::min((d - 400.0f) * c * 0.5f, 300.0f);
    a *= 1.0f - 0.5f * std::fabs(leaderClimb);
    if (c < 0.8f)
        a *= 1.4f - 0.5f * std::fabs(c);
    return a;
}

// Zero up to 400, 10 seconds at 900, and 30 from 1900 on.
float WingmanLeadSeconds(float d) {
    return d > 400.0f ? std::min((d - 400.0f) * 0.02f, 30.0f) : 0.0f;
}

const char* PT_WINGMAN::GetName() const {
    // One buffer serves all instances, so the text holds until the next call.
    static char buffer[96];
    std::snprintf(buffer, sizeof buffer, "Wingman (%3.1f,%3.1f,%3.1f) %s", static_cast<double>(slotError.x),
                  static_cast<double>(slotError.y), static_cast<double>(slotError.z), kind_);
    return buffer;
}

// The checks run from ending the task to yielding the controls, and each returns before a control
// is touched. slotError is stored before the separation check, so the name stays current during a
// break away too.
void PT_WINGMAN::FlyInFormation(TASK_PLANE& plane) {
    PILOT_PLANE& pilot = plane.Pilot();
    const PILOT_PLANE_STATE& s = pilot.State();
    if (plane.IsUserPlane() &&
        ((s.fuelUse && s.fuelFraction < 0.25f) || (s.statusFlags & 0x20u) != 0 || s.engineThrust < 5.0f)) {
        plane.Unit().PopTask();
        return;
    }
    // On the ground the take-off task goes on top of this one, which stays on the stack beneath
    // it.
    if (s.flightState == 0) {
        if (AI::TASKFACTORYI* takeOff = TaskFactoryRoles().takeOff)
            takeOff->PushTask(&plane.Unit(), nullptr);
        return;
    }
    // The leader may be an adapter stored inside leaderRef, so leaderRef has to live to the end of
    // the step.
    TASK_PLANE_REF leaderRef(GetLeader(plane));
    TASK_PLANE* leader = leaderRef.get();
    if (leader == nullptr || (leader->Pilot().State().statusFlags & 0x1F00u) != 0 ||
        leader->Facts().outOfFight) {
        plane.Unit().PopTask();
        return;
    }
    // A running maneuver has the controls; steering here as well would fight it.
    if (pilot.CurrentManeuver() != nullptr)
        return;
    int danger = 0;
    if (s.altitude < 700.0 && !IsFlightPathClearOrAvoiding(pilot, &danger) && danger > 1) {
        RequestManeuver(pilot, "avoidg");
        return;
    }
    PILOT_PLANE& lp = leader->Pilot();
    const PILOT_PLANE_STATE& ls = lp.State();
    FORMATION_STEP f{};
    const bool lowClass = s.planeClass <= 2;
    f.A1 = lowClass ? 0.3490658f : 0.2094395f;
    f.A2 = lowClass ? 0.6108652f : 0.3490658f;
    // Longer planes get gentler gains: 0.0025 per unit at a length of 10. The floor of 1 keeps a
    // zero length from dividing.
    f.g = 0.025f / std::max(s.length, 1.0f);
    f.F = Of(s.nose), f.U = Of(s.up), f.S = Of(s.side);
    f.FL = Of(ls.nose), f.UL = Of(ls.up), f.SL = Of(ls.side);
    const VECTOR3 slot = GetFormationOffset(plane);
    f.l = slot.x;
    // Subtracting before narrowing to float keeps small gaps exact far from the origin.
    const V3 rel{static_cast<float>(s.position[0] - ls.position[0]),
                 static_cast<float>(s.position[1] - ls.position[1]),
                 static_cast<float>(s.position[2] - ls.position[2])};
    const float d = std::sqrt(Dot(rel, rel));
    f.c = Dot(f.FL, f.F);
    const float a = WingmanAlongOffset(slot.y, d, f.c, f.FL.y);
    // Averaging with the world's up lets the slot tilt half as far as the leader banks: 30 degrees
    // for a bank of 60.
    const V3 up2 = (f.UL + V3{0.0f, 1.0f, 0.0f}) * 0.5f;
    V3 side2, fwd2;
    // Below 30 degrees of climb or dive the frame is built from the leader's nose. Steeper, the
    // nose nears up2 and their cross product shrinks, so the side axis is used.
    if (std::fabs(f.FL.y) < 0.5f) {
        side2 = Unit(Cross(up2, f.FL));
        fwd2 = Cross(side2, up2);
    } else {
        fwd2 = Unit(Cross(f.SL, up2));
        side2 = Cross(up2, fwd2);
    }
    V3 point = side2 * f.l + fwd2 * a + up2 * slot.z;
    // Far behind, the plane aims where the leader will be; the clamp on vertical speed keeps a
    // dive or zoom from throwing the point far down or up.
    if (d > 400.0f) {
        V3 lv = Of(ls.velocity);
        lv.y = Clamp(lv.y, -10.0f, 25.0f);
        point = point + lv * WingmanLeadSeconds(d);
    }
    // Relative to the plane: the leader's offset from it plus the point's.
    f.D = point - rel;
    f.e = std::sqrt(Dot(f.D, f.D));
    // u is divided by the true distance before e is raised to 1 for the gains; at the point itself
    // u stays zero.
    f.u = f.e != 0.0f ? f.D * (1.0f / f.e) : f.D;
    f.e = std::max(f.e, 1.0f);
    f.ss = Dot(f.D, f.S), f.su = Dot(f.D, f.U), f.sf = Dot(f.D, f.F);
    slotError = VECTOR3{f.ss, f.su, f.sf};
    if (AI::UNITI* group = plane.Unit().GetGroup()) {
        for (AI::UNITI* m = group->GetFirstMember(); m != nullptr; m = m->GetNextMember()) {
            if (m == &plane.Unit())
                continue;
            const VECTOR3 mp = m->GetPosition();
            const V3 off =
                Of(SwapUpNorth(mp)) - V3{static_cast<float>(s.position[0]), static_cast<float>(s.position[1]),
                                         static_cast<float>(s.position[2])};
            const float r = std::sqrt(Dot(off, off));
            // The first member found within 1.4 spans decides, not the nearest. Unit positions are
            // swapped into the flight frame before they are compared.
            if (r < 1.4f * s.span) {
                BreakAway(pilot, lp, f, off, r);
                return;
            }
        }
    }
    const double dv[3] = {f.D.x, f.D.y, f.D.z};
    if (!DirectionAngles(dv, f.thetaE, f.psiE))
        f.thetaE = f.psiE = 0.0f;
    const float lyr = ls.yawRate, lpr = ls.pitchRate;
    // A turning leader swings the slot around itself; half of that motion is added to the
    // difference in velocity.
    f.V = (Of(ls.velocity) - Of(s.velocity)) +
          (f.SL * (a * lyr) - f.FL * (f.l * lyr) + f.UL * (a * lpr)) * 0.5f;
    f.vs = Dot(f.V, f.S), f.vu = Dot(f.V, f.U);
    const float vf = Dot(f.V, f.F);
    const float k = 1.0f / (0.4f * std::max(s.referenceSpeed + s.controlSurfaceAirspeed, 1.0f));
    const float w = Clamp(std::fabs(f.e - 500.0f) * 0.002f, 0.2f, 1.0f);
    f.cs = k * f.vs;
    f.cu = std::max(w * k * f.vu, -0.1f);
    f.cf = k * vf;
    f.al = Dot(f.u, f.F) - 0.05f;
    f.Ge = Clamp(f.e * f.g, 0.001f, 0.75f);
    f.H = Clamp(f.D.y * f.g, -0.25f, 0.25f);
    // With noses 60 degrees or more apart, throttle mainly closes the distance. Otherwise it
    // matches speed, and reacts harder (2.5 against 1.5) when the wingman is the faster.
    if (f.c <= 0.5f)
        f.T = f.H + (1.5f - f.c) * f.Ge + (f.c + 0.5f) * f.cf;
    else
        f.T = f.H + (f.cf > 0.0f ? 1.5f : 2.5f) * f.c * f.cf + f.Ge * f.al;
    f.Ge2 = std::max(f.Ge, 0.02f);
    f.loaded = s.carriedLoads[0] > 0 || s.carriedLoads[1] > 0 || s.hasUsableOrdnance;
    f.Vs = s.stallSpeed * (f.loaded ? 2.1f : 1.9f);
    if (f.e >= 800.0f)
        FarLaw(pilot, ls, f);
    else
        NearLaw(pilot, ls, f, slotError);
    // These overrides come after the steering law because both laws change T: a slow plane well
    // below its slot needs power whatever the distance along the nose says.
    if (std::fabs(ls.pitch) < 0.6981317f && s.pitch > 0.08726646f &&
        s.indicatedAirspeed < 2.5f * s.stallSpeed && f.su > 50.0f)
        f.T = f.su > 120.0f ? 0.5f : std::max(f.T, 0.1f);
    if (f.su > 50.0f && f.T < 0.05f)
        f.T = 0.05f;
    else if (f.T < 0.0f && f.c <= 0.7f && f.al >= -0.7f && f.e >= 100.0f && f.su >= -50.0f)
        f.T = 0.0f;
    ApplyThrottle(pilot, lp, f.T);
}

// ---- the three kinds ----

VECTOR3 PT_FLY2WINGMAN::GetFormationOffset(TASK_PLANE& plane) {
    if (plane.Unit().GetGroup() != nullptr)
        return plane.GroupFormationOffset(7);
    const PILOT_PLANE_STATE& s = plane.Pilot().State();
    return VECTOR3{1.8f * s.span, -2.5f * s.length, 0.25f * s.length};
}

// Null when the plane has no group or leads it, and FlyInFormation then pops the task.
AI::UNITI* PT_FLY2WINGMAN::GetLeader(TASK_PLANE& plane) {
    AI::UNITI* group = plane.Unit().GetGroup();
    AI::UNITI* first = group != nullptr ? group->GetFirstMember() : nullptr;
    return first != &plane.Unit() ? first : nullptr;
}

VECTOR3 PT_PAIRWINGMAN::GetFormationOffset(TASK_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.Pilot().State();
    return VECTOR3{3.0f * s.span, -3.0f * s.length, 0.25f * s.length};
}

AI::UNITI* PT_PAIRWINGMAN::GetLeader(TASK_PLANE& plane) {
    return plane.Unit().GetGroup() != nullptr ? plane.Unit().GetPrevMember() : nullptr;
}

// Accepts (0) just the planes for which GetLeader finds a member ahead; 2 refuses.
int PT_PAIRWINGMANFACTORY::Refuse(AI::UNITI* unit, void*) {
    return IsPlaneUnit(unit) && unit->GetGroup() != nullptr && unit->GetPrevMember() != nullptr ? 0 : 2;
}

PLAYER_WINGMAN_LOOKUPS& PlayerWingmanLookups() {
    static PLAYER_WINGMAN_LOOKUPS lookups;
    return lookups;
}

// Null returns come before the stack is cleared, so a failed call leaves the plane's tasks as they
// were. A parameter that is given must point to an AI::UNITI, since the cast cannot check it.
AI::TASKI* PT_PLAYERWINGMANFACTORY::CreateTask(AI::UNITI* unit, void* param) {
    const PLAYER_WINGMAN_LOOKUPS& find = PlayerWingmanLookups();
    if (unit == nullptr && find.user != nullptr)
        unit = find.user();
    if (unit == nullptr)
        return nullptr;
    auto* leader = static_cast<AI::UNITI*>(param);
    if (!IsPlaneUnit(leader))
        leader = find.nearestFriend != nullptr ? find.nearestFriend(*unit) : nullptr;
    if (leader == nullptr)
        return nullptr;
    if (shared_ == nullptr)
        shared_ = std::make_unique<PT_PLAYERWINGMAN>(*this);
    // Clearing comes before Follow: if it ends this same shared task, Finish drops the leader,
    // which would undo a Follow made earlier.
    unit->PushTaskOfKind(0, nullptr);
    shared_->Follow(*unit, *leader);
    return shared_.get();
}

// On the ground the task ends here, before FlyInFormation could push a take-off for the user's
// plane.
void PT_PLAYERWINGMAN::Update(TASK_PLANE* plane) {
    if (plane->Pilot().State().flightState == 0) {
        plane->Unit().PopTask();
        return;
    }
    FlyInFormation(*plane);
}

void PT_PLAYERWINGMAN::Finish(TASK_PLANE*) {
    active = false;
    Drop();
}

// Harmless to repeat: with no leader there is no watcher to remove.
void PT_PLAYERWINGMAN::Drop() {
    if (leader != nullptr)
        leader->RemoveRemovalWatcher(*this);
    leader = nullptr;
}

// With the leader cleared, the next step finds none and pops the task.
void PT_PLAYERWINGMAN::OnGunTargetRemoved(AI::UNITI& unit) {
    if (&unit == leader)
        leader = nullptr;
}

void PT_PLAYERWINGMAN::Follow(AI::UNITI& plane, AI::UNITI& newLeader) {
    Drop();
    leader = &newLeader;
    TASK_PLANE_REF lead(&newLeader);
    if (lead.get() != nullptr) {
        const PILOT_PLANE_STATE& ls = lead.get()->Pilot().State();
        const V3 at = Of(SwapUpNorth(plane.GetPosition()));
        const V3 rel = at - V3{static_cast<float>(ls.position[0]), static_cast<float>(ls.position[1]),
                               static_cast<float>(ls.position[2])};
        // Kept in the leader's axes as (lateral, along, vertical), the order of a slot: 30 along
        // its side and 50 behind gives (30, -50, 0).
        offset = VECTOR3{Dot(rel, Of(ls.side)), Dot(rel, Of(ls.nose)), Dot(rel, Of(ls.up))};
    }
    newLeader.AddRemovalWatcher(*this);
}

}  // namespace PILOTS
