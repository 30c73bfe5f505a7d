/*
 * Supplies the random starts and the value curves that particles are made from. Emitters draw a
 * position and a velocity from RandomSigned, using a sine table for most of their trigonometry.
 * Curves answer either a starting value from Begin or a value at a point x, and some add a fresh
 * random spread at each call. The Build functions, SetMiddleTime and Make precompute reciprocals
 * and rates, so they must run before a track is evaluated.
 */
#include "render/particles/particle_tracks.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "core/maths/random15.h"

namespace {

constexpr int kSineEntries = 8192;
constexpr float kPi = std::numbers::pi_v<float>;

const std::array<float, kSineEntries>& SineTable() {
    // Built on the first call and shared afterwards.
    static const std::array<float, kSineEntries> table = [] {
        std::array<float, kSineEntries> entries{};
        for (int i = 0; i < kSineEntries; ++i)
            entries[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineEntries));
        return entries;
    }();
    return table;
}

// The table index of an angle: its fraction of a turn in 8192ths, rounded to
// nearest (ties to even). Turns + 1536 stored as a float keep that fraction
// in their lowest 13 mantissa bits (one step is 1/8192 between 1024 and
// 2048); the store does the rounding. Holds for |turns| below 512.
int SineIndex(float angle) {
    const float turns = angle * 0.159155f;
    const float stored = turns + 1536.0f;
    std::uint32_t bits;
    std::memcpy(&bits, &stored, sizeof bits);
    // The mask also wraps negative angles: minus a quarter turn is stored as 1535.75, whose low
    // bits give 6144, three quarters of the table, where the sine is -1.
    return static_cast<int>(bits & (kSineEntries - 1));
}

// x ± range with a fresh uniform number.
float Vary(float x, float range) {
    return x + RandomSigned() * range;
}

FRGB Mix(const FRGB& a, const FRGB& b, float s) {
    return FRGB{(1 - s) * a.r + s * b.r, (1 - s) * a.g + s * b.g, (1 - s) * a.b + s * b.b};
}

float Mix(float a, float b, float s) {
    return a + s * (b - a);
}

}  // namespace

float TableSin(float angle) {
    return SineTable()[SineIndex(angle)];
}

float TableCos(float angle) {
    // Cosine is sine a quarter turn ahead, 2048 entries. The mask wraps the sum: 7000 + 2048
    // becomes 856.
    return SineTable()[(SineIndex(angle) + kSineEntries / 4) & (kSineEntries - 1)];
}

// Picks a direction whose angle from the +y axis lies between a and b, in either order, with a
// free turn about that axis. The angle itself is uniform, not the area, so directions crowd
// towards the pole.
VECTOR3 RandomDirection(float a, float b) {
    const float phi = (a + b) * 0.5f + RandomSigned() * (a - b) * 0.5f;
    const float psi = static_cast<float>(RandomSigned() * std::numbers::pi);
    const float sinPhi = TableSin(phi);
    return VECTOR3{-sinPhi * std::cos(psi), TableCos(phi), sinPhi * std::sin(psi)};
}

void PE_SPHERIC_EMITTER::Emit(VECTOR3& position, VECTOR3& velocity) const {
    // One direction serves both position and velocity, so particles start on the shell and move
    // along its radius.
    const VECTOR3 d = RandomDirection(angleA, angleB);
    VectorScaled(position, d, Vary(radius, radiusRange));
    VectorScaled(velocity, d, Vary(speed, speedRange));
}

void PE_PLANAR_EMITTER::Emit(VECTOR3& position, VECTOR3& velocity) const {
    const float x = RandomSigned() * halfWidth;
    const float y = (RandomSigned() + 1) * halfHeight;
    const float z = RandomSigned() * halfDepth;
    position = VECTOR3{x, y, z};
    // The speed is drawn in its own statement, before the direction, because C++ leaves the order
    // of argument evaluation open and the random sequence would otherwise depend on it.
    const float s = Vary(speed, speedRange);
    VectorScaled(velocity, RandomDirection(angleA, angleB), s);
}

void PE_CIRCLE_EMITTER::Emit(VECTOR3& position, VECTOR3& velocity) const {
    // Half a turn to either side covers the whole ring.
    const float theta = RandomSigned() * kPi;
    const float r = Vary(radius, radiusRange);
    const float y = (RandomSigned() + 1) * halfHeight;
    position = VECTOR3{r * TableCos(theta), y, r * TableSin(theta)};
    const float s = Vary(speed, speedRange);
    VectorScaled(velocity, RandomDirection(angleA, angleB), s);
}

template <class T>
T PD_CONTROL<T>::Begin() const {
    // The first key counts as a starting value when it lies at time zero within a small tolerance.
    // Otherwise the value before the keys is returned without any spread.
    if (!keys.IsEmpty() && keys[0].time <= 1e-5f)
        return Vary(keys[0].value, variation);
    return before;
}

template <class T>
T PD_CONTROL<T>::Value(const T&, float, float x) const {
    const int n = keys.Count();
    // The empty test must come first, as keys[0] is read right after it. Times equal to the first
    // or last key fall through to the curve.
    if (n == 0 || x < keys[0].time)
        return before;
    if (x > keys[n - 1].time)
        return after;
    // Newton's divided differences through every key.
    float coefficients[16];
    // The coefficient buffer holds 16 entries, which bounds the keys that enter the polynomial.
    const int used = n < 16 ? n : 16;
    for (int i = 0; i < used; ++i) coefficients[i] = keys[i].value;
    for (int level = 1; level < used; ++level) {
        // Runs downwards so that coefficients[i - 1] still holds the previous level. Keys (0, 1),
        // (1, 3), (2, 9) end as 1, 2, 2.
        for (int i = used - 1; i >= level; --i) {
            const float span = keys[i].time - keys[i - level].time;
            // Two keys at the same time contribute a zero slope instead of a division by zero, as
            // when emission starts and ends together.
            coefficients[i] = span != 0 ? (coefficients[i] - coefficients[i - 1]) / span : 0.0f;
        }
    }
    float value = coefficients[used - 1];
    // Horner evaluation from the highest term: with 1, 2, 2 at x = 1.5 it goes 2, then 3, then
    // 5.5.
    for (int i = used - 2; i >= 0; --i) value = value * (x - keys[i].time) + coefficients[i];
    return Vary(value, variation);
}

template <class T, class Q, int N>
T PD_N_LINEAR<T, Q, N>::Value(const T&, float, float x) const {
    if (x < times[0])
        return values[0];
    for (int i = 0; i < count - 1; ++i) {
        if (x < times[i + 1]) {
            // With times 0, 0.25, 1 and values 10, 20, 50, x = 0.5 falls in the second segment: s
            // is a third and the result 30.
            const float s = (x - times[i]) * reciprocals[i];
            if constexpr (std::is_same_v<T, FRGB>)
                return FRGB{Mix(values[i].r, values[i + 1].r, s), Mix(values[i].g, values[i + 1].g, s),
                            Mix(values[i].b, values[i + 1].b, s)};
            else
                return Mix(values[i], values[i + 1], s);
        }
    }
    // Reached from the last key onwards, and for a single key, which has no segments.
    return values[count - 1];
}

// The template bodies live in this file, so types used elsewhere must be instantiated here, after
// the definitions.
template class PD_CONTROL<float>;
template class PD_N_LINEAR<float, float, 7>;
template class PD_N_LINEAR<FRGB, QFORMAT::FRGB6, 7>;

namespace {

template <class TRACK>
void SetNLinearTimes(TRACK& track, int n, const float* innerTimes) {
    track.count = n;
    track.times[0] = 0;
    // Inner times shift up by one slot: n = 4 with 0.2 and 0.5 gives 0, 0.2, 0.5, 1 and
    // reciprocals 5, 3.33, 2. The times must be complete before the reciprocals are taken.
    for (int i = 1; i <= n - 2; ++i) track.times[i] = innerTimes[i - 1];
    track.times[n - 1] = 1;
    for (int i = 0; i < n - 1; ++i) track.reciprocals[i] = 1.0f / (track.times[i + 1] - track.times[i]);
}

}  // namespace

void BuildNLinear(PD_N_LINEAR_FLOAT& track, int n, float scale, const float* values,
                  const float* innerTimes) {
    for (int i = 0; i < n; ++i) track.values[i] = scale * values[i];
    SetNLinearTimes(track, n, innerTimes);
}

void BuildNLinear(PD_N_LINEAR_RGB& track, int n, float scale, const unsigned char* rgb,
                  const float* innerTimes) {
    for (int i = 0; i < n; ++i)
        track.values[i] = FRGB{rgb[3 * i] / 255.0f * scale, rgb[3 * i + 1] / 255.0f * scale,
                               rgb[3 * i + 2] / 255.0f * scale};
    SetNLinearTimes(track, n, innerTimes);
}

// Keeps both reciprocals in step with the middle time, so change it through here; t must lie
// strictly between 0 and 1.
void PD_RGB::SetMiddleTime(float t) {
    middleTime = t;
    inverseMiddle = 1.0f / t;
    inverseRest = 1.0f / (1.0f - t);
}

FRGB PD_RGB::Value(const FRGB&, float, float x) const {
    if (x < middleTime)
        return Mix(start, middle, x * inverseMiddle);
    // With middle time 0.25, x = 0.625 gives (0.375) / 0.75 = 0.5, halfway from middle to end.
    return Mix(middle, end, (x - middleTime) * inverseRest);
}

// Start 2, end 6, variation 0.25 and life 4 give a rate of 1 per unit of time and a spread of 1, a
// quarter of the mean 4.
PD_BEGIN_VAR PD_BEGIN_VAR::Make(float a, float b, float c, float life) {
    PD_BEGIN_VAR track;
    track.rate = life > 0 ? (b - a) / life : 0.0f;  // no life: the start value stays
    track.base = a;
    track.end = b;
    track.variation = (a + b) / 2 * c;
    return track;
}

float PD_BEGIN_VAR::Begin() const {
    return Vary(base, variation);
}
