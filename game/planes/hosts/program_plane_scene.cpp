/*
 * Answers whether the gunners are manual from the view commands' gunner clutch.
 */
#include "planes/hosts/program_plane_scene.h"

#include "mission/player/view_commands.h"

namespace PLANES {

bool PROGRAM_PLANE_SCENE::ManualGunners() {
    return viewCommands_.GunnerClutch();
}

}  // namespace PLANES
