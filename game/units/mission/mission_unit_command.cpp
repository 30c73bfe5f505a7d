/*
 * Both commands are plain functions that the console calls with their text, so they reach the
 * mission's units through one file-wide pointer. Registering sets that pointer and unregistering
 * clears it, and the units must stay alive in between.
 */
#include "units/mission/mission_unit_command.h"

#include <string>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "units/mission/mission_units.h"

namespace AI {

namespace {

// Not owned; null while the commands are not registered.
MISSION_UNITS* commandUnits = nullptr;

void AskForUnit(const CORE::STRING& text) {
    MISSION_UNIT_ORDER order;
    std::string error;
    // Parsed before the pointer is looked at, so a bad text gets its reason even when there are no
    // units to ask.
    if (!ParseMissionUnit(text.c_str(), &order, &error)) {
        CONSOLE::Printf("mission_unit: %s", error.c_str());
        return;
    }
    if (commandUnits != nullptr)
        commandUnits->Ask(order);
}

void SinkUnit(const CORE::STRING& text) {
    const std::string name = text.c_str();
    if (name.empty())
        CONSOLE::Printf("mission_unit_sink: a unit's name expected");
    else if (commandUnits == nullptr || !commandUnits->SinkNow(name))
        CONSOLE::Printf("mission_unit_sink: no afloat unit named \"%s\"", name.c_str());
}

}  // namespace

void RegisterMissionUnitCommand(MISSION_UNITS& units) {
    commandUnits = &units;
    CONSOLE::RegisterVariable("mission_unit", "a computer unit: <type name> <x> <y> [count] [goto <x> <y>]",
                              CONSOLE::CALL_WRAPPER1(&AskForUnit));
    CONSOLE::RegisterVariable("mission_unit_sink", "dooms a unit and starts its sinking now: <name>",
                              CONSOLE::CALL_WRAPPER1(&SinkUnit));
}

void UnregisterMissionUnitCommand() {
    CONSOLE::UnregisterVariables("mission_unit");
    CONSOLE::UnregisterVariables("mission_unit_sink");
    // Cleared so that nothing here can reach the units once they are gone.
    commandUnits = nullptr;
}

}  // namespace AI
