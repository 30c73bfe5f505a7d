/*
 * Gives wrecks their models, effects and ground grid from the running program, and starts and logs
 * computer flight groups. Failures to load a model or make a group are caught here, noted in the
 * debug log and answered with null, so callers must test for it. StartFlightGroup makes the unit,
 * checks that it is a plane group, places its members if they start in the air and then activates
 * it.
 */
#include "planes/hosts/program_flight_groups.h"

#include "ai/framework/unit_factory.h"
#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "files/game_texts.h"
#include "files/text_buffer.h"
#include "mission/core/mission.h"
#include "planes/core/plane.h"
#include "world/engine_effects.h"
#include "world/objects/interface_object.h"
#include "world/objects/object_models.h"

namespace PLANES {

namespace {

double D(float value) {
    return static_cast<double>(value);
}

// A null or empty name is none and isn't logged. The load scope covers the whole load and ends on
// return, also when the loader throws.
OBJECT* LoadModel(const char* name) {
    if (name == nullptr || *name == '\0')
        return nullptr;
    MODEL_LOAD_SCOPE scope(INTERFACE_OBJECT::kWorldCategory);
    try {
        return OBJECT_MODELS::Current().Load(name, INTERFACE_OBJECT::kWorldCategory);
    } catch (const CORE::Exception& error) {
        DebugLogPrintf(nullptr, "Wreck model %s not loaded: %s\n", name, error.what());
        return nullptr;
    }
}

}  // namespace

OBJECT* PROGRAM_WRECK_WORLD::LoadListedModel(int list, int entry) {
    // The entry number serves directly as the string number in the object-name table, so crater
    // entries 1 to 4 are looked up as strings 1 to 4. Entry 0 or 5 gives null before the table is
    // touched.
    if (list != kCraterModels || entry < 1 || entry > 4)
        return nullptr;
    const GAME::STRING_TABLE* names = GAME::ObjectTextTable();
    return LoadModel(names != nullptr ? names->GetString(entry) : nullptr);
}

OBJECT* PROGRAM_WRECK_WORLD::LoadNamedModel(const char* name) {
    return LoadModel(name);
}

void PROGRAM_WRECK_WORLD::ObjectEffect(int effect, int size, const VECTOR3& at) {
    // The engine takes the parameter before the effect number, the reverse of this method's own
    // order. That middle parameter is a size here and a time in seconds in PointEffect.
    OXLIN_INTERFACE::StartEffectWithParameter(at, size, effect);
    DebugLogPrintf(nullptr, "Wreck object effect %d of size %d at (%.0f, %.0f)\n", effect, size, D(at.x),
                   D(at.y));
}

void PROGRAM_WRECK_WORLD::PointEffect(int seconds, int effect, const VECTOR3& at) {
    OXLIN_INTERFACE::StartEffectWithParameter(at, seconds, effect);
    DebugLogPrintf(nullptr, "Wreck point effect %d for %d s at (%.0f, %.0f)\n", effect, seconds, D(at.x),
                   D(at.y));
}

void PROGRAM_WRECK_WORLD::HitEffect(INTERFACE_OBJECT& wreck, int kind, int box, const VECTOR3& at) {
    // A bullet's mark tells whether it exploded; other strikes have no flag.
    const int explosive = kind == 9 ? 1 : (kind == 8 ? 0 : -1);
    OXLIN_INTERFACE::StartHitEffect(wreck, kind, box, at, explosive);
}

CELL_TABLE* PROGRAM_WRECK_WORLD::ObjectGrid() {
    MISSION* mission = MISSION::Current();
    // Points into the running mission, so the grid must not be kept beyond it.
    return mission != nullptr ? &mission->GroundCells() : nullptr;
}

PLANES::PLNGROUP* StartFlightGroup(const char* type, int count, bool air) {
    AI::UNITI* unit = nullptr;
    try {
        unit = AI::CreateUnitByTypeName(type, nullptr, count);
    } catch (const CORE::Exception& error) {
        DebugLogPrintf(nullptr, "Flight group of %s not made: %s\n", type, error.what());
        return nullptr;
    }
    PLANES::PLNGROUP* group = PLANES::AsPlnGroup(unit);
    // Deleting the unit here frees one that was made but is no plane group; for a null unit the
    // delete does nothing.
    if (group == nullptr) {
        DebugLogPrintf(nullptr, "Flight group of %s not made\n", type);
        delete unit;
        return nullptr;
    }
    // A plane placed more than 800 over the ground starts in the air, 2000 lower.
    for (int i = 0; air && i < group->MemberCount(); ++i) {
        PLANE& plane = *group->Members()[static_cast<std::size_t>(i)];
        // A member without an airfield keeps the position it already has.
        if (const TERRAIN_WORLD::AIRFIELD* field = plane.Airfield()) {
            // Groups side by side, 300 apart across the runway.
            const float back = 60.0f * static_cast<float>(i);
            // Group 0 stands 300 to the side, group 1 600. With the axis (1, 0), member 2 of group
            // 0 has back 120 and across 300, so it lands at start.x - 120, start.y - 300. The
            // height of 2600 less the 2000 leaves 600 over the start.
            const float across = 300.0f * static_cast<float>(group->Number() + 1);
            plane.SetPosition(VECTOR3{field->start.x - back * field->axis.x + across * field->axis.y,
                                      field->start.y - back * field->axis.y - across * field->axis.x,
                                      field->start.z + 2600.0f});
        }
    }
    // Comes after the placing, so that members become active from their places in the air.
    group->Activate();
    DebugLogPrintf(nullptr, "Flight group made: number %d of %d %s\n", group->Number(), group->MemberCount(),
                   type);
    return group;
}

void LogFlightGroups() {
    for (int i = 0; i < PLANES::ActiveGroupCount(); ++i) {
        PLANES::PLNGROUP& group = *PLANES::ActiveGroup(i);
        MSNGROUP_MAP_RECORD record;
        if (group.FillMapRecord(record) == 0)
            continue;
        DebugLogPrintf(nullptr,
                       "Flight group at the mission's end: number %d kind %d task %d members %d type %d at "
                       "(%.0f, %.0f)\n",
                       record.number, record.kind, record.subKind, record.members, record.type,
                       D(record.points[1][0]), D(record.points[1][1]));
    }
}

}  // namespace PLANES
