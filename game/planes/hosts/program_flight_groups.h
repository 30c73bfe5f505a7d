#pragma once

// The flight groups and wrecks in the program. The wrecks'
// world (PROGRAM_WRECK_WORLD): craters of the object-name table's crater
// entries, models loaded by name, the engine's effects (noted in the debug
// log) and the hit marks on the wreck started, the running mission's
// ground-object grid;
// the world data carries no wreck or body model lists yet, so those entries
// are none.

#include "planes/core/plane_group.h"
#include "planes/crew/wreck_world.h"

namespace PLANES {

class PROGRAM_WRECK_WORLD : public PLANES::WRECK_WORLD {
public:
    OBJECT* LoadListedModel(int list, int entry) override;
    OBJECT* LoadNamedModel(const char* name) override;
    void ObjectEffect(int effect, int size, const VECTOR3& at) override;
    void PointEffect(int seconds, int effect, const VECTOR3& at) override;
    void HitEffect(INTERFACE_OBJECT& wreck, int kind, int box, const VECTOR3& at) override;
    CELL_TABLE* ObjectGrid() override;
};

// A computer flight group of count planes of the type, activated (in the
// air: each member 600 up over its airfield's start, 60 behind the one
// before, each group 300 further right); noted in the debug log. Null when
// the type makes no group.
PLANES::PLNGROUP* StartFlightGroup(const char* type, int count, bool air = false);
// Every active group's map record into the debug log.
void LogFlightGroups();

}  // namespace PLANES
