/*
 * Gives a parachutist its model, draw controller and optional shadow, and enters its target in the
 * mission's registry, from which ForgetParachutistTarget takes it out again. Loading comes first
 * and the parachutist is changed only after it has worked, so a failed call leaves it without a
 * new model. The mission is optional in both directions: without one the registry steps are
 * skipped.
 */
#include "planes/hosts/program_parachute_models.h"

#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "mission/core/mission.h"
#include "planes/crew/parachute_draw_controller.h"
#include "planes/crew/parachute_target.h"
#include "planes/crew/parachutist.h"
#include "prefs/game_config.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"
#include "world/objects/object_models.h"
#include "worldfx/stencil_shadow_object.h"

namespace PLANES {

namespace {
constexpr char kParachuteShadowName[] = "PLANES\\PARA\\ParaTrooperShadow.O6";
}  // namespace

const char* ParachuteModelName(int kind) {
    // Kinds from kCargo upwards share the container's model, and lower ones get the person's, so a
    // new kind's number decides what it looks like.
    return kind >= PLANES::PARACHUTER::kCargo ? "PLANES\\PARA\\ParaCargoLod0.O6"
                                              : "PLANES\\PARA\\ParaTrooperlod0.O6";
}

bool GiveParachutistModel(PLANES::PARACHUTER& parachutist) {
    if (OBJECT_WORLD::Current() == nullptr)
        return false;
    const char* name = ParachuteModelName(parachutist.Kind());
    OBJECT* model = nullptr;
    try {
        MODEL_LOAD_SCOPE scope(INTERFACE_OBJECT::kReloadCategory);
        model = OBJECT_MODELS::Current().Load(name, INTERFACE_OBJECT::kReloadCategory);
    } catch (const CORE::Exception& failure) {
        DebugLogPrintf(nullptr, "Parachutist model %s not loaded: %s\n", name, failure.what());
        return false;
    }
    // The loader can fail by throwing or by answering null; both are logged and end in false.
    if (model == nullptr) {
        DebugLogPrintf(nullptr, "Parachutist model %s not loaded\n", name);
        return false;
    }
    model->controllers.AddAttached(PLANES::PARA_DRAW_CNTRL(&parachutist), false, *model);
    // The figure's shadow at the plane detail that gives planes theirs.
    bool shadowed = false;
    if (GameConfig().planeDetail > 1) {
        // The shadow is an extra: if its model is missing or can't be attached, the call still
        // succeeds, and just the ending of the log line differs.
        const STENCIL_SHADOW_OBJECT shadow(CORE::STRING(kParachuteShadowName), 1.0f);
        if (shadow.GetModel() != nullptr)
            shadowed = model->controllers.AddAttached(shadow, false, *model) != nullptr;
    }
    parachutist.SetModel(model, name);
    if (MISSION* mission = MISSION::Current())
        mission->Registry().AddParachutist(*parachutist.Target());
    const PLANES::PARA_DRAW_CNTRL* draw = ParachuteDrawOf(model);
    DebugLogPrintf(nullptr, "Parachutist model: %s %s up %d down %d%s\n", parachutist.Name().c_str(), name,
                   draw != nullptr ? draw->UpObjects() : 0, draw != nullptr ? draw->DownObjects() : 0,
                   shadowed ? " with its shadow" : "");
    return true;
}

const PLANES::PARA_DRAW_CNTRL* ParachuteDrawOf(const OBJECT* model) {
    if (model == nullptr)
        return nullptr;
    // Answers the first controller of the right type. The cast gives null for others, such as the
    // shadow, so the order of attachment doesn't matter.
    for (OBJECT_CONTROLLER* controller : model->controllers)
        if (const auto* draw = dynamic_cast<const PLANES::PARA_DRAW_CNTRL*>(controller))
            return draw;
    return nullptr;
}

}  // namespace PLANES

namespace PLANES {

void ForgetParachutistTarget(PLANES::PARACHUTER& parachutist) {
    // The target may be null here, for a parachutist that has none.
    if (MISSION* mission = MISSION::Current())
        if (parachutist.Target() != nullptr)
            mission->Registry().RemoveParachutist(*parachutist.Target());
}

}  // namespace PLANES
