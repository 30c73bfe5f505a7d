/*
 * Converts a plane's attitude between its three world axes and its angles, in both directions, and
 * turns world vectors into body ones. Neither form follows the other by itself: after changing
 * one, the caller runs the matching conversion. The axes must be of unit length, since the sine of
 * the pitch is read straight from the forward axis.
 */
#include "flight/model/attitude_angles.h"

#include <cmath>

#include "flight/model/fast_maths.h"

namespace FLIGHT {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.28318531f;

// arccos m without a call: a polynomial on the table square root.
float FastArcCos(float m) {
    constexpr float a = 0.236109f;
    constexpr float c = 0.990165f;
    // Past this limit the cubic works on sqrt(1 - m * m), which is small there: m = 0.8 gives 0.6
    // and an angle of about 0.645.
    constexpr float kLimit = 0.70711f;
    float b;
    if (std::fabs(m) >= 0.999999f)
        b = m < 0.0f ? kPi : 0.0f;
    else if (m < -kLimit)
        b = kPi - (a * (1.0f - m * m) + c) * FastSqrt(1.0f - m * m);
    else if (m > kLimit)
        b = (a * (1.0f - m * m) + c) * FastSqrt(1.0f - m * m);
    else
        b = kPi / 2.0f - m * (a * (m * m) + c);
    if (b < 1e-5f)
        b = 0.0f;
    else if (std::fabs(b - kPi) < 1e-5f)
        b = kPi;
    return b;
}

VECTOR3 Cross(const VECTOR3& p, const VECTOR3& q) {
    return VECTOR3{p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}

}  // namespace

void UpdateAttitudeAngles(ATTITUDE& a) {
    const VECTOR3& f = a.forward;
    const VECTOR3& u = a.up;
    const float h = std::sqrt(f.x * f.x + f.z * f.z);
    a.pitchAngle = std::atan2(f.y, h);
    a.absPitch = std::fabs(a.pitchAngle);
    a.sinPitch = f.y;
    a.cosPitch = h;
    // A vertical nose has no heading, and the divisions by h below would fail.
    if (h == 0.0f) {
        a.bank = std::atan2(-u.x, -u.z);
        a.absBank = std::fabs(a.bank);
        return;
    }
    float psi = std::atan2(f.x, f.z);
    if (psi < 0.0f)
        psi += kTwoPi;
    a.heading = psi;
    const float sx = f.x / h;
    const float sz = f.z / h;
    a.sinHeading = sx;
    a.cosHeading = sz;
    // The cosine between the up axis and the one without bank.
    const float m = -sx * f.y * u.x - sz * f.y * u.z + h * u.y;
    // The arccosine gives only the size of the bank; its sign comes from whether the right axis
    // points above or below the horizon.
    const float b = FastArcCos(m);
    float phi;
    if (a.right.y > 0.0f)
        phi = -b;
    else if (a.right.y < 0.0f)
        phi = b;
    else
        phi = m < 0.0f ? kPi : 0.0f;
    a.bank = phi;
    a.sinBank = std::sin(phi);
    a.cosBank = std::cos(phi);
    a.inverseCosBank = std::fabs(a.cosBank) > 0.1f ? 1.0f / a.cosBank : 10.0f;
    a.cosHeading = std::cos(psi);
    a.sinHeading = std::sin(psi);
    a.absBank = std::fabs(phi);
}

// Reads only the sines and cosines, so these must be set first. Heading 0, pitch 0 and bank 90
// degrees give up (1, 0, 0) and right (0, -1, 0), which UpdateAttitudeAngles reads back as a
// positive bank.
void SetAttitudeFromAngles(ATTITUDE& a) {
    const float sp = a.sinPitch, cp = a.cosPitch;
    const float sh = a.sinHeading, ch = a.cosHeading;
    const float sb = a.sinBank, cb = a.cosBank;
    a.forward = VECTOR3{cp * sh, sp, cp * ch};
    a.up = VECTOR3{ch * sb - sp * sh * cb, cp * cb, -ch * sp * cb - sh * sb};
    if (std::sqrt(a.forward.VectorLengthSquared()) >= 1e-5f)
        VectorNormalize(a.forward);
    if (std::sqrt(a.up.VectorLengthSquared()) >= 1e-5f)
        VectorNormalize(a.up);
    RebuildRightAxis(a);
}

VECTOR3 WorldToBody(const ATTITUDE& a, const VECTOR3& w) {
    const auto dot = [&w](const VECTOR3& v) { return w.x * v.x + w.y * v.y + w.z * v.z; };
    return VECTOR3{dot(a.right), dot(a.up), dot(a.forward)};
}

// The operand order fixes the handedness; swapped, the axis would point left.
void RebuildRightAxis(ATTITUDE& a) {
    a.right = Cross(a.up, a.forward);
    VectorNormalize(a.right);
}

void RebuildUpAxis(ATTITUDE& a) {
    a.up = Cross(a.forward, a.right);
    VectorNormalize(a.up);
}

void RebuildForwardAxis(ATTITUDE& a) {
    a.forward = Cross(a.right, a.up);
    VectorNormalize(a.forward);
}

}  // namespace FLIGHT
