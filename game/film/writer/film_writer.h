#pragma once

// The film recorder: the record stream, the film header kept aside and put
// over the first record when the film closes, the frame clock, the plane
// film numbers with the values last written per plane, and one write per
// record kind. At most one exists (FILM::Recorder()); every caller asks
// for it first and writes nothing while no film is recorded.

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "film/samples/film_hit_sample.h"
#include "film/samples/film_plane_sample.h"
#include "film/samples/film_unit_sample.h"
#include "film/samples/film_vessel_samples.h"
#include "film/samples/film_world_sample.h"
#include "film/stream/film_records.h"
#include "film/stream/record_stream.h"
#include "mission/weapons/weapon_film.h"

namespace FILM {

// Calendar seconds since 1 January 1900 of a C time, modulo 2^32.
std::uint32_t CalendarSeconds(std::int64_t unixTime);

class WRITER {
public:
    static constexpr int kPlanes = 255;

    WRITER();
    ~WRITER();
    WRITER(const WRITER&) = delete;
    WRITER& operator=(const WRITER&) = delete;

    // Opens the stream at path and writes the filled film header at once,
    // so a recording cut off by a kill is still a film. False when the file
    // cannot be made.
    // inPlace: straight into the new empty file at path (a recording's own).
    bool Open(const std::string& path, int terrain, std::time_t now, bool inPlace = false);
    bool IsOpen() const { return stream_.IsOpen(); }
    // True after a failed write: the recording has stopped.
    bool Failed() const { return stream_.Failed(); }

    // At the start of every game frame: a tick on every second frame.
    void NextFrame();
    bool TickFrame() const { return tickFrame_; }
    std::uint32_t Frames() const { return frames_; }
    std::uint32_t Elapsed() const { return elapsed_; }

    void WriteWorldHeader(const WORLD_VALUES& world);
    void WriteRec11(bool inPlane);
    void WriteViewMode(int mode, int previous);
    // Records 16 to 20: two view angles of one view.
    void WriteViewAngles(std::uint8_t opcode, float first, float second);
    // Records 21 to 23: one view value (distances x 10, zoom x 10000).
    void WriteViewValue(std::uint8_t opcode, float value);
    void WriteRec24(int scene, int side, int previous);
    void WriteEventText(int colour, int list, const std::string& text);
    void WriteExternalViewAngles(float first, float second);
    void WriteViewDistance(float distance);
    void WriteViewPosition(const float position[3]);
    void WriteViewOrientation(const float forward[3], const float up[3]);
    void WriteRec45(int sound);
    // The clock after a pause: new values, then the ones last stored.
    void WriteRec46(std::int32_t frameTime, std::uint32_t calendar, std::int16_t localMinutes);
    // The turret aim; written when it changed or a turret was selected since.
    void WriteTurretAim(int first, int second);
    void WriteTargetSelect(int turret, int previous);

    // Planes: the film number given (-1: not recorded).
    int WritePlaneBirth(const PLANE_SAMPLE& plane);
    void WritePlaneState(int number, const PLANE_SAMPLE& plane, bool all, bool forced);
    // Writes the final state and the disappearance when write; frees the number.
    void WritePlaneDeath(int number, const PLANE_SAMPLE& plane, bool write);
    void WriteRec105();
    void WriteRec113(int number);
    void WriteRec121(int airfield, int number);
    void WriteRec122(int airfield, int number);
    void WriteRec124(int number, const float offset[3]);
    void WriteRec125(int number, const float first[3], const float second[3]);
    // A plane standing on a floating airfield's deck, its place and its
    // forward and up axes in the deck's frame: record 121 first when the
    // film has it on no deck yet (standing there when the film began), then
    // record 124 when a component of the place, 125 when one of the axes
    // moved by more than 0.1 since the last written.
    void WriteDeckPassenger(int airfield, int number, const float place[3], const float forward[3],
                            const float up[3]);
    // Between its records 121 and 122.
    bool PlaneOnDeck(int number) const;
    bool PlaneRecorded(int number) const { return number >= 0 && number < kPlanes && planes_[number].used; }

    // Tanks, soldiers and road cars, one scheme with each kind's opcodes.
    // The birth gives the film number (-1: none free or already recorded)
    // and writes the first pose. The state goes every frame for tanks and
    // soldiers (road cars only at birth and death); the death writes the
    // last pose when write, then frees the number.
    int WriteUnitBirth(UNIT_KIND kind, const UNIT_SAMPLE& unit);
    void WriteUnitState(UNIT_KIND kind, int number, const UNIT_SAMPLE& unit, bool all);
    void WriteUnitTurnEnd(UNIT_KIND kind, int number, const UNIT_SAMPLE& unit);
    void WriteUnitDeath(UNIT_KIND kind, int number, const UNIT_SAMPLE& unit, bool write);
    bool UnitRecorded(UNIT_KIND kind, int number) const;

    // Ships: upright and tilted poses, speed, damage sections, burning points
    // and the floating airfield they carry. The birth gives the film number.
    int WriteShipBirth(const SHIP_SAMPLE& ship);
    void WriteShipState(int number, const SHIP_SAMPLE& ship, bool all);
    void WriteShipTurnEnd(int number, const SHIP_SAMPLE& ship);
    void WriteShipTiltEnd(int number, const SHIP_SAMPLE& ship);
    void WriteShipDeath(int number, const SHIP_SAMPLE& ship, bool write);
    bool ShipRecorded(int number) const;
    void WriteRec86(int number, const BURNING_POINT& point);
    void WriteRec88(int number, int airfield);
    void WriteRec89(int number, int airfield);
    void WriteRec90(int number, int airfield);
    void WriteRec91(int number, int airfield);
    void WriteRec92(int airfield, bool usable, bool previous);
    // A floating airfield recorded on its own, made or removed (record 93
    // each time: the film holds it after an odd number). Its heading byte is
    // the angle in 1/256 of the heading unit, truncated towards zero and
    // shifted down by 8, from the full angle of sine and cosine so that a
    // deck heading south packs as south, not mirrored north.
    void WriteFloatAirfield(int airfield, int shipType, int camp, bool usable, const float position[2],
                            float sine, float cosine);
    void WriteFloatAirfield(const FLOAT_AIRFIELD_SAMPLE& airfield);
    // Whether the film holds the airfield recorded on its own: a ship
    // carrying it binds it (91) and frees it (89) rather than making it.
    bool FloatAirfieldOnItsOwn(int airfield) const;
    void WriteRec94(int airfield, int x16, int y16, int heading);

    // Parachuters: the film number given (-1: none free or already recorded).
    int WriteParachuterBirth(const PARACHUTER_SAMPLE& parachuter);
    void WriteParachuterState(int number, const PARACHUTER_SAMPLE& parachuter, bool all);
    void WriteParachuterDeath(int number, const PARACHUTER_SAMPLE& parachuter, bool write);
    bool ParachuterRecorded(int number) const;

    // Trains: make-up, track state and damaged cars.
    int WriteTrainBirth(const TRAIN_SAMPLE& train);
    // The per-update step: record 194 after more than 300 updates or on a
    // segment or motion change, record 196 when the damaged cars change.
    void WriteTrainUpdate(int number, const TRAIN_SAMPLE& train);
    void WriteRec194(int number, const TRAIN_SAMPLE& train);
    void WriteRec196(int number, const TRAIN_SAMPLE& train);
    void WriteTrainDeath(int number, const TRAIN_SAMPLE& train, bool write);
    bool TrainRecorded(int number) const;

    // Bullets and shells with tracers (48, 49), rockets (50), bombs (201),
    // drop tanks (202) and torpedoes (203): the birth gives the next number
    // of the kind in rotation (-1 while the kind's numbers are all alive),
    // the death writes the same record again (a rocket whose motor burns
    // is filmed burnt out first). 53: a rocket's motor burnt out; 54: a
    // torpedo starts its run.
    int WriteWeaponBirth(const WEAPON_FILM_SAMPLE& weapon);
    void WriteWeaponDeath(int number, const WEAPON_FILM_SAMPLE& weapon);
    void WriteRec53(int number);
    void WriteRec54(int number, const WEAPON_FILM_SAMPLE& torpedo);
    // Ground objects destroyed (43) and burning (44), bit 15 of the index
    // set when on; a crater made (47, kind with bit 7 set when it goes,
    // coarse position); a scene's guns start (182) and stop (183) firing.
    void WriteGroundObjectDestroyed(int index, bool destroyed);
    void WriteGroundObjectHit(int index, bool on);
    void WriteCrater(bool add, int kind, const float position[3]);
    void WriteRec182(int scene);
    void WriteRec183(int scene);
    // Wrecks in their slots (0-15): a ground unit's (120: kind 1 the
    // standard wreck, 2 a tank's, 3 a road car's, 4 a soldier's, of the
    // type, coarse position and direction) and a plane's whole (199: the
    // plane type, fine position and orientation); appear false removes it.
    void WriteRec120(bool appear, int slot, int kind, int type, const float position[3],
                     const float direction[3]);
    void WriteRec199(bool remove, int slot, int variant, int type, const float position[3],
                     const float forward[3], const float up[3]);
    // A hit on a recorded object (33-42, 162, 185): a ground object's or
    // ship's record by how far the point lies from the object; nothing for
    // a target the film does not hold.
    void WriteHit(const HIT_SAMPLE& hit);
    bool HitTargetRecorded(const HIT_SAMPLE& hit) const;

    // Told apart from every other recorder of the program's run.
    std::uint32_t Serial() const { return serial_; }

    // A whole record made elsewhere (the effects', guns' and other game
    // objects' records): written only when its length is the table's (a
    // variable record with its trailing length); false otherwise.
    bool WriteRecordBytes(const std::uint8_t* bytes, std::size_t size);

    // The final tick, the header with its name, duration and ticks, then the
    // stream closed and put in place. False when any write failed.
    bool Finish(const std::string& name);

    const HEADER& Header() const { return header_; }
    // Records written so far, the film header included.
    std::uint32_t RecordCount() const { return stream_.RecordCount(); }
    const std::string& AsidePath() const { return stream_.AsidePath(); }

    // Text records 25 and 32: L = text length + 4 for at most 251 characters.
    static std::array<std::uint8_t, 256> MakeTextRecord(std::uint8_t opcode, int colour, int list,
                                                        const std::string& text);

private:
    struct PLANE_COPIES;
    struct VESSEL_COPIES;
    struct SHIP_COPIES;
    SHIP_COPIES* Ship(int number);
    VESSEL_COPIES& Vessels();
    void WriteShipPose(std::uint8_t opcode, int number, const SHIP_SAMPLE& ship);
    void WriteShipOrientationPose(std::uint8_t opcode, int number, const SHIP_SAMPLE& ship);
    void WriteShipTilted(int number, const SHIP_SAMPLE& ship);
    void WriteShipUpright(int number, const SHIP_SAMPLE& ship, bool all);
    void WriteShipDamage(int number, const SHIP_SAMPLE& ship, bool all);
    void WriteShipAirfield(std::uint8_t opcode, int number, int airfield);
    void WriteGroundObjectHitPoint(const HIT_SAMPLE& hit);
    void WriteShipHitPoint(const HIT_SAMPLE& hit);
    void WriteParachuterPosition(int number, const PARACHUTER_SAMPLE& parachuter, bool all);
    // The values last written of a recorded unit.
    struct UNIT_COPIES {
        bool used = false;
        std::array<float, 3> position{};
        std::array<float, 3> forward{};
        float speed = 0.0f;
        bool turning = false;
        std::int32_t poseTime = 0;  // the last turn end or periodic pose, 0 none
    };
    UNIT_COPIES* Unit(UNIT_KIND kind, int number);
    void WriteUnitPose(std::uint8_t opcode, int number, const UNIT_SAMPLE& unit);
    // A record in an array: copied whole when it fits (see WriteArray).
    template <std::size_t N>
    void Write(const std::uint8_t (&record)[N]) {
        stream_.WriteArray(record);
    }
    void WriteFrom(const std::uint8_t* record) { stream_.WriteRecord(record); }
    void ResetCopies(int number);
    void WriteBirthRecord(int number, const PLANE_SAMPLE& plane);
    void WritePosition(int number, const PLANE_SAMPLE& plane, bool all, bool forced);
    void WriteStatusValues(int number, const PLANE_SAMPLE& plane, bool all);
    void WriteLateValues(int number, const PLANE_SAMPLE& plane, bool all);
    void WriteRestValue(std::uint8_t opcode, int number, int value, int& old, int restA, int restB, int restC,
                        bool all);
    void WriteNibble(std::uint8_t opcode, int number, int value, int& old, bool all);
    void WriteEngines(int number, const PLANE_SAMPLE& plane, bool all);
    void WriteSurfaces(int number, const PLANE_SAMPLE& plane, bool all);
    // The due ones of them (bit k for record 128 + k), found by DueSurfaces.
    void WriteDueSurfaces(int number, const PLANE_SAMPLE& plane, unsigned due);
    void WriteHitPoints(int number, const PLANE_SAMPLE& plane, bool all);
    void WriteGearValues(int number, const PLANE_SAMPLE& plane, bool all);

    STREAM_WRITER stream_;
    HEADER header_{};
    std::uint32_t elapsed_ = 0;
    std::uint32_t frames_ = 0;
    bool tickFrame_ = false;
    std::time_t openTime_ = 0;
    std::int32_t clockFrame_ = 0;
    std::uint32_t clockCalendar_ = 0;
    std::int16_t clockLocal_ = 0;
    std::array<int, 2> aim_{0, 0};
    static std::uint32_t NextSerial();
    std::uint32_t serial_ = NextSerial();
    // Per weapon kind: the next number in rotation and the numbers alive.
    std::array<int, 5> weaponNext_{};
    std::array<int, 5> weaponsAlive_{};
    bool aimForced_ = true;

    struct PLANE_ENTRY {
        bool used = false;
        std::array<float, 3> stored{};
    };
    std::array<PLANE_ENTRY, kPlanes> planes_{};
    std::unique_ptr<PLANE_COPIES[]> copies_;
    std::unique_ptr<UNIT_COPIES[]> units_;
    std::unique_ptr<VESSEL_COPIES> vessels_;
};

// The one recorder, or null while no film is recorded.
WRITER* Recorder();
void SetRecorder(WRITER* writer);

}  // namespace FILM
