#include "sortie/film/film_plane_models.h"

#include <algorithm>
#include <set>
#include <string>

#include "cockpit/view_control.h"
#include "cockpit/view_host.h"
#include "cockpit/view_state.h"
#include "core/base/debug_log.h"
#include "film/replay/film_gun.h"
#include "planes/core/plane_type_list.h"
#include "scene/objects/scene_object.h"
#include "sortie/film/film_cockpit_scene.h"
#include "sortie/film/film_plane_guns.h"
#include "world/objects/interface_object.h"
#include "world/objects/object_models.h"
#include "world/terrain_world/trn_world.h"

namespace SORTIE {

namespace {

// The type the film names by its network code; null for a type the game
// does not have. A film played outside a mission reads the plane types
// first.
const PLANES::PLN_INFO* TypeOf(int typeCode) {
    PLANES::PLANE_TYPE_TABLE* table = PLANES::PLANE_TYPE_TABLE::Current();
    if (table == nullptr)
        return nullptr;
    table->LoadPlanesList();
    return table->GetPlaneTypeInfo(table->GetPlaneTypeIdByCode(typeCode));
}

// The type's model file; "" for none.
const char* ModelNameOf(const PLANES::PLN_INFO* info) {
    return info != nullptr && info->record.modelName != nullptr ? info->record.modelName : "";
}

// The type's engine count in its flight-model data (at least one).
int EngineCountOf(const PLANES::PLN_INFO* info) {
    constexpr int kEngineCountField = 326;
    if (info == nullptr)  // outside the file the field reads 0
        return 1;
    return std::max(1, static_cast<int>(info->physData.Uint8(kEngineCountField)));
}

VECTOR3 Vector(const std::array<float, 3>& v) {
    return VECTOR3{v[0], v[1], v[2]};
}

}  // namespace

// A film plane in the world: its type's model (none for a type the game
// does not have) and its recorded track.
struct FILM_PLANE_MODELS::PLANE : INTERFACE_OBJECT {
    explicit PLANE(bool isPlayer) : INTERFACE_OBJECT(nullptr, "", nullptr, 0, false), player(isPlayer) {}
    PLANE(const char* modelName, bool isPlayer)
        : INTERFACE_OBJECT(modelName, nullptr, 0, nullptr), player(isPlayer) {}
    void Place(std::int32_t filmTime) {
        if (Model() == nullptr)
            return;
        const OBJECT_PLACEMENT placement{Vector(FILM::TrackPosition(track, filmTime)), Vector(track.forward),
                                         Vector(track.up)};
        Model()->SetLocalMatrix(PlacementMatrix(placement));
        placedAt = filmTime;
    }
    FILM::PLANE_TRACK track;
    FILM_COCKPIT_VALUES cockpitValues;
    float startHeight = 0.0f;
    std::int32_t placedAt = 0;
    int engineCount = 1;
    std::string cockpitName;  // its type's cockpit description; "" none
    bool player = false;
    FILM_PLANE_FIRE fire;
    FILM_PLANE_TURRETS turrets;
    std::set<int> firstFire;  // the gunners whose fire has shown (noted once)
};

FILM_PLANE_MODELS::FILM_PLANE_MODELS() = default;

FILM_PLANE_MODELS::~FILM_PLANE_MODELS() {
    Clear();
}

void FILM_PLANE_MODELS::Create(int number, int typeIndex, bool player, const std::array<float, 3>& position) {
    Destroy(number);
    const PLANES::PLN_INFO* type = TypeOf(typeIndex);
    const char* model = ModelNameOf(type);
    auto plane = model[0] != '\0' ? std::make_unique<PLANE>(model, player) : std::make_unique<PLANE>(player);
    plane->track.position = position;
    // The altimeter reads from the ground under the plane's first place
    // (as a live plane's from its airfield); the sea's 0 without a world.
    if (TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current())
        plane->startHeight = world->GetGroundHeight(VECTOR3{position[0], position[1], 0.0f});
    plane->engineCount = EngineCountOf(type);
    plane->Place(0);
    if (plane->Model() != nullptr) {
        if (const int muzzles = plane->fire.Hang(*plane->Model(), type->bytes, fireModel_.Get()); muzzles > 0)
            DebugLogPrintf(nullptr, "Film plane %i gunners' fire on %i muzzles\n", number, muzzles);
        plane->turrets.Describe(*plane->Model(), type->bytes);
        plane->Show();
    }
    plane->cockpitName = type != nullptr && type->record.extraName != nullptr ? type->record.extraName : "";
    planes_[number] = std::move(plane);
    if (player)
        BuildCockpit(number);
    if (player || viewed_ < 0) {
        viewed_ = number;
        ApplyView();
    }
}

void FILM_PLANE_MODELS::Destroy(int number) {
    const auto found = planes_.find(number);
    if (found == planes_.end())
        return;
    if (cockpitPlane_ == number) {
        FILM::FilmCockpitScene().Drop();
        cockpitPlane_ = -1;
    }
    COCKPIT::ForgetViewObject(found->second.get());
    found->second->Hide(false);
    planes_.erase(found);
    if (viewed_ == number)
        viewed_ = -1;
}

void FILM_PLANE_MODELS::Apply(int number, std::span<const std::uint8_t> record, bool forward,
                              std::int32_t filmTime) {
    const auto found = planes_.find(number);
    if (found == planes_.end())
        return;
    if (FILM::ApplyPlaneTrackRecord(found->second->track, record, forward, filmTime))
        found->second->Place(filmTime);
    else
        ApplyFilmCockpitRecord(found->second->cockpitValues, record, forward);
}

void FILM_PLANE_MODELS::PlaceOnDeck(int number, const std::array<float, 3>& position,
                                    const std::array<float, 3>& forward, const std::array<float, 3>& up,
                                    std::int32_t filmTime) {
    const auto found = planes_.find(number);
    if (found == planes_.end())
        return;
    FILM::PLANE_TRACK& track = found->second->track;
    track.position = position;
    track.forward = forward;
    track.up = up;
    track.velocity = {};
    track.time = filmTime;
    track.placed = true;
}

void FILM_PLANE_MODELS::Update(std::int32_t filmTime) {
    for (auto& [number, plane] : planes_) plane->Place(filmTime);
}

void FILM_PLANE_MODELS::ShowGunnerFire(const FILM_PLANE_GUNS& guns, std::int32_t filmTime) {
    for (auto& [number, plane] : planes_)
        for (int g = 0; g < plane->fire.Gunners(); ++g) {
            const bool shown = guns.FlashShown(number, g, filmTime);
            if (shown && !plane->fire.Shown(g) && plane->firstFire.insert(g).second)
                DebugLogPrintf(nullptr, "Film plane %i gunner %i fire shown\n", number, g);
            plane->fire.Show(g, shown);
        }
}

void FILM_PLANE_MODELS::AimTurrets(const FILM_PLANE_GUNS& guns) {
    for (auto& [number, plane] : planes_)
        for (int g = 0; g < plane->turrets.Count(); ++g)
            if (const FILM::FILM_GUN* gun = guns.Find(number, g))
                plane->turrets.Aim(g, *gun);
}

bool FILM_PLANE_MODELS::TurretView(int number, int turret, const FILM::FILM_GUN* gun,
                                   COCKPIT::FILM_TURRET_VIEW& out) const {
    const auto found = planes_.find(number);
    if (found == planes_.end() || found->second->turrets.Turret(turret) == nullptr)
        return false;
    const FILM_PLANE_TURRETS& turrets = found->second->turrets;
    out.turret = turrets.Turret(turret);
    for (int k = 0; k < 3; ++k) out.eye[k] = turrets.Eye(turret)[k];
    const float* rest = out.turret->rest;
    const float flat = gun != nullptr ? gun->VerticalCosine() : 0.0f;
    const FILM::VEC3 aim = gun != nullptr ? FILM::VEC3{gun->HorizontalSine() * flat,
                                                       gun->HorizontalCosine() * flat, gun->VerticalSine()}
                                          : FILM::VEC3{rest[0], rest[1], rest[2]};
    // The model's axes: across (forward x up), forward, up.
    const FILM::PLANE_TRACK& track = found->second->track;
    const FILM::VEC3 &f = track.forward, &u = track.up;
    const FILM::VEC3 r{f[1] * u[2] - f[2] * u[1], f[2] * u[0] - f[0] * u[2], f[0] * u[1] - f[1] * u[0]};
    for (int k = 0; k < 3; ++k) out.aim[k] = aim[0] * r[k] + aim[1] * f[k] + aim[2] * u[k];
    return true;
}

void FILM_PLANE_MODELS::SetViewMode(int mode) {
    viewMode_ = mode;
    ApplyView();
}

void FILM_PLANE_MODELS::Watch(int number) {
    if (planes_.count(number) == 0)
        return;
    viewed_ = number;
    ApplyView();
}

void FILM_PLANE_MODELS::ViewParachuter(INTERFACE_OBJECT* parachuter) {
    parachuter_ = parachuter;
    ApplyView();
}

namespace {

// Modes 3 to 6 look along a pair: behind one object at another.
bool IsPairMode(int mode) {
    return mode >= COCKPIT::VIEW_CHASE_ENEMY && mode <= COCKPIT::VIEW_FROM_FRIEND;
}

}  // namespace

INTERFACE_OBJECT* FILM_PLANE_MODELS::Partner(const INTERFACE_OBJECT* viewed) const {
    const auto after = std::find_if(planes_.begin(), planes_.end(),
                                    [viewed](const auto& entry) { return entry.second.get() == viewed; });
    const auto other = [viewed](const auto& entry) { return entry.second.get() != viewed; };
    auto found = std::find_if(after == planes_.end() ? planes_.begin() : after, planes_.end(), other);
    if (found == planes_.end())
        found = std::find_if(planes_.begin(), planes_.end(), other);
    return found != planes_.end() ? found->second.get() : nullptr;
}

bool FILM_PLANE_MODELS::IsPlane(const INTERFACE_OBJECT* object) const {
    return std::any_of(planes_.begin(), planes_.end(),
                       [object](const auto& entry) { return entry.second.get() == object; });
}

int FILM_PLANE_MODELS::ViewOn(int mode, INTERFACE_OBJECT* viewed) const {
    INTERFACE_OBJECT* object = viewed;
    // A pair mode keeps the view's target when it is another film plane
    // (the viewer stepped on from it in that mode, so the camera looks
    // from it at the newly viewed one); else the viewed object is looked
    // past at the next film plane. Alone it is seen from outside.
    if (IsPairMode(mode)) {
        const INTERFACE_OBJECT* target = COCKPIT::View().target;
        if (target == viewed || !IsPlane(target)) {
            object = Partner(viewed);
            if (object == nullptr)
                return COCKPIT::SetViewMode(COCKPIT::VIEW_EXTERNAL_GROUND, viewed, true) != 0
                           ? COCKPIT::VIEW_EXTERNAL_GROUND
                           : 0;
            COCKPIT::SetViewMode(COCKPIT::VIEW_EXTERNAL_GROUND, viewed, true);
        }
    }
    // The cockpit looks from its view's target: the viewed plane first.
    if (mode == COCKPIT::VIEW_COCKPIT && COCKPIT::View().target != viewed)
        COCKPIT::SetViewMode(COCKPIT::VIEW_FULLSCREEN, viewed, true);
    return COCKPIT::SetViewMode(mode, object, true) != 0 ? mode : 0;
}

void FILM_PLANE_MODELS::ApplyView() {
    if (parachuter_ != nullptr) {
        if (viewMode_ <= 0)
            return;
        // As in flight, the parachutist is seen from outside.
        const int mode = viewMode_ == COCKPIT::VIEW_COCKPIT ? COCKPIT::VIEW_EXTERNAL_GROUND : viewMode_;
        const int set = ViewOn(mode, parachuter_);
        DebugLogPrintf(nullptr, "Film view mode %i on the film parachuter%s\n", set != 0 ? set : mode,
                       set != 0 ? "" : " refused");
        return;
    }
    INTERFACE_OBJECT* viewed = Object(viewed_);
    if (viewed == nullptr || viewMode_ <= 0)
        return;
    // The cockpit view is the player's own plane's only while the film
    // plays forwards (played backwards any viewed plane's), its cockpit
    // built for it; another plane's, or one whose type has no cockpit, is
    // seen full screen instead.
    const auto& plane = planes_.at(viewed_);
    const bool own = plane->player || !forward_;
    if (own && viewMode_ == COCKPIT::VIEW_COCKPIT)
        BuildCockpit(viewed_);
    const bool cockpit = own && COCKPIT::Host().Cockpit() != nullptr;
    const int mode = viewMode_ == COCKPIT::VIEW_COCKPIT && !cockpit ? COCKPIT::VIEW_FULLSCREEN : viewMode_;
    const int set = ViewOn(mode, viewed);
    DebugLogPrintf(nullptr, "Film view mode %i on film plane %i%s\n", set != 0 ? set : mode, viewed_,
                   set != 0 ? "" : " refused");
}

void FILM_PLANE_MODELS::Clear() {
    parachuter_ = nullptr;
    while (!planes_.empty()) Destroy(planes_.begin()->first);
    viewMode_ = 0;
}

void FILM_PLANE_MODELS::GhostPlayer() {
    for (const auto& [number, plane] : planes_)
        if (plane->player && plane->Model() != nullptr)
            OBJECT_MODELS::Current().ApplyGhostMaterial(*plane->Model());
}

const FILM::PLANE_TRACK* FILM_PLANE_MODELS::Track(int number) const {
    const auto found = planes_.find(number);
    return found != planes_.end() ? &found->second->track : nullptr;
}

void FILM_PLANE_MODELS::BuildCockpit(int number) {
    if (cockpitPlane_ == number)
        return;
    cockpitPlane_ = -1;
    const auto found = planes_.find(number);
    if (found == planes_.end() || found->second->Model() == nullptr || found->second->cockpitName.empty()) {
        FILM::FilmCockpitScene().Drop();
        return;
    }
    if (FILM::FilmCockpitScene().Build(found->second->cockpitName.c_str(),
                                       [this, number] { return CockpitPlane(number); }))
        cockpitPlane_ = number;
}

std::optional<FILM_COCKPIT_PLANE> FILM_PLANE_MODELS::CockpitPlane(int number) const {
    const auto found = planes_.find(number);
    if (found == planes_.end())
        return std::nullopt;
    const PLANE& plane = *found->second;
    return FILM_COCKPIT_PLANE{plane.track, plane.cockpitValues, plane.startHeight, plane.placedAt,
                              plane.engineCount};
}

int FILM_PLANE_MODELS::NumberOf(const INTERFACE_OBJECT& object) const {
    for (const auto& [number, plane] : planes_)
        if (plane.get() == &object)
            return number;
    return -1;
}

INTERFACE_OBJECT* FILM_PLANE_MODELS::Object(int number) const {
    const auto found = planes_.find(number);
    return found != planes_.end() ? found->second.get() : nullptr;
}

}  // namespace SORTIE
