/*
 * Computes the forces that act on particles and connects force fields to particle systems. Fields
 * placed by a matrix keep their original vector and derive a working one: Prepare starts again
 * from the original, Transform moves the working one further, and Force reads it for each
 * particle. A render object carries a field in the scene tree and adds it to the particle systems
 * its name patterns match. Factories read such render objects from streams, and a static
 * initialiser publishes the two global fields.
 */
#include "scene/particles/force_field.h"

#include <bit>
#include <cmath>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/base/byte_order.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "scene/objects/scene_maths.h"
#include "scene/objects/scene_object.h"
#include "scene/particles/particle_render_object.h"
#include "scene/records/record_factory.h"
#include "vfs/streams/stream_records.h"

namespace {

// For directions: the translation is left out, unlike in Placed, which is for points.
VECTOR3 Turned(const VECTOR3& v, const MATRIX4& m) {
    VECTOR3 out;
    TransformByMatrix3(out, v, m);
    return out;
}

VECTOR3 Placed(const VECTOR3& p, const MATRIX4& m) {
    VECTOR3 out;
    SCENE_MATHS::TransformPoint(out, p, m);
    return out;
}

// Pushes a particle only up to the wind's speed. With speed 10 and a velocity of 4 along the wind
// the result is 6 along it; at 12 it is zero, so the wind does not brake. The direction must have
// unit length for this to hold.
void WindForce(VECTOR3& out, const VECTOR3& direction, float speed, const VECTOR3& velocity) {
    const float along = VectorDot(direction, velocity);
    if (along < speed)
        VectorScaled(out, direction, speed - along);
    else
        out = VECTOR3{0, 0, 0};
}

}  // namespace

void PFF_PLANAR_GRAVITY::Force(VECTOR3& out, const TPARTICLE<float>&) const {
    VectorScaled(out, working, strength);
}
void PFF_PLANAR_GRAVITY::Prepare(const MATRIX4& m) {
    working = Turned(direction, m);
}
void PFF_PLANAR_GRAVITY::Transform(const MATRIX4& m) {
    working = Turned(working, m);
}

void PFF_SPHERIC_GRAVITY::Force(VECTOR3& out, const TPARTICLE<float>& particle) const {
    VECTOR3 d;
    VectorDifference(d, working, particle.position);
    const float length = std::sqrt(d.VectorLengthSquared());
    // A particle exactly at the centre has no direction to be pulled in, and the division below
    // would be by zero.
    if (!(length > 0)) {
        out = VECTOR3{0, 0, 0};
        return;
    }
    // d still has its full length, so the cube leaves an inverse square. With strength 8 at
    // distance 2 the factor is 8 / 8 = 1 and the force is 2, which is 8 / 4.
    VectorScaled(out, d, strength / (length * length * length));
}
void PFF_SPHERIC_GRAVITY::Prepare(const MATRIX4& m) {
    working = Placed(centre, m);
}
void PFF_SPHERIC_GRAVITY::Transform(const MATRIX4& m) {
    working = Placed(working, m);
}

void PFF_WIND::Force(VECTOR3& out, const TPARTICLE<float>& particle) const {
    WindForce(out, working, speed, particle.velocity);
}
void PFF_WIND::Prepare(const MATRIX4& m) {
    working = Turned(direction, m);
}
void PFF_WIND::Transform(const MATRIX4& m) {
    working = Turned(working, m);
}

PFF_WORLD_WIND::PFF_WORLD_WIND() {
    SetFrom(EnvironmentWind());
}
void PFF_WORLD_WIND::SetFrom(const VECTOR3& wind) {
    speed = std::sqrt(wind.VectorLengthSquared());
    working = wind;
    // Splits a wind of (2, 0, 0) into speed 2 and direction (1, 0, 0). Near zero the vector stays
    // unscaled, which avoids dividing by nothing.
    if (speed >= 1e-5f)
        working.VectorScale(1.0f / speed);
}
void PFF_WORLD_WIND::Force(VECTOR3& out, const TPARTICLE<float>& particle) const {
    WindForce(out, working, speed, particle.velocity);
}
// The matrix is ignored because this wind belongs to the environment, not to an object. Reading it
// again here picks up a value changed since the last call.
void PFF_WORLD_WIND::Prepare(const MATRIX4&) {
    SetFrom(EnvironmentWind());
}
void PFF_WORLD_WIND::Transform(const MATRIX4& m) {
    VECTOR3 scaled;
    // Speed and direction are joined again before the matrix is applied, so its scale reaches the
    // speed: wind of speed 2 under a scale of 3 becomes speed 6.
    VectorScaled(scaled, working, speed);
    SetFrom(Turned(scaled, m));
}

void PFF_WINDAGE::Force(VECTOR3& out, const TPARTICLE<float>& particle) const {
    VectorScaled(out, particle.velocity, -coefficient);
}

void PFF_LIFT::Force(VECTOR3& out, const TPARTICLE<float>& particle) const {
    // The sign decides the side: a particle lift of 3 against a reference of 1 gives twice the
    // axis, a lift of 0 gives its opposite, and equal values give no force.
    VectorScaled(out, working, particle.lift - reference);
}
void PFF_LIFT::Prepare(const MATRIX4& m) {
    working = Turned(axis, m);
}
void PFF_LIFT::Transform(const MATRIX4& m) {
    working = Turned(working, m);
}

VECTOR3& EnvironmentWind() {
    // A local static exists from the first call, so the static objects of other files may use it
    // whatever their order of initialisation.
    static VECTOR3 wind{2, 0, 0};
    return wind;
}

VECTOR3& EnvironmentGravity() {
    static VECTOR3 gravity{0, 0, -9.8f};
    return gravity;
}

void RegisterEnvironmentVariables() {
    CONSOLE::RegisterVariable("env_wind_speed", "", CONSOLE::VECTOR3_WRAPPER(&EnvironmentWind()), 1, 0);
}

void UnregisterEnvironmentVariables() {
    CONSOLE::UnregisterVariables("env_*");
}

PARTICLE_FORCE_FIELD& GlobalPlanarGravity() {
    // The static pointer keeps the field alive behind the returned reference. Its strength is
    // fixed here and does not follow EnvironmentGravity.
    static GCPTR<PARTICLE_FORCE_FIELD> field(new PFF_PLANAR_GRAVITY(VECTOR3{0, 0, -1}, 9.8f));
    return *field;
}

PARTICLE_FORCE_FIELD& GlobalWorldWind() {
    static GCPTR<PARTICLE_FORCE_FIELD> field(new PFF_WORLD_WIND());
    return *field;
}

namespace {

// Exists only for the side effect of its initialiser. It stores the functions, not the fields, so
// neither field is created until its function is called.
[[maybe_unused]] const bool globalFieldsInstalled = [] {
    GlobalParticleFields() = GLOBAL_PARTICLE_FIELDS{&GlobalPlanarGravity, &GlobalWorldWind};
    return true;
}();

}  // namespace

RFORCE_FIELD::RFORCE_FIELD(const CORE::STRING& objectName, const CORE::ARRAY<CORE::STRING>& patterns,
                           PARTICLE_FORCE_FIELD* forceField)
    : ROBJECT(objectName), names(patterns), field(forceField) {}

const CORE::STRING& RFORCE_FIELD::GetTypeName() const {
    static const CORE::STRING name("RFORCE_FIELD6");
    return name;
}

void RFORCE_FIELD::AttachTo(RENDER::PARTICLE_SYSTEM& system) {
    system.particles.forceFields.Add(field);
}

void RFORCE_FIELD::Attach(SCENE*, OBJECT* newOwner) {
    // The field is handed out once. A call without an owner leaves the flag set, so a later Attach
    // with one can still do it.
    if (pending && newOwner) {
        pending = 0;
        OBJECT* root = newOwner->GetRoot();
        for (int n = names.Count() - 1; n >= 0; --n) {
            OBJECT::OBJECTS found;
            root->CollectRenderObjects(names[n].c_str(), found);
            // The patterns match names of any kind of render object; the cast drops those that are
            // not particle systems, and the second test those that hold no system yet.
            for (int i = found.Count() - 1; i >= 0; --i)
                if (auto* particles = dynamic_cast<RPARTICLE_SYSTEM*>(found[i]->robject);
                    particles && particles->system)
                    AttachTo(*particles->system);
        }
    }
    // Runs on every Attach, not just the first, so the working vector follows the current world
    // matrix.
    if (field)
        field->Prepare(worldMatrix);
}

namespace REGISTRY {

namespace COMPILER_WORKAROUND {
// Named arrays are needed because a string literal cannot be a template argument.
inline constexpr char planar_gravity[] = "RPFF_PLANAR_GRAVITY6";
inline constexpr char spheric_gravity[] = "RPFF_SPHERIC_GRAVITY6";
inline constexpr char wind[] = "RPFF_WIND6";
inline constexpr char windage[] = "RPFF_WINDAGE6";
inline constexpr char lift[] = "RPFF_LIFT6";
}  // namespace COMPILER_WORKAROUND

template <class FIELD, const char* NAME>
class RPFF_FACTORY6 : public FACTORY<ROBJECT> {
public:
    CORE::STRING GetClassName() const override { return NAME; }
    CORE::STRING GetGroupName() const override { return "ROBJECT"; }
    ROBJECT* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        // Layout, little-endian: three floats for the vector at 0, a float value at 12, one byte
        // at 16 that is not used here, and a signed 16-bit name count at 17. The names follow the
        // record.
        unsigned char record[19];
        stream->ReadExactly(record, sizeof record);
        const VECTOR3 vector{std::bit_cast<float>(CORE::LoadLE32(record)),
                             std::bit_cast<float>(CORE::LoadLE32(record + 4)),
                             std::bit_cast<float>(CORE::LoadLE32(record + 8))};
        const float value = std::bit_cast<float>(CORE::LoadLE32(record + 12));
        const int count = static_cast<std::int16_t>(CORE::LoadLE16(record + 17));
        // The count is signed, so the bytes FF FF mean -1 and are refused rather than read as
        // 65535.
        if (count < 0)
            OXLIN_THROW(CORE::IOException(CORE::STRING(NAME) + ": negative name count"));
        CheckRecordsFit(*stream, count, 4, NAME);
        CORE::ARRAY<CORE::STRING> names;
        for (int i = 0; i < count; ++i) names.Add(VFS::STREAM::ReadString(*stream));
        FIELD* field;
        // These two types take only the value. The vector is still part of their record and has to
        // be read past, so that the count and names are found in place.
        if constexpr (std::is_same_v<FIELD, PFF_WINDAGE> || std::is_same_v<FIELD, PFF_LIFT>)
            field = new FIELD(value);
        else
            field = new FIELD(vector, value);
        return new RFORCE_FIELD(VFS::GetEntryName(*stream), names, field);
    }
};

}  // namespace REGISTRY

namespace {
using namespace REGISTRY;
// Each readable field type needs its own name constant and its own object here. PFF_WORLD_WIND has
// neither and is created in code instead.
WAKEUP<RPFF_FACTORY6<PFF_PLANAR_GRAVITY, COMPILER_WORKAROUND::planar_gravity>, 0> planarGravityFactory;
WAKEUP<RPFF_FACTORY6<PFF_SPHERIC_GRAVITY, COMPILER_WORKAROUND::spheric_gravity>, 0> sphericGravityFactory;
WAKEUP<RPFF_FACTORY6<PFF_WIND, COMPILER_WORKAROUND::wind>, 0> windFactory;
WAKEUP<RPFF_FACTORY6<PFF_WINDAGE, COMPILER_WORKAROUND::windage>, 0> windageFactory;
WAKEUP<RPFF_FACTORY6<PFF_LIFT, COMPILER_WORKAROUND::lift>, 0> liftFactory;
}  // namespace
