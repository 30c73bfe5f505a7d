/*
 * Keeps the one MAP_WORLD that the map code asks for everything, falling back to a neutral static
 * one, and judges camps against its player.
 */
#include "hud/map_world.h"

#include "screen2d/managers/vex_screen_manager.h"

namespace MAPI {

namespace {

MAP_WORLD*& Installed() {
    static MAP_WORLD* world = nullptr;
    return world;
}

}  // namespace

SCREEN_MANAGER* MAP_WORLD::Screen() {
    VEX_SCREEN_MANAGER* holder = GetVexScreenManager();
    return holder != nullptr ? holder->Processor() : nullptr;
}

int MAP_WORLD::PanelFont() const {
    return ScreenLayout().width < 1024 ? 2 : 1;
}

MAP_WORLD& MAP_WORLD::Current() {
    static MAP_WORLD neutral;
    return Installed() != nullptr ? *Installed() : neutral;
}

// The pointer is not owned: the object must stay alive until another one or null is installed.
void MAP_WORLD::SetCurrent(MAP_WORLD* world) {
    Installed() = world;
}

bool PassesCampRule(int rule, int camp) {
    if (rule <= 0)
        return false;
    const MAP_WORLD& world = MAP_WORLD::Current();
    const int player = world.PlayerCamp();
    if (rule >= 3 || player < 0)
        return true;
    // Only rules 1 and 2 get here, with a known player camp.
    const bool hostile = world.AreSidesHostile(camp, player);
    return rule == 1 ? !hostile : hostile;
}

}  // namespace MAPI
