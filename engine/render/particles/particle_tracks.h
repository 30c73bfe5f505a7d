#pragma once

// The parts of a particle description: the emitters that place newborn
// particles and the parameter tracks that give a value at birth and follow
// it over the particle's life (age fraction 0 at birth, 1 at death). Every
// random choice takes a fresh uniform U in [-1, 1] from the engine's 15-bit
// generator; "x ± v" is x + U × v.

#include <array>

#include "core/containers/array.h"
#include "core/maths/frgb.h"
#include "core/maths/vector.h"

// ---- emitters ----

// Sine of the angle through the engine's 8192-entry table (index rounded to
// nearest, wrapping); the cosine reads a quarter turn further.
float TableSin(float angle);
float TableCos(float angle);

// A unit direction at a uniform angle between the limits A and B from +Y
// (through the table) and a uniform turn about +Y.
VECTOR3 RandomDirection(float a, float b);

class PARTICLE_EMITTER {
public:
    virtual ~PARTICLE_EMITTER() = default;
    virtual PARTICLE_EMITTER* Clone() const = 0;
    // A newborn particle's place and velocity in the emitter's space (+Y is
    // the emission axis).
    virtual void Emit(VECTOR3& position, VECTOR3& velocity) const = 0;
};

class PE_SPHERIC_EMITTER : public PARTICLE_EMITTER {
public:
    float radius = 0, radiusRange = 0, speed = 0, speedRange = 0, angleA = 0, angleB = 0;
    PARTICLE_EMITTER* Clone() const override { return new PE_SPHERIC_EMITTER(*this); }
    void Emit(VECTOR3& position, VECTOR3& velocity) const override;
};

class PE_PLANAR_EMITTER : public PARTICLE_EMITTER {
public:
    float halfWidth = 0, halfDepth = 0, halfHeight = 0, speed = 0, speedRange = 0, angleA = 0, angleB = 0;
    PARTICLE_EMITTER* Clone() const override { return new PE_PLANAR_EMITTER(*this); }
    void Emit(VECTOR3& position, VECTOR3& velocity) const override;
};

class PE_CIRCLE_EMITTER : public PARTICLE_EMITTER {
public:
    float radius = 0, radiusRange = 0, halfHeight = 0, speed = 0, speedRange = 0, angleA = 0, angleB = 0;
    PARTICLE_EMITTER* Clone() const override { return new PE_CIRCLE_EMITTER(*this); }
    void Emit(VECTOR3& position, VECTOR3& velocity) const override;
};

// ---- parameter tracks ----

template <class T>
class PARTICLE_DOMAIN {
public:
    virtual ~PARTICLE_DOMAIN() = default;
    // The value at birth.
    virtual T Begin() const = 0;
    // The new value from the current one, the sub-step and the age fraction.
    virtual T Value(const T& current, float step, float age) const = 0;
    virtual PARTICLE_DOMAIN* Clone() const = 0;
};

// Keys through a Newton polynomial inside their span, fixed values outside.
template <class T>
class PD_CONTROL : public PARTICLE_DOMAIN<T> {
public:
    struct PD_KEY {
        float time;
        float value;
    };
    float before = 0, after = 0;
    CORE::ARRAY<PD_KEY> keys;
    float variation = 0;  // kept non-negative

    T Begin() const override;
    T Value(const T& current, float step, float age) const override;
    PARTICLE_DOMAIN<T>* Clone() const override { return new PD_CONTROL(*this); }
};

// Up to seven keys joined by straight lines over the life.
template <class T, class Q, int N>
class PD_N_LINEAR : public PARTICLE_DOMAIN<T> {
public:
    int count = 1;
    std::array<T, N> values{};
    std::array<float, N> times{};
    std::array<float, N - 1> reciprocals{};

    T Begin() const override { return values[0]; }
    T Value(const T& current, float step, float age) const override;
    PARTICLE_DOMAIN<T>* Clone() const override { return new PD_N_LINEAR(*this); }
};

namespace QFORMAT {
struct FRGB6 {};  // colours given as three bytes
}  // namespace QFORMAT

extern template class PD_CONTROL<float>;
extern template class PD_N_LINEAR<float, float, 7>;
extern template class PD_N_LINEAR<FRGB, QFORMAT::FRGB6, 7>;

using PD_N_LINEAR_FLOAT = PD_N_LINEAR<float, float, 7>;
using PD_N_LINEAR_RGB = PD_N_LINEAR<FRGB, QFORMAT::FRGB6, 7>;

// Builds a float track from n (1..7) values, scaled, and the n - 2 inner times.
void BuildNLinear(PD_N_LINEAR_FLOAT& track, int n, float scale, const float* values, const float* innerTimes);
// The colour form: three bytes a colour, each / 255 × scale.
void BuildNLinear(PD_N_LINEAR_RGB& track, int n, float scale, const unsigned char* rgb,
                  const float* innerTimes);

class PD_LINEAR : public PARTICLE_DOMAIN<float> {
public:
    float start = 0, end = 0;
    float Begin() const override { return start; }
    float Value(const float&, float, float age) const override { return (1 - age) * start + age * end; }
    PARTICLE_DOMAIN* Clone() const override { return new PD_LINEAR(*this); }
};

// Start to middle colour up to the middle time T, then middle to end.
class PD_RGB : public PARTICLE_DOMAIN<FRGB> {
public:
    FRGB start{}, middle{}, end{};
    float middleTime = 0.5f, inverseMiddle = 2, inverseRest = 2;

    void SetMiddleTime(float t);
    FRGB Begin() const override { return start; }
    FRGB Value(const FRGB& current, float step, float age) const override;
    PARTICLE_DOMAIN* Clone() const override { return new PD_RGB(*this); }
};

// A random start that then moves at the nominal rate.
class PD_BEGIN_VAR : public PARTICLE_DOMAIN<float> {
public:
    float rate = 0, base = 0, end = 0, variation = 0;

    // From a start a, an end b, a variation fraction c and the nominal life.
    static PD_BEGIN_VAR Make(float a, float b, float c, float life);
    float Begin() const override;
    float Value(const float& current, float step, float) const override { return current + step * rate; }
    PARTICLE_DOMAIN* Clone() const override { return new PD_BEGIN_VAR(*this); }
};
