#pragma once

#include <array>
#include <cstdint>

#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "film/film_replay.h"
#include "sortie/film_displays.h"
#include "sortie/program_film_world.h"
#include "world/terrain_worlds.h"

namespace SORTIE {

// A film's replay until its objects are drawn: the records play to
// nothing shown, in
// the world of its terrain (loaded by its world header, a terrain the game
// does not have refused, and unloaded when the film stops).
class FILM_WORLD_REPLAY : public FILM_REPLAY {
public:
    // The film's planes, parachuters, ground objects and craters coming and going are
    // noted in the debug log until the film's objects are drawn.
    void CreatePlane(const PLANE_BIRTH& birth) override {
        DebugLogPrintf(nullptr, "Film plane %i born: %s\n", birth.number, birth.name.c_str());
    }
    void DestroyPlane(int number, bool) override { DebugLogPrintf(nullptr, "Film plane %i gone\n", number); }
    void CreateParachuter(const PARACHUTER_BIRTH& birth) override {
        DebugLogPrintf(nullptr, "Film parachuter %i born: %s\n", birth.number, birth.name.c_str());
    }
    void DestroyParachuter(int number) override {
        DebugLogPrintf(nullptr, "Film parachuter %i gone\n", number);
    }
    void PlaneRecord(int, RECORD, bool) override {}
    void Record(RECORD record, bool forward) override { NoteFilmWorldRecord(record, forward); }
    void Started() override {}
    void Stopped() override {
        EndFilmDisplays();
        if (worldLoaded_ && GAME::IsInstalled<TERRAIN_WORLDS>())
            GAME::Use<TERRAIN_WORLDS>().UnloadWorld();
        worldLoaded_ = false;
    }
    void WorldHeader(RECORD) override {}
    void LoadWorld(int terrain) override {
        if (!GAME::IsInstalled<TERRAIN_WORLDS>())
            return;
        TERRAIN_WORLDS& worlds = GAME::Use<TERRAIN_WORLDS>();
        if (!worlds.TerrainExists(terrain)) {
            DebugLogPrintf(nullptr, "Film terrain %i is not a terrain of the game\n", terrain);
            return;
        }
        worlds.LoadWorld(terrain);
        worldLoaded_ = true;
    }
    void SetViewMode(int) override {}
    void SetViewValues(int, float, float) override {}
    void SetPlayerInPlane(bool, int) override {}
    void SetPlacedCamera(const std::array<float, 3>&, const std::array<std::array<float, 3>, 3>&) override {}
    void SetSceneSide(int, int) override {}
    void PlaySound(int) override {}
    void ClockChanged(std::int32_t, std::uint32_t, int) override {}
    FILM::FILM_GUN* Gun(int, std::uint16_t) override { return nullptr; }
    FILM::FILM_GUN* Turret(int, int) override { return nullptr; }
    void CreateUnit(const UNIT_BIRTH&) override {}
    void DestroyUnit(FILM::UNIT_KIND, int) override {}
    std::array<float, 3> UnitPosition(FILM::UNIT_KIND, int) override { return {}; }
    void SetUnitPose(FILM::UNIT_KIND, int, const std::array<float, 3>&, const std::array<float, 3>&, bool,
                     std::int32_t) override {}
    void SetUnitSpeed(FILM::UNIT_KIND, int, float) override {}

private:
    bool worldLoaded_ = false;
};

}  // namespace SORTIE
