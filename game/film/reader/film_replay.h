#pragma once

// What the film player asks of the replayed objects (the film playback
// builds them; until then the shell installs a stand-in that shows
// nothing): film planes made and removed by their birth and death records,
// the plane records applied to an existing plane, every other record as it
// is. Each call says the playing direction. Also the live scene that the
// film's general records set: the world, the view (while the viewer does
// not steer it), the placed camera, scene sides, sounds and clocks, and the
// guns of the replayed objects that the gun and turret records aim and fire.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "film/samples/film_plane_sample.h"
#include "film/samples/film_unit_sample.h"
#include "film/samples/film_vessel_samples.h"
#include "mission/weapons/weapon_film.h"

namespace FILM {
class FILM_GUN;
}

struct FILM_REPLAY {
    static constexpr const char* kInterfaceName = "FILM_REPLAY";
    static constexpr int kInterfaceVersion = 9;
    virtual ~FILM_REPLAY();

    struct PLANE_BIRTH {
        int number = 0;
        int typeIndex = 0;
        bool player = false;
        std::array<float, 3> position{};
        std::array<std::uint8_t, 24> flightBlock{};
        std::uint32_t flightStep = 0;
        std::string name;
        // The player's plane born while the film's ghost look is on (record 105).
        bool ghost = false;
    };
    using RECORD = std::span<const std::uint8_t>;

    virtual void CreatePlane(const PLANE_BIRTH& birth) = 0;
    virtual void DestroyPlane(int number, bool player) = 0;
    // The film's ghost look switched (record 105: on forwards, off
    // backwards); on, the player's film plane is drawn as a ghost. A model
    // keeps the look it has when it goes off.
    virtual void SetGhostLook(bool /*on*/) {}
    // A record naming an existing film plane (state, camp, events).
    virtual void PlaneRecord(int number, RECORD record, bool forward) = 0;
    // The control-surface limits of a plane type, which decode its
    // deflection records; and the film plane's damage effects removed.
    virtual FILM::PLANE_LIMITS PlaneLimits(int) { return {}; }
    virtual void ClearPlaneDamageEffects(int) {}
    // A hit on a film plane (record 33, played forwards only): the hit
    // effect's kind, whether a hitting object came with it (debris flies
    // off), the hit sound (its number) and the point in the plane's axes.
    struct PLANE_HIT {
        int kind = 0;
        bool debris = false;
        int sound = 0;
        std::array<float, 3> point{};
    };
    virtual void PlaneHit(int /*number*/, const PLANE_HIT& /*hit*/) {}
    // Any other record of opcode 10 or more.
    virtual void Record(RECORD record, bool forward) = 0;
    // After its record (182 start, 183 stop; each the other played
    // backwards): a scene's guns start or stop firing.
    virtual void SceneGuns(int /*scene*/, bool /*start*/) {}
    // Once a played frame, after its records: the film time now, at which
    // the replayed objects are shown (moving on from their last records).
    virtual void UpdateFromFilm(std::int32_t /*filmTime*/) {}
    // The opening was played and the film starts; the film has ended.
    virtual void Started() = 0;
    virtual void Stopped() = 0;

    // Record 10 as it is: the film's game definition, wind, clock and world.
    virtual void WorldHeader(RECORD record) = 0;
    // Then, forwards, the world of the film header's terrain loaded.
    virtual void LoadWorld(int /*terrain*/) {}
    virtual void SetViewMode(int mode) = 0;
    // A view value by its record: 16-20 and 28 two angles, 21-23 and 29 one
    // value (second 0).
    virtual void SetViewValues(int opcode, float first, float second) = 0;
    // The player-in-plane flag and the watched plane (-1: none).
    virtual void SetPlayerInPlane(bool inPlane, int watchedPlane) = 0;
    // The turret the view looks from in the turret view (-1: none).
    virtual void SelectTurret(int /*turret*/) {}
    // The viewer's choice of the object the view follows (the film's next
    // or previous object key): a film plane or a film parachuter.
    virtual void ViewObject(bool /*parachuter*/, int /*number*/) {}
    // The viewer's look-at-target switch: the view camera turns towards the
    // viewed object while it is on.
    virtual void SetLookAtTarget(bool /*on*/) {}
    // The viewer's keys steering the view: turned across and up (radians),
    // zoomed by steps.
    virtual void SteerView(float /*across*/, float /*up*/, float /*zoom*/) {}
    // The placed camera: position, then its forward, up and side axes.
    virtual void SetPlacedCamera(const std::array<float, 3>& position,
                                 const std::array<std::array<float, 3>, 3>& axes) = 0;
    virtual void SetSceneSide(int scene, int side) = 0;
    virtual void PlaySound(int sound) = 0;
    // The clock bases: frame time, calendar seconds, start minute of the day.
    virtual void ClockChanged(std::int32_t frameTime, std::uint32_t calendar, int startMinute) = 0;
    // The gun a gun record (163-176) names by its owner field, and a plane's
    // turret; null when there is none.
    virtual FILM::FILM_GUN* Gun(int opcode, std::uint16_t owner) = 0;
    virtual FILM::FILM_GUN* Turret(int plane, int turret) = 0;

    // Film tanks, soldiers and road cars, each kind numbered on its own.
    struct UNIT_BIRTH {
        FILM::UNIT_KIND kind = FILM::UNIT_KIND::TANK;
        int number = 0;
        int typeId = 0;
        int camp = 0;
        float speed = 0.0f;
        bool objectFlag = false;
        bool turning = false;
    };
    virtual void CreateUnit(const UNIT_BIRTH& birth) = 0;
    virtual void DestroyUnit(FILM::UNIT_KIND kind, int number) = 0;
    // The film unit's scene position, which the turn deltas move on from.
    virtual std::array<float, 3> UnitPosition(FILM::UNIT_KIND kind, int number) = 0;
    // Places the unit at the position facing forward at film time; while
    // turning it waits for the next record, else it moves on by its speed
    // every 20 ms of film time.
    virtual void SetUnitPose(FILM::UNIT_KIND kind, int number, const std::array<float, 3>& position,
                             const std::array<float, 3>& forward, bool turning, std::int32_t filmTime) = 0;
    // Distance per 20 ms along the unit's forward axis.
    virtual void SetUnitSpeed(FILM::UNIT_KIND kind, int number, float speed) = 0;

    // Film ships, the floating airfields on their decks, parachuters and
    // trains; a player that does not show them leaves these as they are.
    struct SHIP_BIRTH {
        int number = 0;
        int typeId = 0;
        int camp = 0;
        float speed = 0.0f;  // distance per 20 ms
        bool tilted = false;
        bool turning = false;
    };
    // Upright ships are placed by their forward direction (up is then
    // straight up), tilted ones by their whole orientation; a ship moves on
    // by its speed every 20 ms of film time only while still is false.
    struct SHIP_POSE {
        std::array<float, 3> position{};
        std::array<float, 3> forward{1.0f, 0.0f, 0.0f};
        std::array<float, 3> up{0.0f, 0.0f, 1.0f};
        bool upright = true;
        bool still = false;
    };
    virtual void CreateShip(const SHIP_BIRTH&) {}
    virtual void DestroyShip(int) {}
    virtual std::array<float, 3> ShipPosition(int) { return {}; }
    virtual void SetShipPose(int, const SHIP_POSE&, std::int32_t) {}
    virtual void SetShipSpeed(int, float) {}
    virtual void SetShipFlag(int, bool) {}
    // A damage section's state, with its point or none; direct sets both as
    // they are, without the section's effects (played backwards).
    virtual void SetShipSection(int, int, int, const std::array<float, 3>*, bool) {}
    virtual void StartShipDestruction(int) {}
    virtual void AddShipEffect(int, const FILM::BURNING_POINT&) {}
    virtual void RemoveShipEffect(int, const FILM::BURNING_POINT&) {}

    struct FLOAT_AIRFIELD {
        int id = 0;
        int ship = -1;  // the film ship it is on, -1 on its own
        int shipType = 0;
        int camp = 0;
        float x = 0.0f, y = 0.0f;
        int heading = 0;  // units of 256 x pi / 32760 radians
    };
    virtual void CreateFloatAirfield(const FLOAT_AIRFIELD&) {}
    virtual void DestroyFloatAirfield(int) {}
    // Puts the airfield on a film ship, or takes it off (-1).
    virtual void BindFloatAirfield(int, int) {}
    virtual void SetFloatAirfieldState(int, bool) {}
    virtual void SetFloatAirfieldPose(int, float, float, int) {}

    struct PARACHUTER_BIRTH {
        int number = 0;
        std::array<float, 3> position{};
        std::string name;
        int camp = 0;
        int kind = 0;
        int strength = 100;
    };
    virtual void CreateParachuter(const PARACHUTER_BIRTH&) {}
    virtual void DestroyParachuter(int) {}
    virtual void SetParachuterPose(int, const std::array<float, 3>&, const std::array<float, 3>&,
                                   const std::array<float, 3>&) {}
    virtual void SetParachuterVelocity(int, const std::array<float, 3>&) {}
    virtual void SetParachuterState(int, int, int) {}
    virtual void SetParachuterStrength(int, int) {}

    struct TRAIN_BIRTH {
        int number = 0;
        std::array<std::uint32_t, 4> track{};  // the lead car: rail, segment, direction, distance
        int locomotive = 0;
        std::array<FILM::TRAIN_RUN, 6> runs{};  // at most 32 cars in all
    };
    struct TRAIN_TRACK {
        bool direction = false;
        std::uint16_t segment = 0;
        std::uint32_t distance = 0;
        float speed = 0.0f;
        int motion = 0;
        std::int32_t filmTime = 0;
    };
    virtual void CreateTrain(const TRAIN_BIRTH&) {}
    virtual void DestroyTrain(int) {}
    virtual void SetTrainTrack(int, const TRAIN_TRACK&) {}
    virtual void StartTrainEffect(int) {}
    virtual void SetTrainCarDamaged(int, int, bool) {}

    // Film bullets and shells, rockets, bombs, drop tanks and torpedoes,
    // each kind numbered on its own. A bullet's tracer length comes from
    // its speed; a record of an older film (51 bomb, 52 torpedo, 200 drop
    // tank) comes as it is, for the older constructors.
    struct WEAPON_BIRTH {
        int number = 0;
        WEAPON_FILM_SAMPLE weapon;
        float tracerLength = 0.0f;
        RECORD older;
    };
    virtual void CreateWeapon(const WEAPON_BIRTH&) {}
    virtual void DestroyWeapon(WEAPON_FILM_KIND, int) {}
    // A rocket's acceleration per step (body axes, y up).
    virtual void SetRocketAcceleration(int, const std::array<float, 3>&) {}
    // A torpedo placed, running or back as it was before its run.
    virtual void SetTorpedoState(int, const std::array<float, 3>&, const std::array<float, 3>&,
                                 const std::array<float, 3>&, bool) {}
};
