/*
 * Stands in for the game objects that a film replay drives, and for the host around it. Most calls
 * that change something append to one ordered list of short lines, while larger data goes into
 * vectors and maps beside it. Poses of units and ships are stored so that UnitPosition and
 * ShipPosition give back what was set last. Lookups add no line. The host is a separate object
 * with its own time, panel flag and counters.
 */
#pragma once

// Test support: replayed objects that record every call as a line of text
// ("create 3", "destroy 3", "plane 3 100 fwd", "record 25 back", "world",
// "ghost on", "hit 3", "mode 4", "view 16 0.5 -0.25", "in plane 1 3", "side 7 2", "sound 9",
// "clock 100 200 300", "camera", "unit 0 3 create", "unit 0 3 destroy",
// "unit 0 3 pose turning", "unit 0 3 pose", "unit 0 3 speed 4.5"), with
// film units kept at their last pose, guns a test places by owner field or
// turret, and a host whose time a test sets.

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "film/player/film_host.h"
#include "film/reader/film_replay.h"

namespace FILM_TESTING {

struct RECORDING_REPLAY : FILM_REPLAY {
    std::vector<std::string> calls;
    // The bytes are copied, so they can be compared after the caller's record has gone.
    // PlaneRecord and Record both append here in call order, without plane number or direction,
    // which stand only in the calls. The world header is not kept.
    std::vector<std::vector<std::uint8_t>> records;  // every record handed on
    std::vector<PLANE_BIRTH> births;

    void CreatePlane(const PLANE_BIRTH& birth) override {
        births.push_back(birth);
        calls.push_back("create " + std::to_string(birth.number));
    }
    void DestroyPlane(int number, bool) override { calls.push_back("destroy " + std::to_string(number)); }
    void SetGhostLook(bool on) override { calls.push_back(on ? "ghost on" : "ghost off"); }
    void PlaneHit(int number, const PLANE_HIT& hit) override {
        hits.push_back(hit);
        calls.push_back("hit " + std::to_string(number));
    }
    std::vector<PLANE_HIT> hits;
    // The number after the plane is the record's first byte, so the record must hold at least one.
    // A record starting with 100, played backwards for plane 3, gives "plane 3 100 back".
    void PlaneRecord(int number, RECORD record, bool forward) override {
        records.emplace_back(record.begin(), record.end());
        calls.push_back("plane " + std::to_string(number) + " " + std::to_string(record[0]) +
                        (forward ? " fwd" : " back"));
    }
    void Record(RECORD record, bool forward) override {
        records.emplace_back(record.begin(), record.end());
        calls.push_back("record " + std::to_string(record[0]) + (forward ? " fwd" : " back"));
    }
    // Kept apart from the calls: the record itself is noted there.
    void SceneGuns(int scene, bool start) override { sceneGuns.emplace_back(scene, start); }
    // Pairs of scene and start, in call order.
    std::vector<std::pair<int, bool>> sceneGuns;
    void Started() override { calls.push_back("started"); }
    void Stopped() override { calls.push_back("stopped"); }

    void WorldHeader(RECORD) override { calls.push_back("world"); }
    void SetViewMode(int mode) override { calls.push_back("mode " + std::to_string(mode)); }
    // A stream writes floats without trailing zeros: -0.25 becomes "-0.25", where std::to_string
    // would give "-0.250000". Switching between the two would change the text that tests compare.
    void SetViewValues(int opcode, float first, float second) override {
        std::ostringstream line;
        line << "view " << opcode << ' ' << first << ' ' << second;
        calls.push_back(line.str());
    }
    void SetPlayerInPlane(bool inPlane, int watched) override {
        calls.push_back(std::string("in plane ") + (inPlane ? "1 " : "0 ") + std::to_string(watched));
    }
    // Keeps the latest choice and adds no line, so a test has to read selectedTurret itself.
    void SelectTurret(int turret) override { selectedTurret = turret; }
    int selectedTurret = -2;  // -2: never selected
    void SteerView(float across, float up, float zoom) override {
        std::ostringstream line;
        line << "steer " << across << " " << up << " " << zoom;
        calls.push_back(line.str());
    }
    void ViewObject(bool parachuter, int number) override {
        calls.push_back(std::string(parachuter ? "view parachuter " : "view plane ") +
                        std::to_string(number));
    }
    // The line holds no numbers, so position and axes must be read from the fields, which keep
    // only the last camera placed.
    void SetPlacedCamera(const std::array<float, 3>& position,
                         const std::array<std::array<float, 3>, 3>& cameraAxes) override {
        cameraPosition = position;
        axes = cameraAxes;
        calls.push_back("camera");
    }
    void SetSceneSide(int scene, int side) override {
        calls.push_back("side " + std::to_string(scene) + " " + std::to_string(side));
    }
    void PlaySound(int sound) override { calls.push_back("sound " + std::to_string(sound)); }
    void ClockChanged(std::int32_t frameTime, std::uint32_t calendar, int startMinute) override {
        calls.push_back("clock " + std::to_string(frameTime) + " " + std::to_string(calendar) + " " +
                        std::to_string(startMinute));
    }
    // The first argument plays no part: guns are found by owner field alone. Using find instead of
    // [] keeps a miss from adding a null entry, and an unknown owner gives nullptr.
    FILM::FILM_GUN* Gun(int, std::uint16_t owner) override {
        const auto found = guns.find(owner);
        return found == guns.end() ? nullptr : found->second;
    }
    FILM::FILM_GUN* Turret(int plane, int turret) override {
        const auto found = turrets.find({plane, turret});
        return found == turrets.end() ? nullptr : found->second;
    }

    static std::string UnitName(FILM::UNIT_KIND kind, int number) {
        return "unit " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(number);
    }
    // The pose starts zeroed and takes nothing from the birth, so UnitPosition answers 0, 0, 0
    // until the first SetUnitPose. Creating the same kind and number again resets the pose.
    void CreateUnit(const UNIT_BIRTH& birth) override {
        unitBirths.push_back(birth);
        units[{birth.kind, birth.number}] = {};
        calls.push_back(UnitName(birth.kind, birth.number) + " create");
    }
    void DestroyUnit(FILM::UNIT_KIND kind, int number) override {
        units.erase({kind, number});
        calls.push_back(UnitName(kind, number) + " destroy");
    }
    // The [] adds a zeroed entry for a unit that is not there, so asking after a destroy answers
    // the origin and puts the key back into units.
    std::array<float, 3> UnitPosition(FILM::UNIT_KIND kind, int number) override {
        return units[{kind, number}].position;
    }
    // Position, forward, turning and film time are all stored, though the line tells only whether
    // the unit turns.
    void SetUnitPose(FILM::UNIT_KIND kind, int number, const std::array<float, 3>& position,
                     const std::array<float, 3>& forward, bool turning, std::int32_t filmTime) override {
        units[{kind, number}] = {position, forward, turning, filmTime};
        calls.push_back(UnitName(kind, number) + (turning ? " pose turning" : " pose"));
    }
    void SetUnitSpeed(FILM::UNIT_KIND kind, int number, float speed) override {
        std::ostringstream line;
        line << UnitName(kind, number) << " speed " << speed;
        calls.push_back(line.str());
    }

    // Ships, airfields, parachuters and trains: "ship 2 create", "ship 2 pose",
    // "ship 2 section 1 3", "ship 2 burn", "ship 2 unburn", "airfield 7 create",
    // "airfield 7 bind 2", "airfield 7 state 1", "airfield 7 pose",
    // "parachuter 0 create", "parachuter 0 state 3", "train 4 track 2", ...
    static std::string Named(const char* kind, int number) {
        return std::string(kind) + " " + std::to_string(number);
    }
    void CreateShip(const SHIP_BIRTH& birth) override {
        shipBirths.push_back(birth);
        ships[birth.number] = {};
        calls.push_back(Named("ship", birth.number) + " create");
    }
    void DestroyShip(int number) override {
        ships.erase(number);
        calls.push_back(Named("ship", number) + " destroy");
    }
    // As with units, looking up an absent ship adds a default pose for it.
    std::array<float, 3> ShipPosition(int number) override { return ships[number].position; }
    // The whole pose replaces the last one, so ShipPosition follows it; the film time is dropped.
    void SetShipPose(int number, const SHIP_POSE& pose, std::int32_t) override {
        ships[number] = pose;
        calls.push_back(Named("ship", number) + (pose.still ? " pose still" : " pose"));
    }
    void SetShipSpeed(int number, float speed) override {
        std::ostringstream line;
        line << Named("ship", number) << " speed " << speed;
        calls.push_back(line.str());
    }
    void SetShipFlag(int number, bool value) override {
        calls.push_back(Named("ship", number) + " flag " + (value ? "1" : "0"));
    }
    // The point may be null; the line shows whether one was given, not its coordinates. Ship 2,
    // index 1, state 3 with a point and direct gives "ship 2 section 1 3 point direct".
    void SetShipSection(int number, int index, int state, const std::array<float, 3>* point,
                        bool direct) override {
        calls.push_back(Named("ship", number) + " section " + std::to_string(index) + " " +
                        std::to_string(state) + (point ? " point" : "") + (direct ? " direct" : ""));
    }
    void StartShipDestruction(int number) override {
        calls.push_back(Named("ship", number) + " destruction");
    }
    // The burning point is dropped here and in RemoveShipEffect, so the lines show how many
    // effects a ship gained and lost but not which.
    void AddShipEffect(int number, const FILM::BURNING_POINT&) override {
        calls.push_back(Named("ship", number) + " burn");
    }
    void RemoveShipEffect(int number, const FILM::BURNING_POINT&) override {
        calls.push_back(Named("ship", number) + " unburn");
    }
    void CreateFloatAirfield(const FLOAT_AIRFIELD& airfield) override {
        airfields.push_back(airfield);
        calls.push_back(Named("airfield", airfield.id) + " create");
    }
    // The entry in airfields stays, since that list records creations, not what exists now. The
    // birth lists work the same way.
    void DestroyFloatAirfield(int id) override { calls.push_back(Named("airfield", id) + " destroy"); }
    void BindFloatAirfield(int id, int ship) override {
        calls.push_back(Named("airfield", id) + " bind " + std::to_string(ship));
    }
    void SetFloatAirfieldState(int id, bool usable) override {
        calls.push_back(Named("airfield", id) + " state " + (usable ? "1" : "0"));
    }
    void SetFloatAirfieldPose(int id, float, float, int heading) override {
        calls.push_back(Named("airfield", id) + " pose " + std::to_string(heading));
    }
    void CreateParachuter(const PARACHUTER_BIRTH& birth) override {
        parachuterBirths.push_back(birth);
        calls.push_back(Named("parachuter", birth.number) + " create");
    }
    void DestroyParachuter(int number) override { calls.push_back(Named("parachuter", number) + " destroy"); }
    // Only the position is kept. DestroyParachuter does not clear it, so the last one can still be
    // checked afterwards.
    void SetParachuterPose(int number, const std::array<float, 3>& position, const std::array<float, 3>&,
                           const std::array<float, 3>&) override {
        parachuterPositions[number] = position;
        calls.push_back(Named("parachuter", number) + " pose");
    }
    void SetParachuterVelocity(int number, const std::array<float, 3>& velocity) override {
        parachuterVelocities[number] = velocity;
        calls.push_back(Named("parachuter", number) + " velocity");
    }
    void SetParachuterState(int number, int state, int) override {
        calls.push_back(Named("parachuter", number) + " state " + std::to_string(state));
    }
    void SetParachuterStrength(int number, int strength) override {
        calls.push_back(Named("parachuter", number) + " strength " + std::to_string(strength));
    }
    void CreateTrain(const TRAIN_BIRTH& birth) override {
        trainBirths.push_back(birth);
        calls.push_back(Named("train", birth.number) + " create");
    }
    void DestroyTrain(int number) override { calls.push_back(Named("train", number) + " destroy"); }
    // Of the track, only motion reaches the line, so tracks that differ elsewhere read alike.
    void SetTrainTrack(int number, const TRAIN_TRACK& track) override {
        calls.push_back(Named("train", number) + " track " + std::to_string(track.motion));
    }
    void StartTrainEffect(int number) override { calls.push_back(Named("train", number) + " effect"); }
    void SetTrainCarDamaged(int number, int car, bool damaged) override {
        calls.push_back(Named("train", number) + " car " + std::to_string(car) +
                        (damaged ? " damaged" : " whole"));
    }
    // "weapon <kind> <n> create|destroy", "rocket <n> accel <y>", "torpedo <n> state run|back".
    void CreateWeapon(const WEAPON_BIRTH& birth) override {
        weaponBirths.push_back(birth);
        calls.push_back(WeaponNamed(birth.weapon.kind, birth.number) + " create");
    }
    void DestroyWeapon(WEAPON_FILM_KIND kind, int number) override {
        calls.push_back(WeaponNamed(kind, number) + " destroy");
    }
    // The line ends at "accel", so the values must be checked in rocketAccelerations.
    void SetRocketAcceleration(int number, const std::array<float, 3>& acceleration) override {
        rocketAccelerations[number] = acceleration;
        calls.push_back(Named("rocket", number) + " accel");
    }
    // The position is stored whichever way the state changes, so after a step back the map holds
    // the one given with that step.
    void SetTorpedoState(int number, const std::array<float, 3>& position, const std::array<float, 3>&,
                         const std::array<float, 3>&, bool running) override {
        torpedoPositions[number] = position;
        calls.push_back(Named("torpedo", number) + " state " + (running ? "run" : "back"));
    }
    void LoadWorld(int terrain) override { calls.push_back("load world " + std::to_string(terrain)); }
    static std::string WeaponNamed(WEAPON_FILM_KIND kind, int number) {
        return "weapon " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(number);
    }

    std::vector<WEAPON_BIRTH> weaponBirths;
    std::map<int, std::array<float, 3>> rocketAccelerations;
    std::map<int, std::array<float, 3>> torpedoPositions;
    std::map<int, SHIP_POSE> ships;
    std::vector<SHIP_BIRTH> shipBirths;
    std::vector<FLOAT_AIRFIELD> airfields;
    std::vector<PARACHUTER_BIRTH> parachuterBirths;
    std::map<int, std::array<float, 3>> parachuterPositions;
    std::map<int, std::array<float, 3>> parachuterVelocities;
    std::vector<TRAIN_BIRTH> trainBirths;

    // SetUnitPose fills this from a braced list, so the fields must stay in the order position,
    // forward, turning, filmTime.
    struct UNIT_POSE {
        std::array<float, 3> position{};
        std::array<float, 3> forward{};
        bool turning = false;
        std::int32_t filmTime = 0;
    };
    // Keyed by kind and number together, so units of different kinds can share a number without
    // overwriting each other.
    std::map<std::pair<FILM::UNIT_KIND, int>, UNIT_POSE> units;
    std::vector<UNIT_BIRTH> unitBirths;
    // The pointers here and in turrets are not freed by the replay, and must stay valid as long as
    // it can be asked for them.
    std::map<std::uint16_t, FILM::FILM_GUN*> guns;
    std::map<std::pair<int, int>, FILM::FILM_GUN*> turrets;
    std::array<float, 3> cameraPosition{};
    std::array<std::array<float, 3>, 3> axes{};
};

// Time moves only when a test changes now, so behaviour that depends on this clock can be repeated
// exactly.
struct FAKE_FILM_HOST : FILM_HOST {
    std::int64_t now = 0;
    int ended = 0;
    int dialogsClosed = 0;
    bool panelOpen = false;
    int panelsOpened = 0;
    std::int64_t Now() override { return now; }
    void PlaybackEnded() override { ++ended; }
    // Also clears panelOpen; CloseControlPanel does that without adding to dialogsClosed.
    void CloseAllDialogs() override {
        ++dialogsClosed;
        panelOpen = false;
    }
    bool OpenControlPanel() override {
        // Counted on every request, even when the panel is already open. The assignment in the
        // return yields true, so this host never refuses.
        ++panelsOpened;
        return panelOpen = true;
    }
    bool ControlPanelOpen() override { return panelOpen; }
    void CloseControlPanel() override { panelOpen = false; }
};

}  // namespace FILM_TESTING
