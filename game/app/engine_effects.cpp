/*
 * Starts sprite, particle, light and sound effects through the installed services and keeps a list
 * of the running ones. A start first offers a film record and then builds the effect in Make; a
 * replay goes straight to Make, so showing a film does not record its effects again. The list owns
 * each effect until OnFinished or StopAllEffects takes it out. Without installed services a start
 * has no effect.
 */
#include "app/engine_effects.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <memory>

#include "app/interface_object.h"
#include "scene/scene_object.h"

namespace {

EFFECT_SERVICES*& Services() {
    static EFFECT_SERVICES* services = nullptr;
    return services;
}

std::list<std::unique_ptr<OXLIN_INTERFACE>>& Running() {
    static std::list<std::unique_ptr<OXLIN_INTERFACE>> running;
    return running;
}

// Lowest byte first, whatever the machine's byte order: 0x01020304 is stored as 04 03 02 01.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutFloat(std::vector<std::uint8_t>& out, float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    Put32(out, bits);
}

void PutPoint(std::vector<std::uint8_t>& out, const VECTOR3& p) {
    PutFloat(out, p.x);
    PutFloat(out, p.y);
    PutFloat(out, p.z);
}

void Record(const std::vector<std::uint8_t>& record) {
    if (Services() != nullptr && Services()->Recording())
        Services()->RecordFilm(record);
}

bool Showing() {
    return Services() != nullptr && Services()->Showing();
}

struct GROUND_LIGHT {
    int type;
    float size;
    int time;
};

// Type 4 gets a point light in Make as well as its entry here; type 5 gets the point light only.
constexpr GROUND_LIGHT kGroundLights[] = {
    {4, 30.0f, 2000},  {23, 40.0f, 750},  {24, 50.0f, 750},
    {25, 65.0f, 1250}, {26, 75.0f, 1250}, {27, 100.0f, 4000},
};

}  // namespace

EFFECT_SERVICES* EFFECT_SERVICES::Current() {
    return Services();
}
void EFFECT_SERVICES::SetCurrent(EFFECT_SERVICES* services) {
    Services() = services;
}

// 21 bytes: the kind byte, type (4), point (12) and sound (4). A sound of -1 is kept as four FF
// bytes.
std::vector<std::uint8_t> OXLIN_INTERFACE::EffectRecord(int type, const VECTOR3& point, int sound) {
    std::vector<std::uint8_t> record{kEffectRecord};
    Put32(record, static_cast<std::uint32_t>(type));
    PutPoint(record, point);
    Put32(record, static_cast<std::uint32_t>(sound));
    return record;
}

// Also 21 bytes, but the point comes first and the type last, and there is no sound field. A
// reader must choose the layout by the kind byte.
std::vector<std::uint8_t> OXLIN_INTERFACE::EffectWithParameterRecord(const VECTOR3& point, int parameter,
                                                                     int type) {
    std::vector<std::uint8_t> record{kEffectWithParameterRecord};
    PutPoint(record, point);
    Put32(record, static_cast<std::uint32_t>(parameter));
    Put32(record, static_cast<std::uint32_t>(type));
    return record;
}

// The parameter reaches particle systems only; sprites (types 1 to 3) ignore it. A negative sound
// means silence, and a sound still plays when no object could be made.
void OXLIN_INTERFACE::Make(int type, const VECTOR3& point, int parameter, int sound) {
    if (!Showing())
        return;
    EFFECT_SERVICES& services = *Services();
    OBJECT* object =
        type >= 1 && type <= 3 ? services.MakeSprite(type) : services.MakeParticleSystem(type, parameter);
    if (object != nullptr) {
        if (type == 4 || type == 5)
            services.AddPointLight(*object);
        for (const GROUND_LIGHT& light : kGroundLights)
            if (light.type == type)
                services.AddGroundLight(*object, point, light.size, light.time);
        // Only the translation row is replaced, so any rotation or scale the object was made with
        // is kept.
        MATRIX4 matrix = object->localMatrix;
        matrix.m[3][0] = point.x, matrix.m[3][1] = point.y, matrix.m[3][2] = point.z;
        object->SetLocalMatrix(matrix);
        if (OBJECT_WORLD* world = OBJECT_WORLD::Current())
            world->AddCamDependedObject(object);
        Running().push_back(std::unique_ptr<OXLIN_INTERFACE>(new OXLIN_INTERFACE(object)));
    }
    if (sound >= 0)
        services.PlayStaticSound(sound, point);
}

// The record is offered before Make tests Showing, so an effect can be filmed even when it is not
// shown.
void OXLIN_INTERFACE::StartEffect(int type, const VECTOR3& point, int sound) {
    Record(EffectRecord(type, point, sound));
    Make(type, point, 0, sound);
}

void OXLIN_INTERFACE::StartEffectWithParameter(const VECTOR3& point, int parameter, int type) {
    Record(EffectWithParameterRecord(point, parameter, type));
    Make(type, point, parameter, -1);
}

void OXLIN_INTERFACE::ReplayEffect(int type, const VECTOR3& point, int sound) {
    Make(type, point, 0, sound);
}

void OXLIN_INTERFACE::ReplayEffectWithParameter(const VECTOR3& point, int parameter, int type) {
    Make(type, point, parameter, -1);
}

// Each range has one sound for the own side and one four higher for the others: hitKind 30 gives
// 65 or 69. Any other kind, such as 0 or 15, picks one of 46 to 53 from the random value.
int OXLIN_INTERFACE::HitSound(int hitKind, int ownSide, int random) {
    const bool own = ownSide != 0;
    if (hitKind >= 1 && hitKind <= 10)
        return own ? 63 : 67;
    if (hitKind >= 21 && hitKind <= 40)
        return own ? 65 : 69;
    if (hitKind >= 41 && hitKind <= 50)
        return own ? 64 : 68;
    if (hitKind >= 51 && hitKind <= 60)
        return own ? 62 : 66;
    int r = random % 8;
    // The remainder of a negative number is negative in C++: -3 gives -3, which becomes 5 and so
    // sound 51.
    if (r < 0)
        r += 8;
    return 46 + r;
}

// Writes no film record itself. Any non-zero ownSide, -1 included, counts as own in HitSound; only
// the branch without a sound owner treats -1 specially.
void OXLIN_INTERFACE::StartHitEffect(INTERFACE_OBJECT& object, int kind, int hitKind, const VECTOR3& point,
                                     int ownSide) {
    EFFECT_SERVICES* services = Services();
    if (services == nullptr)
        return;
    const bool showing = services->Showing();
    if (showing)
        services->PutHitEffect(object, kind);
    if (services->HasSoundOwner(object)) {
        if (showing)
            services->PlayOwnerSound(object, HitSound(hitKind, ownSide, services->RandomValue()), point, 128);
    } else if (showing) {
        // The point is in the model's frame, while a static sound needs a world position: turn it
        // by the model's matrix, then add the model's position.
        VECTOR3 world;
        TransformByMatrix3(world, point, object.Model()->localMatrix);
        world.VectorAdd(object.ModelPosition());
        const int sound = ownSide == -1 ? kHitRecordSound : HitSound(0, 0, services->RandomValue());
        services->PlayStaticSound(sound, world);
    }
}

// Destroys the effect, so the caller must not use the pointer afterwards. A pointer that is not in
// the list changes nothing.
void OXLIN_INTERFACE::OnFinished(OXLIN_INTERFACE* effect) {
    Running().remove_if([effect](const std::unique_ptr<OXLIN_INTERFACE>& e) { return e.get() == effect; });
}

void OXLIN_INTERFACE::StopAllEffects() {
    while (!Running().empty()) {
        // The object pointer is read before pop_front destroys the effect holding it. With the
        // entry already gone, an OnFinished call for it during the deletion finds nothing to
        // remove.
        OBJECT* object = Running().front()->object_;
        Running().pop_front();
        // The world must let go of the object before it is deleted, or it would keep a dangling
        // pointer.
        if (OBJECT_WORLD* world = OBJECT_WORLD::Current())
            world->DeleteCamDependedObject(object, false);
        delete object;
    }
}

int OXLIN_INTERFACE::RunningCount() {
    return static_cast<int>(Running().size());
}
