/*
 * Lets the console fire test shots into the mission. Both commands pass their text to Fire, which
 * parses it, finds the installed mission runtime and hands the shot over; each failure prints a
 * line and fires nothing.
 */
#include "shell/frame/mission_console_items.h"

#include <cstdio>

#include "base/interfaces.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "mission/core/game_mission_runtime.h"

namespace {

constexpr float kDefaultSpeed = 800.0f;

void Fire(const CORE::STRING& text, bool rocket) {
    // The speed is filled in beforehand because sscanf leaves untouched what it does not reach:
    // six numbers read means 800 stands.
    float v[7] = {0, 0, 0, 0, 0, 0, kDefaultSpeed};
    const int read =
        std::sscanf(text.c_str(), "%f %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
    // Written as a negation so that a speed that is not a number is refused along with zero and
    // negative ones. Empty text makes sscanf answer a negative count, which also ends here.
    if (read < 6 || !(v[6] > 0.0f)) {
        CONSOLE::Printf("mission_fire: \"x y z dx dy dz [speed]\"");
        return;
    }
    // Installation is checked before Use, and the cast gives null when the installed runtime is of
    // another class without FireShot.
    auto* runtime = GAME::IsInstalled<MISSION_RUNTIME>()
                        ? dynamic_cast<MISSION_LOOP::GAME_MISSION_RUNTIME*>(&GAME::Use<MISSION_RUNTIME>())
                        : nullptr;
    if (runtime == nullptr)
        CONSOLE::Printf("mission_fire: the program has no mission runtime");
    else if (!runtime->FireShot({v[0], v[1], v[2]}, {v[3], v[4], v[5]}, v[6], rocket))
        CONSOLE::Printf("mission_fire: the direction has no length");
}

void FireShot(const CORE::STRING& text) {
    Fire(text, false);
}

void FireRocket(const CORE::STRING& text) {
    Fire(text, true);
}

}  // namespace

void RegisterMissionConsoleItems() {
    CONSOLE::RegisterVariable("mission_fire",
                              "fires a bullet into the running mission: \"x y z dx dy dz [speed]\"",
                              CONSOLE::CALL_WRAPPER1(&FireShot), 0, 0);
    CONSOLE::RegisterVariable("mission_fire_rocket",
                              "fires a rocket into the running mission: \"x y z dx dy dz [speed]\"",
                              CONSOLE::CALL_WRAPPER1(&FireRocket), 0, 0);
}

void UnregisterMissionConsoleItems() {
    CONSOLE::UnregisterVariables("mission_fire*");
}
