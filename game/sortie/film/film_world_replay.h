#pragma once

#include <array>
#include <cstdint>

#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "film/reader/film.h"
#include "film/reader/film_replay.h"
#include "sortie/film/film_displays.h"
#include "sortie/film/film_parachuter_models.h"
#include "sortie/film/film_plane_models.h"
#include "sortie/film/program_film_time.h"
#include "sortie/film/program_film_world.h"
#include "sortie/player/program_view_host.h"
#include "world/terrain_worlds.h"

namespace SORTIE {

// A film's replay in the world of its terrain (loaded by its world header,
// a terrain the game does not have refused, and unloaded when the film
// stops): its planes drawn on their recorded tracks, the viewed one
// carrying the view in the film's view mode, and its parachuters placed by
// their records, the player's (number 0) taking the view while he hangs
// under his canopy; the other objects' records play to nothing shown yet.
class FILM_WORLD_REPLAY : public FILM_REPLAY {
public:
    // The film's planes, parachuters, ground objects and craters coming and
    // going are noted in the debug log too.
    void CreatePlane(const PLANE_BIRTH& birth) override {
        DebugLogPrintf(nullptr, "Film plane %i born: %s\n", birth.number, birth.name.c_str());
        planes_.Create(birth.number, birth.typeIndex, birth.player, birth.position);
    }
    void DestroyPlane(int number, bool) override {
        DebugLogPrintf(nullptr, "Film plane %i gone\n", number);
        planes_.Destroy(number);
    }
    void CreateParachuter(const PARACHUTER_BIRTH& birth) override {
        DebugLogPrintf(nullptr, "Film parachuter %i born: %s\n", birth.number, birth.name.c_str());
        parachuters_.Create(birth.number, birth.kind, birth.position);
        if (birth.number == kPlayersParachuter)
            planes_.ViewParachuter(parachuters_.Object(birth.number));
    }
    void DestroyParachuter(int number) override {
        DebugLogPrintf(nullptr, "Film parachuter %i gone\n", number);
        if (number == kPlayersParachuter)
            planes_.ViewParachuter(nullptr);
        parachuters_.Destroy(number);
    }
    void SetParachuterPose(int number, const std::array<float, 3>& position,
                           const std::array<float, 3>& forward, const std::array<float, 3>& up) override {
        parachuters_.Place(number, position, forward, up);
    }
    void PlaneRecord(int number, RECORD record, bool forward) override {
        const FILM::FILM* film = PlayingFilm();
        planes_.Apply(number, record, forward, film != nullptr ? film->FilmTime() : 0);
    }
    void UpdateFromFilm(std::int32_t filmTime) override { planes_.Update(filmTime); }
    void Record(RECORD record, bool forward) override { NoteFilmWorldRecord(record, forward); }
    void Started() override {}
    void Stopped() override {
        planes_.Clear();
        parachuters_.Clear();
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
        // The film's view looks through the world's view camera.
        EnsureViewCameras();
    }
    void SetViewMode(int mode) override { planes_.SetViewMode(mode); }
    void SetViewValues(int, float, float) override {}
    void SetPlayerInPlane(bool, int watchedPlane) override { planes_.Watch(watchedPlane); }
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

    const FILM_PLANE_MODELS& Planes() const { return planes_; }
    const FILM_PARACHUTER_MODELS& Parachuters() const { return parachuters_; }

private:
    static constexpr int kPlayersParachuter = 0;
    FILM_PLANE_MODELS planes_;
    FILM_PARACHUTER_MODELS parachuters_;
    bool worldLoaded_ = false;
};

}  // namespace SORTIE
