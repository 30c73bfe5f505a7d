/*
 * Binds engine clock and maths services to console names, so that console lines can read and
 * change them through wrappers. Registration hands each wrapper a function pointer, so no value is
 * held here and every read asks the service again. Registering and removing the items are a pair,
 * while StartConsole separately brings up the console's own entries.
 */
#include "console/language/core_console_items.h"

#include "console/language/console_registry.h"
#include "console/language/engine_variables.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "core/base/engine_clock.h"
#include "core/maths/algebra.h"

namespace CONSOLE {

namespace {

CORE::ARRAY<CORE::STRING> AccelerationLevelList() {
    CORE::ARRAY<PIII_ALGEBRA::ACCELERATION_LEVEL> levels;
    CORE::ARRAY<CORE::STRING> names;
    PIII_ALGEBRA::GetAccelerationLevels(levels, names);
    CORE::ARRAY<CORE::STRING> list;
    // The two arrays run in parallel: names[i] belongs to levels[i], so level 2 with the name "X"
    // is listed as "2: X".
    for (int i = 0; i < levels.Count(); ++i)
        list.Add(CORE::STRING().Format("%d: %s", static_cast<int>(levels[i]), names[i].c_str()));
    return list;
}

void DetectAccelerationLevels() {
    PIII_ALGEBRA::DetectAccelerationLevels();
}

// UnregisterCoreConsoleItems works from this list alone, so an item added to the registration
// needs its name here too, or it stays registered.
const char* const kItems[] = {"stable_fps", "algebra_levels", "algebra_level", "algebra_detect"};

}  // namespace

void RegisterCoreConsoleItems() {
    RegisterVariable("stable_fps", "stable frame rate (0: real time)",
                     BIFUNCTIONAL_INTEGRAL_NUMERIC_WRAPPER<int>(SetStableFps, GetStableFps), 0, 0);
    RegisterVariable("algebra_levels", "maths acceleration levels of this processor",
                     FUNCTIONAL_STRING_ARRAY_WRAPPER(AccelerationLevelList), 0, 0);
    RegisterVariable("algebra_level", "maths acceleration level in force",
                     BIFUNCTIONAL_INTEGRAL_NUMERIC_WRAPPER<int>(PIII_ALGEBRA::SetAccelerationLevel,
                                                                PIII_ALGEBRA::GetAccelerationLevel),
                     0, 0);
    RegisterVariable("algebra_detect", "detect the maths acceleration levels again",
                     CALL_WRAPPER0(DetectAccelerationLevels), 0, 0);
}

void UnregisterCoreConsoleItems() {
    for (const char* name : kItems) UnregisterVariables(name);
}

void StartConsole() {
    RegisterEngineVariables();
    PrintfInfo("con: initialized");
}

}  // namespace CONSOLE
