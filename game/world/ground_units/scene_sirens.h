#pragma once

// What the terrain scenes ask of the sound, the clock and the film while
// their air-raid sirens sound: the sound module plays the sirens' sources
// and tells the scene when one has finished; the film records the sirens'
// start and end. The shell installs it at start.

#include "core/maths/vector.h"

namespace TERRAIN_WORLD {
class TRN_SCENE;
}

struct SCENE_SIRENS {
    static constexpr const char* kInterfaceName = "SCENE_SIRENS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~SCENE_SIRENS();

    // The game clock in milliseconds (the film's while a film plays).
    virtual int Now() = 0;
    // True while a mission runs (false: a film plays the sirens back).
    virtual bool MissionRuns() = 0;
    // Starts the game's sound number at the point for the scene; answers the
    // source (0: none started). When it ends by itself, the sound module
    // calls the scene's SirenSoundFinished.
    virtual int StartSound(TERRAIN_WORLD::TRN_SCENE& owner, int sound, const VECTOR3& point) = 0;
    virtual void DeleteSound(int source) = 0;
    // While a film is recorded: the scene's siren started or fell silent.
    virtual void RecordSiren(int scene, bool started) = 0;
};
