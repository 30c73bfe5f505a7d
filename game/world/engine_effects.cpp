/*
 * Starts visual effects and hit effects with their sounds, writes them to the film and plays
 * recorded effects back. The start calls record first and then share Make with the replay calls,
 * which do not record. Make gets an object from the installed makers, places it in the object
 * world and keeps an entry in the running list until a controller detaches, OnFinished is called
 * or StopAllEffects clears the list. Hits go another way: StartHitEffect puts the effect on an
 * existing model and adds no entry.
 */
#include "world/engine_effects.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <memory>

#include "base/interfaces.h"
#include "base/packed_positions.h"
#include "scene/objects/scene_object.h"
#include "world/effect_makers.h"
#include "world/objects/interface_object.h"

namespace {

EFFECT_SERVICES*& Services() {
    static EFFECT_SERVICES* services = nullptr;
    return services;
}

std::list<std::unique_ptr<OXLIN_INTERFACE>>& Running() {
    static std::list<std::unique_ptr<OXLIN_INTERFACE>> running;
    return running;
}

// A film record of code, two bytes and the point's fine position.
std::vector<std::uint8_t> PointRecord(std::uint8_t code, int first, int second, const VECTOR3& p) {
    // Three head bytes leave nine for the position. The two values are cut to a byte each, so they
    // survive only from 0 to 255.
    std::vector<std::uint8_t> record(12);
    record[0] = code;
    record[1] = static_cast<std::uint8_t>(first);
    record[2] = static_cast<std::uint8_t>(second);
    const float point[3] = {p.x, p.y, p.z};
    GAME::PackPositionFine(record.data() + 3, point);
    return record;
}

void Record(const std::vector<std::uint8_t>& record) {
    if (Services() != nullptr && Services()->Recording())
        Services()->RecordFilm(record);
}

bool Showing() {
    EFFECT_MAKERS* makers = CurrentEffectMakers();
    return makers != nullptr && makers->Showing();
}

// An effect's controller leaving its object ends the effect: the object is
// the scene's to delete from then on.
class FINISHED_LISTENER : public OBJECT_CONTROLLER::LISTENER {
public:
    // The first controller to leave drops the entry; when an object has several, the later ones
    // find nothing to remove.
    void OnControllerDetached(OBJECT_CONTROLLER*, OBJECT& owner) override {
        Running().remove_if(
            [&owner](const std::unique_ptr<OXLIN_INTERFACE>& e) { return e->Object() == &owner; });
    }
};

FINISHED_LISTENER& FinishedListener() {
    static FINISHED_LISTENER listener;
    return listener;
}

struct GROUND_LIGHT {
    int type;
    float size;
    int time;
};

// A type not listed here gets no ground light. Type 4 also gets a point light in Make, so it has
// both.
constexpr GROUND_LIGHT kGroundLights[] = {
    {4, 30.0f, 2000},  {23, 40.0f, 750},  {24, 50.0f, 750},
    {25, 65.0f, 1250}, {26, 75.0f, 1250}, {27, 100.0f, 4000},
};

}  // namespace

EFFECT_MAKERS::~EFFECT_MAKERS() = default;

EFFECT_MAKERS* CurrentEffectMakers() {
    // A world without the effects module (tools, the world's own tests) makes none.
    return GAME::Installed<EFFECT_MAKERS>();
}

EFFECT_SERVICES* EFFECT_SERVICES::Current() {
    return Services();
}
void EFFECT_SERVICES::SetCurrent(EFFECT_SERVICES* services) {
    Services() = services;
}

std::vector<std::uint8_t> OXLIN_INTERFACE::EffectRecord(int type, const VECTOR3& point, int sound) {
    // The byte holds no negative number, so 255 stands for no sound and ReplayRecord turns it back
    // into -1.
    return PointRecord(kEffectRecord, type, sound < 0 ? 255 : sound, point);
}

std::vector<std::uint8_t> OXLIN_INTERFACE::EffectWithParameterRecord(const VECTOR3& point, int parameter,
                                                                     int type) {
    // The parameter comes first and the type second, whereas EffectRecord puts the type first;
    // ReplayRecord relies on both orders.
    return PointRecord(kEffectWithParameterRecord, parameter, type, point);
}

// Does nothing while effects are not showing, the sound included. While they show, the sound plays
// even when no object could be made.
void OXLIN_INTERFACE::Make(int type, const VECTOR3& point, int parameter, int sound) {
    if (!Showing())
        return;
    EFFECT_MAKERS& makers = *CurrentEffectMakers();
    OBJECT* object =
        type >= 1 && type <= 3 ? makers.MakeSprite(type) : makers.MakeParticleSystem(type, parameter);
    if (object != nullptr) {
        if (type == 4 || type == 5)
            makers.AddPointLight(*object);
        for (const GROUND_LIGHT& light : kGroundLights)
            if (light.type == type)
                makers.AddGroundLight(*object, point, light.size, light.time);
        // The listener is how the running list learns that the effect has ended and its object is
        // no longer to be touched.
        for (OBJECT_CONTROLLER* controller : object->controllers) controller->listener = &FinishedListener();
        MATRIX4 matrix = object->localMatrix;
        matrix.m[3][0] = point.x, matrix.m[3][1] = point.y, matrix.m[3][2] = point.z;
        object->SetLocalMatrix(matrix);
        if (OBJECT_WORLD* world = OBJECT_WORLD::Current())
            world->AddCamDependedObject(object);
        Running().push_back(std::unique_ptr<OXLIN_INTERFACE>(new OXLIN_INTERFACE(object)));
    }
    if (sound >= 0 && Services() != nullptr)
        Services()->PlayStaticSound(sound, point);
}

void OXLIN_INTERFACE::StartEffect(int type, const VECTOR3& point, int sound) {
    // Recorded before Make tests whether effects show, so the film gets the effect even when
    // nothing is drawn here.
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

bool OXLIN_INTERFACE::ReplayRecord(std::span<const std::uint8_t> record) {
    if (record.size() < 12 || (record[0] != kEffectRecord && record[0] != kEffectWithParameterRecord))
        return false;
    float p[3];
    GAME::UnpackPositionFine(record.data() + 3, p);
    const VECTOR3 point{p[0], p[1], p[2]};
    if (record[0] == kEffectRecord)
        ReplayEffect(record[1], point, record[2] == 255 ? -1 : record[2]);
    else
        ReplayEffectWithParameter(point, record[1], record[2]);
    return true;
}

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
    // Kinds outside the ranges above, such as 0 or 11 to 20, get one of eight sounds. The
    // remainder takes the sign of random, so a negative one is lifted into 0 to 7: -3 becomes 5
    // and gives sound 51.
    int r = random % 8;
    if (r < 0)
        r += 8;
    return 46 + r;
}

OBJECT* OXLIN_INTERFACE::HitEffectModel(INTERFACE_OBJECT& object, int kind) {
    // The services are used without a test, so the caller must have made sure they are installed,
    // as ShowHitEffect does.
    EFFECT_SERVICES& services = *Services();
    // From inside the player's plane its own bullet hits are not drawn on it.
    if ((kind == 8 || kind == 9) && !services.OutsideView() && services.IsPlayerPlane(object))
        return nullptr;
    // A model takes one hit effect at a time: its children counted are the
    // hit effects running on it, not its own parts (a plane's model always
    // has parts).
    EFFECT_MAKERS* makers = CurrentEffectMakers();
    const auto free = [makers](const OBJECT* model) {
        return model != nullptr && (makers == nullptr || makers->RunningHitEffects(*model) == 0);
    };
    // The attached model is tried before the main one; when both are missing or busy the answer is
    // null.
    OBJECT* second = object.AttachedModel();
    if (free(second))
        return second;
    OBJECT* main = object.Model();
    return free(main) ? main : nullptr;
}

bool OXLIN_INTERFACE::ShowHitEffect(INTERFACE_OBJECT& object, int kind, const VECTOR3& point) {
    EFFECT_SERVICES* services = Services();
    if (services == nullptr || !Showing())
        return false;
    EFFECT_MAKERS& makers = *CurrentEffectMakers();
    OBJECT* model = HitEffectModel(object, kind);
    if (model != nullptr)
        makers.PutHitEffect(*model, kind, point);
    // The cockpit gets the effect even when the object's own model took none, but the answer
    // speaks only for that model.
    if (services->CockpitView() && services->IsPlayerPlane(object))
        if (OBJECT* cockpit = services->CockpitModel())
            makers.PutHitEffect(*cockpit, kind, point);
    return model != nullptr;
}

void OXLIN_INTERFACE::StartHitEffect(INTERFACE_OBJECT& object, int kind, int hitKind, const VECTOR3& point,
                                     int ownSide) {
    EFFECT_SERVICES* services = Services();
    if (services == nullptr)
        return;
    const bool showing = Showing();
    ShowHitEffect(object, kind, point);
    if (services->HasSoundOwner(object)) {
        // Chosen even when effects are not showing, because the film record needs the sound
        // number.
        const int sound = HitSound(hitKind, ownSide, services->RandomValue());
        if (showing)
            services->PlayOwnerSound(object, sound, point, 128);
        if (services->Recording())
            services->RecordHit(object, kind, sound, point);
        return;
    }
    if (showing && object.Model() != nullptr) {
        VECTOR3 world;
        // The point is in the model's axes, so it is turned by the model's matrix and then moved
        // by the model's position.
        TransformByMatrix3(world, point, object.Model()->localMatrix);
        world.VectorAdd(object.ModelPosition());
        // Kind 0 matches none of HitSound's ranges, so this picks one of the random sounds 46 to
        // 53.
        const int sound = ownSide == -1 ? kHitRecordSound : HitSound(0, 0, services->RandomValue());
        services->PlayStaticSound(sound, world);
    }
    // Without a sound owner the record carries -1 for the sound, even if one was played above.
    if (services->Recording())
        services->RecordHit(object, kind, -1, point);
}

void OXLIN_INTERFACE::OnFinished(OXLIN_INTERFACE* effect) {
    Running().remove_if([effect](const std::unique_ptr<OXLIN_INTERFACE>& e) { return e.get() == effect; });
}

void OXLIN_INTERFACE::StopAllEffects() {
    while (!Running().empty()) {
        // The pointer is read before pop_front destroys the entry that holds it. The entry goes
        // before the object, so a controller detaching during the deletion would find nothing to
        // remove.
        OBJECT* object = Running().front()->object_;
        Running().pop_front();
        if (OBJECT_WORLD* world = OBJECT_WORLD::Current())
            world->DeleteCamDependedObject(object, false);
        delete object;
    }
}

int OXLIN_INTERFACE::RunningCount() {
    return static_cast<int>(Running().size());
}
