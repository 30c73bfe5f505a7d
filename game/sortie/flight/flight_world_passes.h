#pragma once

// The loaded world's passes over the flying frame's picture, in the order
// the shots' tracers, rain, cockpit, gunner, instruments, sun glare, screen tint. The cockpit
// scene is drawn in the cockpit view (mode 2) while the player's cockpit
// model is loaded and shown; its visit runs the model's draw controller.
// The gunner scene is drawn in a turret view, the on-screen instruments
// while the view shows the player's plane from outside. Nothing without a
// world.

#include <functional>

namespace TERRAIN_WORLD {
class TRN_WORLD;
}

namespace SORTIE {

class PROGRAM_PLANE_WORLD;

// What a caller draws of the passes itself: its cockpit scene and its
// on-screen instruments, each when it shows them (empty: none).
struct WORLD_PASS_STEPS {
    std::function<void()> cockpit;
    std::function<void()> instruments;
};
// The passes after the tracers, in the order both the flying frame and a
// played film draw them: rain, cockpit, gunner scene (in a turret view),
// instruments, sun glare, screen tint.
void DrawWorldPassList(TERRAIN_WORLD::TRN_WORLD& world, const WORLD_PASS_STEPS& steps);

// Whether the frame draws the cockpit scene.
bool CockpitPassShown();
// The tracers of the plane world's rounds (none without it) among them.
void DrawWorldPasses(PROGRAM_PLANE_WORLD* planes);
// "Cockpit pass: <n> frames drawn, <p> primitives in the last" in the debug
// log: the renderer's primitives of the last drawn cockpit scene.
void LogWorldPasses();

}  // namespace SORTIE
