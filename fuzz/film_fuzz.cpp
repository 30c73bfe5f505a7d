// Films as they come from other players: the bytes read as a film, stepped
// to the end, back to the start and forwards again over replayed objects
// that check every record they are handed, a gun every gun record aims
// and fires, and texts checked as they arrive. A record whose length is not the
// table's, or a record for a plane, unit, ship, airfield, parachuter or
// train that is not there, is a finding.

#include <array>
#include <bitset>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "film/reader/film.h"
#include "film/replay/film_plane_track.h"
#include "film/samples/film_world_sample.h"
#include "film/stream/record_stream.h"
#include "film/writer/film_live_world.h"
#include "fuzz_engine.h"

namespace {

// Stands in for the program's world during playback: it keeps one bit for each object that is
// born, and every call naming an object is tested against those bits. The bits are not cleared
// between the target's three walks, so a walk back has to undo each birth; a number still set when
// the film runs forwards again would end the run at its next creation.
struct CHECKING_REPLAY : FILM_REPLAY {
    std::bitset<255> planes;
    // Each plane's track as the program's replay follows it.
    std::array<FILM::PLANE_TRACK, 255> tracks{};

    static void CheckSize(RECORD record) {
        // The empty test is needed by itself: a failed framing gives the length 0, which would
        // equal the size of an empty record. Record also relies on it before it reads the first
        // byte.
        if (record.empty() || FILM::RecordSize(record.data(), record.size()) != record.size())
            std::abort();
    }
    void CreatePlane(const PLANE_BIRTH& birth) override {
        // The range is tested before the bit, because bitset::test throws for a position past its
        // end. Numbers run from 0 to 254 and must be free.
        if (birth.number < 0 || birth.number >= 255 || planes.test(birth.number) || birth.name.size() > 31)
            std::abort();
        planes.set(birth.number);
        // A number can be used again after its plane is destroyed, so the old track is wiped
        // first; the birth position must be set after that, or the wipe would take it too.
        tracks[static_cast<std::size_t>(birth.number)] = FILM::PLANE_TRACK{};
        tracks[static_cast<std::size_t>(birth.number)].position = birth.position;
    }
    void DestroyPlane(int number, bool) override {
        if (number < 0 || number >= 255 || !planes.test(number))
            std::abort();
        // Clearing the bit is enough: the old track stays in the array, but UpdateFromFilm skips
        // it and the next birth with this number overwrites it.
        planes.reset(number);
    }
    void PlaneRecord(int number, RECORD record, bool forward) override {
        CheckSize(record);
        if (number < 0 || number >= 255 || !planes.test(number))
            std::abort();
        // Reached only by a framed record for a born plane, so a track never collects values for a
        // plane that is not there.
        FILM::ApplyPlaneTrackRecord(tracks[static_cast<std::size_t>(number)], record, forward, 0);
    }
    // Whatever the records say, a track stays finite.
    void UpdateFromFilm(std::int32_t filmTime) override {
        for (std::size_t n = 0; n < tracks.size(); ++n) {
            if (!planes.test(n))
                continue;
            // The position is worked out for the given film time, so this tests what the track's
            // values lead to and not just the values as stored.
            const std::array<float, 3> at = FILM::TrackPosition(tracks[n], filmTime);
            for (const float v : at)
                if (!std::isfinite(v))
                    std::abort();
        }
    }
    void Record(RECORD record, bool forward) override {
        CheckSize(record);
        if (record[0] < 10)
            std::abort();
        // The program notes the ground objects' and craters' records.
        const std::string note = FILM::DescribeWorldRecord(record, forward);
        // Aborts when the two sides differ: opcodes 43, 44 and 47 must give a note and every other
        // opcode none. Opcode 43 with an empty note compares true with false and aborts; opcode 50
        // with an empty note compares true with true and passes.
        if (note.empty() != (record[0] != 43 && record[0] != 44 && record[0] != 47))
            std::abort();
    }
    void Started() override {}
    void Stopped() override {}
    void WorldHeader(RECORD record) override {
        CheckSize(record);
        // CheckSize has shown that the length agrees with the record table; this also pins the
        // table's own figure to 238 bytes.
        if (record.size() != 238)
            std::abort();
        // The header's texts end within their fields, whatever their bytes.
        const FILM::WORLD_VALUES world = FILM::WorldHeaderValues(record);
        if (world.windName.size() > 16 || world.windParam.size() > 100)
            std::abort();
    }
    void SetViewMode(int mode) override {
        if (mode < 0 || mode > 255)
            std::abort();
    }
    void SetViewValues(int opcode, float first, float second) override {
        if (opcode < 16 || opcode > 29)
            std::abort();
        // Angles are unsigned fields: never below 0 nor past 65535 ten-thousandths.
        const bool angles = opcode <= 20 || opcode == 28;
        // The largest field gives 65535 / 10000 = 6.5535, just under the limit. The range is
        // written as a negated whole so that NaN, for which every comparison is false, aborts as
        // well. Opcodes 21 to 27 and 29 carry other values and pass unchecked.
        if (angles && !(first >= 0.0f && first < 6.5536f && second >= 0.0f && second < 6.5536f))
            std::abort();
    }
    void SetPlayerInPlane(bool, int watched) override {
        // A negative number passes without a plane; from 0 to 254 the plane must be born. The
        // upper limit comes first to keep test() within the set.
        if (watched >= 255 || (watched >= 0 && !planes.test(watched)))
            std::abort();
    }
    void SetPlacedCamera(const std::array<float, 3>&, const std::array<std::array<float, 3>, 3>&) override {}
    void SetSceneSide(int, int side) override {
        if (side < 0 || side > 15)
            std::abort();
    }
    void PlaySound(int) override {}
    void ClockChanged(std::int32_t, std::uint32_t, int) override {}
    // One gun for every owner and turret, aimed and fired by whatever the film says.
    FILM::FILM_GUN* Gun(int, std::uint16_t) override { return gun.get(); }
    FILM::FILM_GUN* Turret(int plane, int turret) override {
        // Unlike Gun, which takes any owner, a turret must belong to a born plane and be numbered
        // 0 to 14, though both hand out the same gun.
        if (plane < 0 || plane >= 255 || !planes.test(plane) || turret < 0 || turret > 14)
            std::abort();
        return gun.get();
    }

    // Units are named only while born, and their values arrive whole.
    std::array<std::bitset<255>, 3> units;
    // Picks the table of a unit kind and checks the number on the way, so callers can use test,
    // set and reset on the result without a range check of their own. It returns a reference
    // because births and deaths must change the stored table.
    std::bitset<255>& Units(FILM::UNIT_KIND kind, int number) {
        const int k = static_cast<int>(kind);
        if (k < 0 || k > 2 || number < 0 || number >= 255)
            std::abort();
        return units[static_cast<std::size_t>(k)];
    }
    void CreateUnit(const UNIT_BIRTH& birth) override {
        auto& born = Units(birth.kind, birth.number);
        if (born.test(birth.number) || birth.camp > 15 || birth.typeId > 255)
            std::abort();
        born.set(birth.number);
    }
    void DestroyUnit(FILM::UNIT_KIND kind, int number) override {
        auto& born = Units(kind, number);
        if (!born.test(number))
            std::abort();
        born.reset(number);
    }
    std::array<float, 3> UnitPosition(FILM::UNIT_KIND kind, int number) override {
        if (!Units(kind, number).test(number))
            std::abort();
        // Units keep no pose here, so each one is reported at the origin.
        return {};
    }
    void SetUnitPose(FILM::UNIT_KIND kind, int number, const std::array<float, 3>&,
                     const std::array<float, 3>&, bool, std::int32_t) override {
        if (!Units(kind, number).test(number))
            std::abort();
    }
    void SetUnitSpeed(FILM::UNIT_KIND kind, int number, float) override {
        if (!Units(kind, number).test(number))
            std::abort();
    }

    // Ships, airfields, parachuters and trains likewise, each in its own table.
    std::bitset<255> ships, parachuters;
    // The size of a table is also its number limit, since Born and Toggle take N from it: airfield
    // 255 is accepted, while ship 255 is out of range and trains end at 126.
    std::bitset<256> airfields;
    std::bitset<127> trains;
    template <std::size_t N>
    static void Born(const std::bitset<N>& table, int number) {
        if (number < 0 || number >= static_cast<int>(N) || !table.test(static_cast<std::size_t>(number)))
            std::abort();
    }
    // The last argument is the state the object must have before the call, not the one it gets:
    // creation passes false, destruction true. Creating ship 7 twice finds its bit already true on
    // the second call and aborts.
    template <std::size_t N>
    static void Toggle(std::bitset<N>& table, int number, bool born) {
        if (number < 0 || number >= static_cast<int>(N) ||
            table.test(static_cast<std::size_t>(number)) != born)
            std::abort();
        table.flip(static_cast<std::size_t>(number));
    }
    static void Finite(const std::array<float, 3>& v) {
        for (const float x : v)
            if (!std::isfinite(x))
                std::abort();
    }
    void CreateShip(const SHIP_BIRTH& birth) override {
        if (birth.camp > 15 || birth.typeId > 255)
            std::abort();
        Toggle(ships, birth.number, false);
    }
    void DestroyShip(int number) override { Toggle(ships, number, true); }
    std::array<float, 3> ShipPosition(int number) override {
        Born(ships, number);
        return {};
    }
    void SetShipPose(int number, const SHIP_POSE& pose, std::int32_t) override {
        Born(ships, number);
        Finite(pose.forward);
        Finite(pose.up);
    }
    void SetShipSpeed(int number, float) override { Born(ships, number); }
    void SetShipFlag(int number, bool) override { Born(ships, number); }
    void SetShipSection(int number, int index, int state, const std::array<float, 3>*, bool) override {
        Born(ships, number);
        if (index < 0 || index >= FILM::kShipSections || state < 0 || state > 15)
            std::abort();
    }
    void StartShipDestruction(int number) override { Born(ships, number); }
    void AddShipEffect(int number, const FILM::BURNING_POINT&) override { Born(ships, number); }
    void RemoveShipEffect(int number, const FILM::BURNING_POINT&) override { Born(ships, number); }
    void CreateFloatAirfield(const FLOAT_AIRFIELD& airfield) override {
        // A negative ship number means that no ship is tested; any other must be born already. The
        // two tables are not linked, so destroying a ship leaves its airfield's bit as it is.
        if (airfield.ship >= 0)
            Born(ships, airfield.ship);
        Toggle(airfields, airfield.id, false);
    }
    void DestroyFloatAirfield(int id) override { Toggle(airfields, id, true); }
    void BindFloatAirfield(int id, int ship) override {
        Born(airfields, id);
        if (ship >= 0)
            Born(ships, ship);
    }
    void SetFloatAirfieldState(int id, bool) override { Born(airfields, id); }
    void SetFloatAirfieldPose(int id, float, float, int) override { Born(airfields, id); }
    void CreateParachuter(const PARACHUTER_BIRTH& birth) override {
        if (birth.name.size() > 31 || birth.camp > 15 || birth.kind > 15)
            std::abort();
        Toggle(parachuters, birth.number, false);
    }
    void DestroyParachuter(int number) override { Toggle(parachuters, number, true); }
    void SetParachuterPose(int number, const std::array<float, 3>&, const std::array<float, 3>& forward,
                           const std::array<float, 3>& up) override {
        Born(parachuters, number);
        Finite(forward);
        Finite(up);
    }
    // The floor test refuses fractions, 12.5 becoming 12, and NaN, which differs even from itself.
    // Infinity equals its own floor and is caught by the range instead.
    void SetParachuterVelocity(int number, const std::array<float, 3>& velocity) override {
        Born(parachuters, number);
        // Whole units per second, within the word's fields (-256 to 255 on every axis).
        for (const float v : velocity)
            if (std::floor(v) != v || v < -256.0f || v >= 256.0f)
                std::abort();
    }
    void SetParachuterState(int number, int state, int previous) override {
        Born(parachuters, number);
        if (state < 0 || state > 15 || previous < 0 || previous > 15)
            std::abort();
    }
    void SetParachuterStrength(int number, int) override { Born(parachuters, number); }
    void CreateTrain(const TRAIN_BIRTH& birth) override {
        // Counting starts at one car before the runs are added. Runs of 10 and 21 make 32 and
        // pass; runs of 10 and 22 make 33 and abort.
        int cars = 1;
        for (const FILM::TRAIN_RUN& run : birth.runs) cars += run.count;
        if (cars > 32)
            std::abort();
        Toggle(trains, birth.number, false);
    }
    void DestroyTrain(int number) override { Toggle(trains, number, true); }
    void SetTrainTrack(int number, const TRAIN_TRACK& track) override {
        Born(trains, number);
        if (track.motion < 0 || track.motion > 7)
            std::abort();
    }
    void StartTrainEffect(int number) override { Born(trains, number); }
    void SetTrainCarDamaged(int number, int car, bool) override {
        Born(trains, number);
        // Tested against the limit of 32 cars for any train, not against the length of this one,
        // which is not kept.
        if (car < 0 || car >= 32)
            std::abort();
    }

    // Weapons are named only while born, bullets 0-2047, the others 0-255.
    std::bitset<2048> bullets;
    // Indexed by the kind's value less one, so the kinds other than bullets must have the values 1
    // to 4. The rocket and torpedo calls use tables 0 and 3 directly and depend on that numbering
    // too.
    std::array<std::bitset<256>, 4> weapons;
    void ToggleWeapon(WEAPON_FILM_KIND kind, int number, bool born) {
        if (kind == WEAPON_FILM_KIND::BULLET)
            Toggle(bullets, number, born);
        else
            Toggle(weapons[static_cast<std::size_t>(kind) - 1], number, born);
    }
    void CreateWeapon(const WEAPON_BIRTH& birth) override {
        ToggleWeapon(birth.weapon.kind, birth.number, false);
        Finite(birth.weapon.forward);
        Finite(birth.weapon.up);
        if (birth.weapon.tracerClass < 0 || birth.weapon.tracerClass > 3 || birth.weapon.row < 0 ||
            birth.weapon.row > 15 || birth.weapon.column < 0 || birth.weapon.column > 63)
            std::abort();
    }
    void DestroyWeapon(WEAPON_FILM_KIND kind, int number) override { ToggleWeapon(kind, number, true); }
    void SetRocketAcceleration(int number, const std::array<float, 3>&) override { Born(weapons[0], number); }
    void SetTorpedoState(int number, const std::array<float, 3>&, const std::array<float, 3>& forward,
                         const std::array<float, 3>& up, bool) override {
        Born(weapons[3], number);
        Finite(forward);
        Finite(up);
    }
    void LoadWorld(int terrain) override {
        if (terrain < 0 || terrain > 255)
            std::abort();
    }

    // Leaves points and directions unchanged, so the gun's own space is the world's, and reports
    // every sound as started.
    struct OWNER : FILM::FILM_GUN_OWNER {
        FILM::VEC3 PointToWorld(const FILM::VEC3& p) const override { return p; }
        FILM::VEC3 DirectionToWorld(const FILM::VEC3& d) const override { return d; }
        bool StartGunSound(int, int, const FILM::VEC3&) override { return true; }
        void MoveGunSound(int, const FILM::VEC3&) override {}
        void StopGunSound(int) override {}
    } owner;
    // Null until the target fills it, and Gun and Turret hand out this pointer. It is declared
    // after the owner it refers to, so it is also destroyed before it.
    std::unique_ptr<FILM::FILM_GUN> gun;
};

// Texts must arrive whole: within their record and without their zero.
struct CHECKING_TEXTS : FILM::FILM_TEXTS {
    void Show(int colour, const std::string& text) override {
        // The text is searched by its full length, so a zero anywhere in it is found, not just one
        // at the end.
        if (colour > 63 || text.size() > 251 || text.find('\0') != std::string::npos)
            std::abort();
    }
    void Log(int list, int, int stamp, const std::string&) override {
        if (list < 0 || list > 3 || stamp < 0 || stamp >= 1440)
            std::abort();
    }
    void RemoveLast(int list) override {
        if (list < 0 || list > 3)
            std::abort();
    }
    void Caption(const std::string&, int, std::int32_t) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The film is built on the replay and the texts, so they are declared first and outlive it.
    CHECKING_REPLAY replay;
    CHECKING_TEXTS texts;
    FILM::FILM film(replay, &texts);
    // Needs the film for its list of guns, and must exist before any record is played, since the
    // replay's Gun would otherwise return null.
    replay.gun = std::make_unique<FILM::FILM_GUN>(replay.owner, film.Guns(), FILM::GunSounding(3, 200));
    // The gun goes before the film whose active list it is in.
    struct GUN_RESET {
        CHECKING_REPLAY& replay;
        // Declared after the film, so it runs before the film's destructor on every way out, the
        // early return for refused bytes included. Left to the replay's own destructor, the gun
        // would go after the film.
        ~GUN_RESET() { replay.gun.reset(); }
    } reset{replay};
    if (!film.OpenBytes(std::string(reinterpret_cast<const char*>(data), size), 40))
        return 0;
    film.Start();
    // Every step reads at least one record, so the walk ends.
    for (std::size_t i = 0; i <= size && !film.AtEnd(); ++i) film.Step();
    // A viewer's comment at the end, met again on the way back.
    const std::uint8_t comment[6] = {32, 5, 0, 'c', 0, 5};
    // Inserted while the film stands where the forward walk stopped and before the direction
    // changes, so that the walk back can meet it.
    film.InsertRecord(comment);
    film.SetDirection(false, 0);
    // The count includes size itself, which allows one step more than the input has bytes and so
    // leaves room for the inserted record.
    for (std::size_t i = 0; i <= size && !film.AtEnd(); ++i) film.Step();
    film.SetDirection(true, 0);
    for (std::size_t i = 0; i <= size && !film.AtEnd(); ++i) {
        film.Step();
        // Runs after the step, so guns and tracks are both taken at the time the step has reached.
        // The two earlier walks only step; this one also makes the guns fire and tests every born
        // plane's position after each step.
        film.Guns().Update(film.FilmTime(), film.Forward());
        replay.UpdateFromFilm(film.FilmTime());
    }
    return 0;
}
