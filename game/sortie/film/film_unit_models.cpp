/*
 * Keeps a film's ground units by kind and number and works out where each stands at a given film
 * time. Create makes the unit and its drawn model, SetPose fixes a place, heading and time, and
 * Update extrapolates from that pose and hands the result to the model. Units without a model take
 * the same path, so Position answers for them too. Removal goes through Destroy, which detaches
 * the models from the views first.
 */
#include "sortie/film/film_unit_models.h"

#include <cmath>

#include "cockpit/view_state.h"
#include "scene/objects/scene_object.h"
#include "units/roadcars/car_models.h"
#include "units/roadcars/car_types.h"
#include "units/soldiers/soldier_animation.h"
#include "units/soldiers/soldier_types.h"
#include "units/soldiers/soldier_unit.h"
#include "units/soldiers/world_soldier_body.h"
#include "units/tanks/tank_models.h"
#include "units/tanks/tank_types.h"
#include "world/objects/interface_object.h"

namespace SORTIE {

namespace {

constexpr float kUnitStepMs = 20.0f;

VECTOR3 UnitVector(const std::array<float, 3>& v) {
    return VECTOR3{v[0], v[1], v[2]};
}

const AI::SOLDIER_TYPE* SoldierTypeOf(int typeId) {
    AI::SOLDIER_TYPES& types = AI::SoldierTypes();
    if (types.Count() == 0)
        types.Load();
    // Only the low byte of the record's type number is compared, so a record number of 0x0105
    // answers to film type 5, and a film type above 255 finds nothing. The first match wins.
    for (const auto& type : types.Types())
        if ((type->Record().TypeNumber() & 255) == typeId)
            return type.get();
    return nullptr;
}

std::unique_ptr<INTERFACE_OBJECT> RoadCarModel(int typeId) {
    if (AI::CarTypeList().empty())
        AI::LoadCarTypes();
    // Matched by low byte like the soldier types; the model is made anew for each call, so the
    // caller owns it.
    for (const AI::CARINFO* type : AI::CarTypeList())
        if ((type->Record().ObjectNumber() & 0xFF) == typeId)
            return AI::MakeCarModel(type->Record());
    return nullptr;
}

}  // namespace

struct FILM_UNIT_MODELS::UNIT {
    FILM::UNIT_KIND kind = FILM::UNIT_KIND::TANK;
    std::array<float, 3> posed{};  // at the pose's film time
    std::array<float, 3> forward{1.0f, 0.0f, 0.0f};
    std::array<float, 3> position{};  // now
    float speed = 0.0f;
    bool turning = false;
    std::int32_t poseTime = 0;
    std::int32_t shownTime = 0;
    std::unique_ptr<AI::SOLDIER_BODY> body;
    // Declared after the body, so it is destroyed before the body whose tracks it is attached to.
    AI::SOLDIER_ANIMATION walk;
    std::unique_ptr<INTERFACE_OBJECT> machine;  // a tank's or road car's model

    // Always reckoned from the pose, never from the last position, so repeated calls add no drift
    // and an earlier film time moves the unit back. With speed 0.3, 100 ms after the pose is 5
    // steps, or 1.5 along forward. A turning unit gets 0 steps and stays on its pose.
    void MoveTo(std::int32_t filmTime) {
        const float steps = turning ? 0.0f : static_cast<float>(filmTime - poseTime) / kUnitStepMs;
        for (int i = 0; i < 3; ++i) position[i] = posed[i] + forward[i] * speed * steps;
    }
    // Up is fixed to the z axis, whatever the ground's slope. A soldier's walk steps only when
    // film time has grown since it was last shown, so a held or backward film does not advance it;
    // speed 0.03 a step is passed on as 1.5 a second.
    void Show(std::int32_t filmTime) {
        if (machine != nullptr && machine->Model() != nullptr)
            machine->Model()->SetLocalMatrix(INTERFACE_OBJECT::PlacementMatrix(
                OBJECT_PLACEMENT{UnitVector(position), UnitVector(forward), VECTOR3{0.0f, 0.0f, 1.0f}}));
        if (body == nullptr)
            return;
        body->Place(UnitVector(position), UnitVector(forward), VECTOR3{0.0f, 0.0f, 1.0f});
        // The walk follows the film forwards at the unit's speed per second.
        if (filmTime > shownTime)
            walk.Step(turning ? 0.0f : speed * (1000.0f / kUnitStepMs));
        shownTime = filmTime;
    }
};

// The body maker falls back to a default here, so Create may call it unchecked; a null machine
// maker is kept as the sign for MachineModel to use the types' own models.
FILM_UNIT_MODELS::FILM_UNIT_MODELS(BODY_MAKER bodies, MACHINE_MAKER machines)
    : bodies_(bodies != nullptr ? bodies : &AI::MakeWorldSoldierBody), machines_(machines) {}

FILM_UNIT_MODELS::~FILM_UNIT_MODELS() {
    Clear();
}

FILM_UNIT_MODELS::UNIT* FILM_UNIT_MODELS::Find(FILM::UNIT_KIND kind, int number) const {
    // The kind is part of the key: tank 3 and soldier 3 are two units.
    const auto found = units_.find(KEY{static_cast<int>(kind), number});
    return found != units_.end() ? found->second.get() : nullptr;
}

std::unique_ptr<INTERFACE_OBJECT> FILM_UNIT_MODELS::MachineModel(FILM::UNIT_KIND kind, int typeId) {
    if (machines_ != nullptr)
        return machines_(kind, typeId);
    if (kind == FILM::UNIT_KIND::ROAD_CAR)
        return RoadCarModel(typeId);
    // Loaded once and kept for later tanks until Clear.
    if (tankTypes_ == nullptr) {
        tankTypes_ = std::make_unique<AI::TANK_TYPES>();
        tankTypes_->Load();
    }
    const AI::TANK_TYPES::TYPE* type = tankTypes_->FindByNumber(typeId);
    return type != nullptr ? AI::MakeTankModel(type->record) : nullptr;
}

// Sets no place: until its first SetPose the unit is reckoned from the origin at film time 0. A
// unit already under this kind and number is removed first, and a non-finite speed counts as 0.
void FILM_UNIT_MODELS::Create(const FILM_REPLAY::UNIT_BIRTH& birth) {
    Destroy(birth.kind, birth.number);
    auto unit = std::make_unique<UNIT>();
    unit->kind = birth.kind;
    unit->speed = std::isfinite(birth.speed) ? birth.speed : 0.0f;
    unit->turning = birth.turning;
    if (birth.kind == FILM::UNIT_KIND::SOLDIER)
        if (const AI::SOLDIER_TYPE* type = SoldierTypeOf(birth.typeId)) {
            unit->body = bodies_(*type);
            if (unit->body != nullptr)
                unit->walk.Attach(unit->body->Tracks());
        }
    if (birth.kind == FILM::UNIT_KIND::TANK || birth.kind == FILM::UNIT_KIND::ROAD_CAR)
        unit->machine = MachineModel(birth.kind, birth.typeId);
    units_[KEY{static_cast<int>(birth.kind), birth.number}] = std::move(unit);
}

void FILM_UNIT_MODELS::Destroy(FILM::UNIT_KIND kind, int number) {
    const auto found = units_.find(KEY{static_cast<int>(kind), number});
    if (found == units_.end())
        return;
    UNIT& unit = *found->second;
    // The views are told to drop the object while it still exists; erasing first would leave them
    // a pointer to freed memory.
    if (unit.body != nullptr && unit.body->Object() != nullptr)
        COCKPIT::ForgetViewObject(unit.body->Object());
    if (unit.machine != nullptr) {
        COCKPIT::ForgetViewObject(unit.machine.get());
        unit.machine->Hide(false);
    }
    units_.erase(found);
}

std::array<float, 3> FILM_UNIT_MODELS::Position(FILM::UNIT_KIND kind, int number) const {
    const UNIT* unit = Find(kind, number);
    return unit != nullptr ? unit->position : std::array<float, 3>{};
}

void FILM_UNIT_MODELS::SetPose(FILM::UNIT_KIND kind, int number, const std::array<float, 3>& position,
                               const std::array<float, 3>& forward, bool turning, std::int32_t filmTime) {
    UNIT* unit = Find(kind, number);
    if (unit == nullptr)
        return;
    // Both are set, so Position gives the new place at once, before the next Update.
    unit->posed = unit->position = position;
    unit->forward = forward;
    unit->turning = turning;
    unit->poseTime = filmTime;
    unit->Show(filmTime);
}

void FILM_UNIT_MODELS::SetSpeed(FILM::UNIT_KIND kind, int number, float speed) {
    if (UNIT* unit = Find(kind, number); unit != nullptr && std::isfinite(speed)) {
        // The speed holds from where the unit is now.
        unit->posed = unit->position;
        unit->poseTime = unit->shownTime;
        unit->speed = speed;
    }
}

void FILM_UNIT_MODELS::Update(std::int32_t filmTime) {
    for (auto& [key, unit] : units_) {
        unit->MoveTo(filmTime);
        unit->Show(filmTime);
    }
}

void FILM_UNIT_MODELS::Clear() {
    // Destroy erases the entry it is given, so the loop takes the first one until none is left; a
    // plain units_.clear() would skip the views' release.
    while (!units_.empty())
        Destroy(static_cast<FILM::UNIT_KIND>(units_.begin()->first.first), units_.begin()->first.second);
    // The tank types read the archives in place: read again for the next film.
    tankTypes_.reset();
}

INTERFACE_OBJECT* FILM_UNIT_MODELS::Object(FILM::UNIT_KIND kind, int number) const {
    const UNIT* unit = Find(kind, number);
    if (unit == nullptr)
        return nullptr;
    // A machine without a scene model counts as undrawn. The pointer is valid only until the unit
    // is destroyed or born again.
    if (unit->machine != nullptr)
        return unit->machine->Model() != nullptr ? unit->machine.get() : nullptr;
    return unit->body != nullptr ? unit->body->Object() : nullptr;
}

}  // namespace SORTIE
