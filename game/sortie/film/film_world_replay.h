#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/interfaces.h"
#include "cockpit/view_state.h"
#include "core/base/debug_log.h"
#include "film/reader/film.h"
#include "film/reader/film_replay.h"
#include "mission/weapons/replayed_shots.h"
#include "mission/weapons/replayed_stores.h"
#include "sortie/film/film_displays.h"
#include "sortie/film/film_ground_objects.h"
#include "sortie/film/film_parachuter_models.h"
#include "sortie/film/film_plane_debris.h"
#include "sortie/film/film_plane_guns.h"
#include "sortie/film/film_plane_hit_effect.h"
#include "sortie/film/film_plane_models.h"
#include "sortie/film/film_ship_models.h"
#include "sortie/film/film_site_guns.h"
#include "sortie/film/film_time_step.h"
#include "sortie/film/film_tracers.h"
#include "sortie/film/film_train_models.h"
#include "sortie/film/film_unit_models.h"
#include "sortie/film/film_view_values.h"
#include "sortie/film/film_world_definition.h"
#include "sortie/film/program_film_time.h"
#include "sortie/film/program_film_world.h"
#include "sortie/player/program_view_host.h"
#include "sortie/world/program_scene_sirens.h"
#include "world/engine_effects.h"
#include "world/objects/interface_object.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_rules.h"
#include "world/terrain_world/world_tables.h"
#include "world/terrain_worlds.h"

namespace SORTIE {

// A film's replay in the world of its terrain (loaded by its world header,
// a terrain the game does not have refused, and unloaded when the film
// stops): its planes drawn on their recorded tracks, the viewed one
// carrying the view in the film's view mode, and its parachuters placed by
// their records, the player's (number 0) taking the view while he hangs
// under his canopy; its bullets and shells moved along their paths for the
// tracer passes of each played frame, its rockets, bombs, drop tanks and
// torpedoes along theirs, their models shown; the hits on its planes
// showing their hit effect and sound and throwing their debris (gone at
// once when the film jumps in time); its
// plane gunners' guns aimed and fired on their planes, their fire shown; the guns of its anti-aircraft sites
// (made by the film header's ground rules, uncrewed) aimed and fired by
// their gun records; its soldiers drawn walking on their tracks, its tanks
// and road cars drawn on theirs, its trains on their railway lines, its
// ships drawn with their wakes, a destroyed one sinking amid its bursts, the
// planes standing on their decks riding them; its
// scenes' guns started and stopped by records 182 and 183, sounding the
// scenes' sirens; its ground objects shown in ruins or whole and burning
// (their burning sound) by records 43 and 44, its craters laid and taken
// away by record 47; its scenes changing sides (record 24), its sounds at the
// listener (record 45), its guns' sounds at their muzzles, the placed
// camera of its orbit and recede views (records 30 and 31), its effects
// started again where they were filmed (records 26 and 27), and every
// played frame the sound listener at the view camera; the other objects'
// records play to nothing shown yet.
class FILM_WORLD_REPLAY : public FILM_REPLAY {
public:
    FILM_WORLD_REPLAY() {
        REPLAYED_SHOTS::SetPlaying(&shots_);
        REPLAYED_STORES::SetPlaying(&stores_);
    }
    // The film's planes, parachuters, ground objects and craters coming and
    // going are noted in the debug log too.
    void CreatePlane(const PLANE_BIRTH& birth) override {
        DebugLogPrintf(nullptr, "Film plane %i born: %s\n", birth.number, birth.name.c_str());
        planes_.Create(birth.number, birth.typeIndex, birth.player, birth.position);
        if (birth.ghost)
            planes_.GhostPlayer();
    }
    // The player's plane flying on as a ghost; played back past the
    // switch it keeps the look.
    void SetGhostLook(bool on) override {
        if (on)
            planes_.GhostPlayer();
    }
    void DestroyPlane(int number, bool) override {
        DebugLogPrintf(nullptr, "Film plane %i gone\n", number);
        debris_.PlaneGone(number);
        planeGuns_.PlaneGone(number);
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
        // The view goes back to the planes before the parachuter it shows goes.
        if (number == kPlayersParachuter || (planes_.ViewedParachuter() != nullptr &&
                                             planes_.ViewedParachuter() == parachuters_.Object(number)))
            planes_.ViewParachuter(nullptr);
        parachuters_.Destroy(number);
    }
    void SetParachuterPose(int number, const std::array<float, 3>& position,
                           const std::array<float, 3>& forward, const std::array<float, 3>& up) override {
        parachuters_.Place(number, position, forward, up);
    }
    // A hit on a film plane shows its hit effect, sounds and throws its debris.
    void PlaneHit(int number, const PLANE_HIT& hit) override {
        INTERFACE_OBJECT* plane = planes_.Object(number);
        if (plane == nullptr || plane->Model() == nullptr)
            return;
        const FILM_HIT_SHOWN shown = ShowFilmPlaneHit(*plane, hit.kind, hit.sound, hit.point);
        DebugLogPrintf(nullptr, "Film plane %i hit effect %i %s, sound %i\n", number, hit.kind,
                       shown.effect ? "shown" : "not shown", shown.sound);
        debris_.AddHit(number, *plane->Model(), hit.debris, hit.point);
        DebugLogPrintf(nullptr, "Film plane %i hit: debris on %i planes\n", number, debris_.Count());
    }
    void PlaneRecord(int number, RECORD record, bool forward) override {
        const FILM::FILM* film = PlayingFilm();
        planes_.Apply(number, record, forward, film != nullptr ? film->FilmTime() : 0);
    }
    void UpdateFromFilm(std::int32_t filmTime) override {
        const FILM::FILM* film = PlayingFilm();
        // The ships first: the planes on their decks ride them.
        ships_.Update(filmTime, film == nullptr || film->Forward());
        if (film != nullptr)
            RideDecks(film->Ships().Airfields(), filmTime);
        planes_.Update(filmTime);
        if (debrisTime_.Next(filmTime, film == nullptr || film->Forward()) == FILM_TIME_STEP::MOVE::JUMPED) {
            if (debris_.Count() > 0)
                DebugLogPrintf(nullptr, "Film debris of %i planes cleared at a jump to %i ms\n",
                               debris_.Count(), static_cast<int>(filmTime));
            debris_.RemoveAllDebris();
        }
        debris_.FollowAll([this](int number) -> const OBJECT* {
            const INTERFACE_OBJECT* plane = planes_.Object(number);
            return plane != nullptr ? plane->Model() : nullptr;
        });
        units_.Update(filmTime);
        trains_.Update(filmTime);
        shots_.MoveTo(filmTime);
        stores_.MoveTo(filmTime);
        siteGuns_.Update(filmTime, film == nullptr || film->Forward());
        planeGuns_.Update(filmTime, film == nullptr || film->Forward());
        planes_.ShowGunnerFire(planeGuns_, filmTime);
        planes_.AimTurrets(planeGuns_);
        definition_.Follow(filmTime);
        StepSceneSirens();
        HearFromTheView();
    }
    // The film's traced bullets and shells, and its rockets, bombs, drop
    // tanks and torpedoes on their paths.
    void CreateWeapon(const WEAPON_BIRTH& birth) override {
        const FILM::FILM* film = PlayingFilm();
        const auto& w = birth.weapon;
        if (w.kind != WEAPON_FILM_KIND::BULLET) {
            stores_.Add(FilmStore(birth.number, w, film != nullptr ? film->FilmTime() : 0),
                        ReplayedStoreModelName(w));
            return;
        }
        shots_.Add(REPLAYED_SHOT(birth.number, VECTOR3{w.position[0], w.position[1], w.position[2]},
                                 VECTOR3{w.velocity[0], w.velocity[1], w.velocity[2]}, w.straight,
                                 w.tracerClass, birth.tracerLength, film != nullptr ? film->FilmTime() : 0));
    }
    void DestroyWeapon(WEAPON_FILM_KIND kind, int number) override {
        if (kind == WEAPON_FILM_KIND::BULLET)
            shots_.Remove(number);
        else
            stores_.Remove(kind, number);
    }
    // Body axes (y up) as the reader gives them.
    void SetRocketAcceleration(int number, const std::array<float, 3>& body) override {
        const FILM::FILM* film = PlayingFilm();
        if (REPLAYED_STORE* rocket = stores_.Find(WEAPON_FILM_KIND::ROCKET, number))
            rocket->Accelerate(VECTOR3{body[0], body[2], body[1]}, film != nullptr ? film->FilmTime() : 0);
    }
    void SetTorpedoState(int number, const std::array<float, 3>& position, const std::array<float, 3>&,
                         const std::array<float, 3>&, bool running) override {
        const FILM::FILM* film = PlayingFilm();
        REPLAYED_STORE* torpedo = stores_.Find(WEAPON_FILM_KIND::TORPEDO, number);
        if (torpedo == nullptr)
            return;
        if (running)
            torpedo->Hold(VECTOR3{position[0], position[1], position[2]},
                          film != nullptr ? film->FilmTime() : 0);
        else
            torpedo->Release();
    }
    // A filmed effect (records 26 and 27) starts again forwards; played
    // backwards it is not undone. The world's ground objects lie in ruins
    // or stand, burn or are put out, and its craters come and go by their
    // records (43, 44 and 47), either way.
    void Record(RECORD record, bool forward) override {
        if (forward && worldLoaded_ && OXLIN_INTERFACE::ReplayRecord(record))
            return;
        if (worldLoaded_)
            ground_.Apply(record, forward);
        NoteFilmWorldRecord(record, forward);
    }
    // A scene's guns starting and stopping in the film's world sound its siren.
    void SceneGuns(int scene, bool start) override {
        if (worldLoaded_)
            StartOrStopSceneGuns(scene, start);
    }
    // While the film plays its frame updates the sounds, once, after the
    // listener is placed (HearFromTheView); the dialog pass leaves them.
    void Started() override { FrameHearsTheSounds(true); }
    void Stopped() override {
        FrameHearsTheSounds(false);
        COCKPIT::View().turretIndex = -1;
        debris_.Clear();
        debrisTime_.Reset();
        planeGuns_.Clear();
        planes_.Clear();
        parachuters_.Clear();
        units_.Clear();
        trains_.Clear();
        ships_.Clear();
        shots_.Clear();
        stores_.Clear();
        siteGuns_.Clear();
        ground_.Clear();  // the craters before the world they lie in
        EndFilmDisplays();
        if (worldLoaded_ && GAME::IsInstalled<TERRAIN_WORLDS>())
            GAME::Use<TERRAIN_WORLDS>().UnloadWorld();
        worldLoaded_ = false;
        TERRAIN_WORLD::SetFilmWorldRules(nullptr);
        headerRules_.reset();
        definition_.End();
    }
    // The header's game definition current while the film plays, its
    // wind and world clock running on the film clock; its anti-aircraft
    // switch and crews' quality for its world.
    void WorldHeader(RECORD record) override {
        const FILM::WORLD_VALUES world = FILM::WorldHeaderValues(record);
        headerRules_ = TERRAIN_WORLD::FILM_WORLD_RULES{world.aa != 0, world.aaQuality};
        definition_.Apply(world, FilmTimeNow());
    }
    void LoadWorld(int terrain) override {
        if (!GAME::IsInstalled<TERRAIN_WORLDS>())
            return;
        TERRAIN_WORLDS& worlds = GAME::Use<TERRAIN_WORLDS>();
        if (!worlds.TerrainExists(terrain)) {
            DebugLogPrintf(nullptr, "Film terrain %i is not a terrain of the game\n", terrain);
            return;
        }
        // The film's ground rules, not the game's, make its sites.
        TERRAIN_WORLD::SetFilmWorldRules(headerRules_ ? &*headerRules_ : nullptr);
        worlds.LoadWorld(terrain);
        worldLoaded_ = true;
        KeepFilmTracerModel();
        // The film's view looks through the world's view camera.
        EnsureViewCameras();
    }
    void SetViewMode(int mode) override {
        FollowDirection();
        planes_.SetViewMode(mode);
    }
    void SetViewValues(int opcode, float first, float second) override {
        ApplyFilmViewValue(opcode, first, second);
    }
    void SetPlayerInPlane(bool, int watchedPlane) override {
        FollowDirection();
        planes_.Watch(watchedPlane);
    }
    // The turret view looks from the turret the film selected (record 178).
    void SelectTurret(int turret) override { COCKPIT::View().turretIndex = turret; }
    // The viewer's next or previous object: a parachuter takes the view
    // from the planes, a plane takes it back.
    void ViewObject(bool parachuter, int number) override {
        if (parachuter) {
            if (INTERFACE_OBJECT* object = parachuters_.Object(number))
                planes_.ViewParachuter(object);
            return;
        }
        FollowDirection();
        planes_.ViewParachuter(nullptr);
        planes_.Watch(number);
    }
    // The free camera turns towards the viewed object while it is on.
    void SetLookAtTarget(bool on) override;
    void SteerView(float across, float up, float zoom) override;
    // Records 30 and 31: the placed camera of the orbit and recede views,
    // its centre and its turn as the recorder wrote them.
    void SetPlacedCamera(const std::array<float, 3>& position,
                         const std::array<std::array<float, 3>, 3>& axes) override;
    // Record 24: the scene of the film's world takes the side (15: neutral).
    void SetSceneSide(int scene, int side) override;
    // Record 45 (forwards in normal play): the sound at the listener.
    void PlaySound(int sound) override;
    void ClockChanged(std::int32_t frameTime, std::uint32_t calendar, int) override {
        definition_.SetClockBases(frameTime, calendar, FilmTimeNow());
    }
    // A ground object's gun is its site's, a plane's gun its gunner's; the
    // units' guns are not replayed yet.
    FILM::FILM_GUN* Gun(int opcode, std::uint16_t owner) override {
        if (IsSiteGunRecord(opcode))
            return siteGuns_.Gun(owner);
        return FILM_PLANE_GUNS::IsPlaneGunRecord(opcode, owner) ? planeGuns_.Gun(owner) : nullptr;
    }
    // A plane's turret is its gunner's gun (the gun records' owner word of
    // that gunner); null for a number no owner word holds.
    FILM::FILM_GUN* Turret(int plane, int turret) override {
        if (plane < 0 || plane > 255 || turret < 0 || turret > 31)
            return nullptr;
        return planeGuns_.Gun(FILM_PLANE_GUNS::GunnerOwner(plane, turret));
    }
    // The turret view on the film plane the object draws: its type's
    // turret, the gunner's eye and the aim of the gunner's gun.
    COCKPIT::FILM_TURRET TurretView(const INTERFACE_OBJECT& object, int turret,
                                    COCKPIT::FILM_TURRET_VIEW& out) const {
        const int number = planes_.NumberOf(object);
        if (number < 0)
            return COCKPIT::FILM_TURRET::NO_FILM_PLANE;
        return planes_.TurretView(number, turret, planeGuns_.Find(number, turret), out)
                   ? COCKPIT::FILM_TURRET::TURRET
                   : COCKPIT::FILM_TURRET::NO_TURRET;
    }
    void CreateUnit(const UNIT_BIRTH& birth) override {
        DebugLogPrintf(nullptr, "Film unit %i of kind %i born: type %i camp %i\n", birth.number,
                       static_cast<int>(birth.kind), birth.typeId, birth.camp);
        units_.Create(birth);
    }
    void DestroyUnit(FILM::UNIT_KIND kind, int number) override { units_.Destroy(kind, number); }
    std::array<float, 3> UnitPosition(FILM::UNIT_KIND kind, int number) override {
        return units_.Position(kind, number);
    }
    void SetUnitPose(FILM::UNIT_KIND kind, int number, const std::array<float, 3>& position,
                     const std::array<float, 3>& forward, bool turning, std::int32_t filmTime) override {
        units_.SetPose(kind, number, position, forward, turning, filmTime);
    }
    void SetUnitSpeed(FILM::UNIT_KIND kind, int number, float speed) override {
        units_.SetSpeed(kind, number, speed);
    }

    // The film's trains drawn running on their railway lines.
    void CreateTrain(const TRAIN_BIRTH& birth) override {
        DebugLogPrintf(nullptr, "Film train %i born: locomotive %i\n", birth.number, birth.locomotive);
        trains_.Create(birth, FilmTimeNow());
    }
    void DestroyTrain(int number) override { trains_.Destroy(number); }
    void SetTrainTrack(int number, const TRAIN_TRACK& track) override { trains_.SetTrack(number, track); }
    void SetTrainCarDamaged(int number, int car, bool damaged) override {
        trains_.SetCarDamaged(number, car, damaged);
    }

    // The film's ships drawn on their tracks, their wakes laid behind them.
    void CreateShip(const SHIP_BIRTH& birth) override {
        DebugLogPrintf(nullptr, "Film ship %i born: type %i camp %i\n", birth.number, birth.typeId,
                       birth.camp);
        ships_.Create(birth.number, birth.typeId, birth.speed);
    }
    void DestroyShip(int number) override { ships_.Destroy(number); }
    std::array<float, 3> ShipPosition(int number) override { return ships_.Position(number); }
    void SetShipPose(int number, const SHIP_POSE& pose, std::int32_t filmTime) override {
        ships_.Place(number, pose.position, pose.forward, pose.up, pose.still, filmTime);
    }
    void SetShipSpeed(int number, float speed) override { ships_.SetSpeed(number, speed); }
    void StartShipDestruction(int number) override {
        DebugLogPrintf(nullptr, "Film ship %i destroyed\n", number);
        ships_.StartSinking(number);
    }

    const FILM_PLANE_MODELS& Planes() const { return planes_; }
    // The film plane the view follows now, as its cockpit reads it (none
    // while the view follows no film plane).
    std::optional<FILM_COCKPIT_PLANE> ViewedPlane() const;
    const FILM_PARACHUTER_MODELS& Parachuters() const { return parachuters_; }
    const FILM_UNIT_MODELS& Units() const { return units_; }
    const FILM_SHIP_MODELS& Ships() const { return ships_; }
    const FILM_TRAIN_MODELS& Trains() const { return trains_; }
    REPLAYED_SHOTS& Shots() { return shots_; }
    const REPLAYED_STORES& Stores() const { return stores_; }
    const FILM_SITE_GUNS& SiteGuns() const { return siteGuns_; }
    const FILM_PLANE_GUNS& PlaneGuns() const { return planeGuns_; }
    const FILM_PLANE_DEBRIS& Debris() const { return debris_; }
    const FILM_WORLD_DEFINITION& Definition() const { return definition_; }
    const FILM_GROUND_OBJECTS& GroundObjects() const { return ground_; }

private:
    static constexpr int kPlayersParachuter = 0;
    static constexpr int kNeutralSideBits = 15;
    static std::int32_t FilmTimeNow() {
        const FILM::FILM* film = PlayingFilm();
        return film != nullptr ? film->FilmTime() : 0;
    }
    // The film's direction, for the view the next call sets.
    void FollowDirection() {
        const FILM::FILM* film = PlayingFilm();
        planes_.SetPlayingForward(film == nullptr || film->Forward());
    }
    // A rocket accelerates by its thrust while its motor burns; the rest
    // fall, a torpedo already running stays where it runs.
    static REPLAYED_STORE FilmStore(int number, const WEAPON_FILM_SAMPLE& w, std::int32_t filmTime) {
        const VECTOR3 gravity{0.0f, 0.0f, -REPLAYED_STORE::kGravityPerStep};
        const VECTOR3 thrust{w.acceleration[0], w.acceleration[1], w.acceleration[2]};
        const VECTOR3 at{w.position[0], w.position[1], w.position[2]};
        REPLAYED_STORE store(w.kind, number, at, VECTOR3{w.velocity[0], w.velocity[1], w.velocity[2]},
                             w.kind == WEAPON_FILM_KIND::ROCKET && w.motorBurning ? thrust : gravity,
                             filmTime);
        if (w.kind == WEAPON_FILM_KIND::TORPEDO && w.running)
            store.Hold(at, filmTime);
        return store;
    }
    // Each film plane on a film ship's deck placed on the deck where the
    // deck records put it, and so moving with the ship.
    void RideDecks(const FILM::FILM_FLOAT_AIRFIELDS& airfields, std::int32_t filmTime);
    // The film's sounds are heard from the camera of the frame, moving with
    // what the view follows.
    void HearFromTheView() const;
    static void FrameHearsTheSounds(bool on);
    // The velocity of what the view follows: a film plane's recorded one.
    VECTOR3 ViewVelocity() const;
    int FollowedPlane(const INTERFACE_OBJECT** object) const;
    static void StartOrStopSceneGuns(int index, bool start) {
        const auto& scenes = TERRAIN_WORLD::WorldTables().scenes;
        if (index >= static_cast<int>(scenes.size()) || scenes[static_cast<std::size_t>(index)] == nullptr)
            return;
        TERRAIN_WORLD::TRN_SCENE& scene = *scenes[static_cast<std::size_t>(index)];
        if (start)
            scene.StartSiren();
        else
            scene.UpdateSiren(1);
    }
    static bool IsSiteGunRecord(int opcode) {
        return (opcode >= 163 && opcode <= 165) || (opcode >= 169 && opcode <= 171) || opcode == 175;
    }
    FILM_PLANE_MODELS planes_;
    FILM_PLANE_GUNS planeGuns_{planes_};  // after the planes, gone before them
    FILM_PLANE_DEBRIS debris_;            // after the planes, gone before them
    FILM_TIME_STEP debrisTime_;
    FILM_PARACHUTER_MODELS parachuters_;
    FILM_UNIT_MODELS units_;
    FILM_SHIP_MODELS ships_;
    FILM_TRAIN_MODELS trains_;
    REPLAYED_SHOTS shots_;
    REPLAYED_STORES stores_;
    FILM_SITE_GUNS siteGuns_;
    FILM_GROUND_OBJECTS ground_;
    std::optional<TERRAIN_WORLD::FILM_WORLD_RULES> headerRules_;
    bool worldLoaded_ = false;
    FILM_WORLD_DEFINITION definition_;
};

}  // namespace SORTIE
