/*
 * Draws tanks by keeping one world object per tank, in a map keyed by the tank's address. The
 * first Place for a tank loads its model, hooks the gun parts to the tank's guns and shows it;
 * that call and later ones copy the tank's matrix and turret yaw into it, swap in the wreck at
 * death and update the effects. Object, Effects and View only look the entry up and load nothing.
 * MakeTankModel and TankModelBox go through the same loader but leave the map alone.
 */
#include "units/tanks/tank_models.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "files/game_texts.h"
#include "planes/weapons/gun_model_parts.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"
#include "units/ships/ship_types.h"
#include "units/tanks/tank_effects.h"
#include "units/tanks/tank_unit.h"
#include "world/objects/interface_object.h"

namespace AI {

// The default constructor makes an object without a model. It still takes its place in the map, so
// a file that failed to load is not tried again at every step.
struct TANK_MODELS::MODEL : INTERFACE_OBJECT {
    explicit MODEL(const char* modelName) : INTERFACE_OBJECT(modelName, nullptr, 0, nullptr) {
        OBJECT::OBJECTS found;
        if (Model() != nullptr)
            Model()->CollectRenderObjects("Turret", found);
        // With several nodes of that name only the first one found is turned.
        turret = found.IsEmpty() ? nullptr : found[0];
        if (turret != nullptr)
            turretRest = turret->localMatrix;
    }
    MODEL() : INTERFACE_OBJECT(nullptr, "", nullptr, 0, false) {}
    int GetObjectType() const override { return kObjectType; }

    // The turret node turned by the yaw about its own place.
    void TurnTurret(float sinYaw, float cosYaw) {
        if (turret == nullptr)
            return;
        // Starting from the rest matrix each time keeps the yaw absolute, so errors don't add up
        // over the steps, and keeps the node's offset in the hull. Only the rotation part is
        // overwritten: sin 1, cos 0 gives the forward row (1, 0, 0), across the hull.
        MATRIX4 local = turretRest;
        // Rows are the turret's axes in the hull: its forward is (sin, cos).
        local.m[0][0] = cosYaw, local.m[0][1] = -sinYaw, local.m[0][2] = 0.0f;
        local.m[1][0] = sinYaw, local.m[1][1] = cosYaw, local.m[1][2] = 0.0f;
        local.m[2][0] = 0.0f, local.m[2][1] = 0.0f, local.m[2][2] = 1.0f;
        turret->SetLocalMatrix(local);
    }

    OBJECT* turret = nullptr;
    MATRIX4 turretRest = MATRIX4::Identity;
    // Set at the first Place without hit points and never cleared, so the wreck is loaded at most
    // once.
    bool wrecked = false;
    TANK_EFFECTS effects;  // its dust and engine sound
};

namespace {

// A number of zero or below, or a missing text, becomes "", as a std::string must not be built
// from null.
std::string NodeName(std::int32_t number) {
    const char* text = number > 0 ? GAME::GameText(number) : nullptr;
    return text != nullptr ? text : "";
}

// The parts a gun record names, turned from the gun's rest yaw and pitch.
PLANES::GUN_PART_NAMES GunPartNames(const TANK_GUN_RECORD& record) {
    PLANES::GUN_PART_NAMES names;
    names.traverse = NodeName(record.TraverseNodes());
    names.elevation = NodeName(record.ElevationNodes());
    names.fire = NodeName(record.MuzzleFireNodes());
    const float yaw = record.RestYaw(), pitch = record.RestPitch();
    // The sine signs are the reverse of those in TurnTurret: for the same angle this is the
    // inverse turn about z. The elevation below is a turn about x.
    auto& t = names.traverseBase.m;
    t[0][0] = std::cos(yaw), t[0][1] = std::sin(yaw), t[1][0] = -std::sin(yaw), t[1][1] = std::cos(yaw);
    auto& e = names.elevationBase.m;
    e[1][1] = std::cos(pitch), e[1][2] = -std::sin(pitch), e[2][1] = std::sin(pitch),
    e[2][2] = std::cos(pitch);
    return names;
}

OBJECT* LoadMuzzleFire(const TANK_GUN_RECORD& record) {
    const std::string file = TankModelFile(record.MuzzleFireModel());
    if (file.empty())
        return nullptr;
    // A failed load costs only the flame; the tank and its other gun parts are still drawn.
    try {
        return LoadCorpus(file.c_str(), OBJECT::RootName(), OBJECT::RootIntentionName());
    } catch (const std::exception& failure) {
        DebugLogPrintf(GetDebugLog(), "Tank muzzle fire %s not loaded: %s\n", file.c_str(), failure.what());
        return nullptr;
    }
}

// Each gun's parts of the model follow it (the controllers only read the
// gun, which lives as long as the tank's model); answers the parts given
// controllers or fires, all guns together.
PLANES::GUN_MODEL_PARTS AttachGuns(OBJECT& model, const TANK& tank) {
    PLANES::GUN_MODEL_PARTS all;
    auto attach = [&model, &all](const TANKGUN& gun) {
        const TANK_GUN_RECORD& record = gun.Record();
        const PLANES::GUN_MODEL_PARTS parts =
            PLANES::AttachGunParts(model, const_cast<TANKGUN&>(gun), GunPartNames(record),
                                   [&record] { return LoadMuzzleFire(record); });
        all.turning += parts.turning;
        all.tilting += parts.tilting;
        all.fires += parts.fires;
    };
    // The turret gun is held apart from the other guns, so it needs its own call; the sums serve
    // the log line in Made.
    attach(tank.Turret());
    for (const auto& gun : tank.Guns()) attach(*gun);
    return all;
}

// The type's model, turret found; one without a model when it has none.
std::unique_ptr<TANK_MODELS::MODEL> Loaded(const TANK_TYPE_RECORD& type, std::string& model) {
    model = TankModelFile(type.ModelText());
    std::unique_ptr<TANK_MODELS::MODEL> made;
    if (!model.empty()) {
        try {
            made = std::make_unique<TANK_MODELS::MODEL>(model.c_str());
        } catch (const CORE::Exception& failure) {
            DebugLogPrintf(GetDebugLog(), "Tank model %s not loaded: %s\n", model.c_str(), failure.what());
        }
    }
    // Never null: callers test Model() on the result, not the pointer itself.
    return made != nullptr ? std::move(made) : std::make_unique<TANK_MODELS::MODEL>();
}

std::unique_ptr<TANK_MODELS::MODEL> Made(const TANK& tank) {
    std::string model;
    std::unique_ptr<TANK_MODELS::MODEL> made = Loaded(tank.Type(), model);
    if (made->Model() != nullptr) {
        const PLANES::GUN_MODEL_PARTS parts = AttachGuns(*made->Model(), tank);
        made->Show();
        DebugLogPrintf(GetDebugLog(), "Tank model %s loaded%s: gun parts %i turning, %i tilting, %i fires\n",
                       model.c_str(), made->turret != nullptr ? " with its turret" : "", parts.turning,
                       parts.tilting, parts.fires);
    }
    return made;
}

}  // namespace

std::string TankModelFile(std::int32_t number) {
    const char* text = number > 0 ? GAME::GameText(number) : "";
    const std::string name = text != nullptr ? text : "";
    // The empty name is passed through first, so a type without a model isn't logged as refused.
    if (name.empty() || InsideDataTree(name.c_str()))
        return name;
    DebugLogPrintf(GetDebugLog(), "Tank model %s refused: outside the game data\n", name.c_str());
    return {};
}

// The caller owns the object. Place never sees it, so the caller must move it.
std::unique_ptr<INTERFACE_OBJECT> MakeTankModel(const TANK_TYPE_RECORD& type) {
    std::string model;
    std::unique_ptr<TANK_MODELS::MODEL> made = Loaded(type, model);
    if (made->Model() != nullptr) {
        made->Show();
        DebugLogPrintf(GetDebugLog(), "Tank model %s loaded\n", model.c_str());
    }
    return made;
}

bool ModelFootprint(OBJECT& model, TANK_MODEL_BOX& box) {
    VECTOR3 corners[8], centre;
    float radius = 0.0f;
    // The call is made to refresh model.corners, which the box is read from; the three local
    // results are not used.
    if (model.UpdateBounds(corners, radius, centre) == 0)
        return false;
    // The subtree's corners in the model's own space.
    float minX = model.corners[0].x, maxX = minX, minY = model.corners[0].y, maxY = minY;
    for (const VECTOR3& corner : model.corners) {
        minX = std::min(minX, corner.x), maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y), maxY = std::max(maxY, corner.y);
    }
    // Written as "not greater" so that a NaN extent fails too; infinite ones are caught by
    // isfinite. On false the box is left as it was.
    if (!(maxX - minX > 0.01f) || !(maxY - minY > 0.01f) || !std::isfinite(maxX - minX) ||
        !std::isfinite(maxY - minY))
        return false;
    // Corners from x -1.5 to 1.7 give centre 0.1 and half extent 1.6.
    box.centreX = 0.5f * (minX + maxX), box.centreY = 0.5f * (minY + maxY);
    box.halfX = 0.5f * (maxX - minX), box.halfY = 0.5f * (maxY - minY);
    return true;
}

// The model object is built for this one call and dropped on return, so keep the box if it is
// needed often.
bool TankModelBox(const TANK_TYPE_RECORD& type, TANK_MODEL_BOX& box) {
    std::string model;
    const std::unique_ptr<TANK_MODELS::MODEL> loaded = Loaded(type, model);
    return loaded->Model() != nullptr && ModelFootprint(*loaded->Model(), box);
}

TANK_MODELS::TANK_MODELS() = default;

TANK_MODELS::~TANK_MODELS() {
    Clear();
}

void TANK_MODELS::Place(const TANK& tank) {
    auto found = models_.find(&tank);
    if (found == models_.end())
        found = models_.emplace(&tank, Made(tank)).first;
    MODEL& model = *found->second;
    if (model.Model() == nullptr)
        return;
    // The flag is set before the load, so a missing wreck file is not retried each step; the
    // intact model then stays in view. Doing this before the matrices are set puts the wreck in
    // place in the same step.
    if (!tank.HasHitPoints() && !model.wrecked) {
        model.wrecked = true;
        const std::string wreck = TankModelFile(tank.Type().WreckModelText());
        if (!wreck.empty() && model.LoadAttachedModel(wreck.c_str(), "") != nullptr)
            model.SwitchToAttachedModel(true);
    }
    const TANK_MOTION& m = tank.Motion();
    const MATRIX4 matrix = INTERFACE_OBJECT::PlacementMatrix(OBJECT_PLACEMENT{m.position, m.forward, m.up});
    model.Model()->SetLocalMatrix(matrix);
    // The wreck takes the same matrix, so it stands and moves exactly where the tank does.
    if (model.AttachedModel() != nullptr)
        model.AttachedModel()->SetLocalMatrix(matrix);
    model.TurnTurret(tank.Turret().sinYaw, tank.Turret().cosYaw);
    model.effects.Update(*model.Model(), m.speed, m.position, m.velocity, tank.HasHitPoints());
}

// Unlike Object, this answers for a placed tank even when it has no model. The pointer holds until
// Remove or Clear.
const TANK_EFFECTS* TANK_MODELS::Effects(const TANK& tank) const {
    const auto found = models_.find(&tank);
    return found != models_.end() ? &found->second->effects : nullptr;
}

// Call this before the tank is destroyed: the gun parts read its guns, and a new tank at the same
// address would be given this old entry. A tank never placed is ignored, and a later Place builds
// a fresh model.
void TANK_MODELS::Remove(const TANK& tank) {
    const auto found = models_.find(&tank);
    if (found == models_.end())
        return;
    found->second->Hide(false);
    models_.erase(found);
}

void TANK_MODELS::Clear() {
    for (auto& entry : models_) entry.second->Hide(false);
    models_.clear();
}

INTERFACE_OBJECT* TANK_MODELS::Object(const TANK& tank) const {
    const auto found = models_.find(&tank);
    return found != models_.end() && found->second->Model() != nullptr ? found->second.get() : nullptr;
}

UNIT_VIEW TANK_MODELS::View(const TANK& tank) const {
    UNIT_VIEW view;
    // May be null; the other fields come from the tank itself and are filled regardless.
    view.object = Object(tank);
    view.unit = static_cast<const GAME_UNIT*>(&tank);
    view.side = tank.GetSide();
    view.objectType = kObjectType;
    view.name = tank.name;
    // Damage of 30 percent is shown as health 70.
    view.healthPercent = 100 - tank.DamagePercent();
    view.typeNumber = tank.Type().TypeNumber();
    view.forward = tank.Motion().forward;
    // Motion speed is distance per step; the division makes it per second.
    view.speed = tank.Motion().speed / kTankStepSeconds;
    return view;
}

}  // namespace AI
