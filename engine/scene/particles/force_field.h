#pragma once

// Force fields that push particles, the two global ones (planar gravity and
// the world wind), the environment's wind and gravity vectors, and the
// RFORCE_FIELD render object read from "RPFF_*6" records, which at its first
// attachment adds its field to the particle systems it names.

#include "core/containers/array.h"
#include "core/maths/vector.h"
#include "render/particles/particle_system.h"
#include "scene/objects/render_object.h"

class PFF_PLANAR_GRAVITY : public PARTICLE_FORCE_FIELD {
public:
    PFF_PLANAR_GRAVITY(const VECTOR3& dir, float value) : direction(dir), working(dir), strength(value) {}
    void Force(VECTOR3& out, const TPARTICLE<float>& particle) const override;
    void Prepare(const MATRIX4& m) override;
    void Transform(const MATRIX4& m) override;
    VECTOR3 direction, working;
    float strength;
};

class PFF_SPHERIC_GRAVITY : public PARTICLE_FORCE_FIELD {
public:
    PFF_SPHERIC_GRAVITY(const VECTOR3& c, float value) : centre(c), working(c), strength(value) {}
    // No force at the centre itself.
    void Force(VECTOR3& out, const TPARTICLE<float>& particle) const override;
    void Prepare(const MATRIX4& m) override;
    void Transform(const MATRIX4& m) override;
    VECTOR3 centre, working;
    float strength;
};

class PFF_WIND : public PARTICLE_FORCE_FIELD {
public:
    PFF_WIND(const VECTOR3& dir, float value) : working(dir), speed(value), direction(dir) {}
    void Force(VECTOR3& out, const TPARTICLE<float>& particle) const override;
    void Prepare(const MATRIX4& m) override;
    void Transform(const MATRIX4& m) override;
    VECTOR3 working;
    float speed;
    VECTOR3 direction;
};

class PFF_WORLD_WIND : public PARTICLE_FORCE_FIELD {
public:
    PFF_WORLD_WIND();
    void Force(VECTOR3& out, const TPARTICLE<float>& particle) const override;
    // From the environment wind vector; the matrix is not used.
    void Prepare(const MATRIX4& m) override;
    void Transform(const MATRIX4& m) override;
    void SetFrom(const VECTOR3& wind);
    VECTOR3 working{0, 0, 0};
    float speed = 0;
};

class PFF_WINDAGE : public PARTICLE_FORCE_FIELD {
public:
    explicit PFF_WINDAGE(float value) : coefficient(value) {}
    void Force(VECTOR3& out, const TPARTICLE<float>& particle) const override;
    void Prepare(const MATRIX4&) override {}
    void Transform(const MATRIX4&) override {}
    float coefficient;
};

class PFF_LIFT : public PARTICLE_FORCE_FIELD {
public:
    explicit PFF_LIFT(float value) : reference(value) {}
    void Force(VECTOR3& out, const TPARTICLE<float>& particle) const override;
    void Prepare(const MATRIX4& m) override;
    void Transform(const MATRIX4& m) override;
    VECTOR3 axis{0, 0, 1}, working{0, 0, 1};
    float reference;
};

// The environment wind (default (2, 0, 0), console "env_wind_speed") and
// gravity (default (0, 0, -9.8)).
// The global planar gravity (0, 0, -1) at 9.8 and the world wind, made on
// first use; the particle systems' global-field cell names them.
PARTICLE_FORCE_FIELD& GlobalPlanarGravity();
PARTICLE_FORCE_FIELD& GlobalWorldWind();

VECTOR3& EnvironmentWind();
VECTOR3& EnvironmentGravity();
void RegisterEnvironmentVariables();
void UnregisterEnvironmentVariables();

class RFORCE_FIELD : public ROBJECT {
public:
    RFORCE_FIELD(const CORE::STRING& objectName, const CORE::ARRAY<CORE::STRING>& patterns,
                 PARTICLE_FORCE_FIELD* forceField);

    // Resolves the names on the first call, then prepares the field with the
    // world matrix.
    void Attach(SCENE* newScene, OBJECT* newOwner) override;
    ROBJECT* Clone() const override { return new RFORCE_FIELD(*this); }
    const CORE::STRING& GetTypeName() const override;
    void AttachTo(RENDER::PARTICLE_SYSTEM& system);

    CORE::ARRAY<CORE::STRING> names;
    int pending = 1;
    GCPTR<PARTICLE_FORCE_FIELD> field;

protected:
    RFORCE_FIELD(const RFORCE_FIELD&) = default;
};
