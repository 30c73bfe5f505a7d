// Seeds of the computer units' data files: road and railway lines, open and
// closed, with bridges, the two tank types, and the cut and lying forms the
// readers refuse.

#include <cstring>

#include "base/packed_positions.h"
#include "gamedata/soldier_files.h"
#include "gamedata/unit_files.h"
#include "seeds.h"

namespace SEEDS {

void WriteUnitFileSeeds() {
    GAMEDATA::ROAD_FILE road;
    // The six points run in a straight line from (0, 0) to (500, 100), and only the third, i = 2,
    // carries flag 1.
    for (int i = 0; i < 6; ++i)
        road.points.push_back(
            GAMEDATA::RoadPointAt(100.0f * i, 20.0f * i, 1, 0.2f, 4, 10.0f, i == 2 ? 1u : 0u));
    road.points[0].label = "start";
    // These bytes are taken before the road is changed below, so the cut seed further down is a
    // shortened open road, not a loop.
    const std::string open = GAMEDATA::WriteRoadFile(road);
    Save("road_file", "road.rdd", open);
    road.closed = 1;
    road.points.back().flags = 1;
    Save("road_file", "loop_bridge.rdd", GAMEDATA::WriteRoadFile(road));
    // The road is still closed and its last point still flagged from the step above, so the
    // railway is a loop as well.
    road.kind = 0;
    Save("road_file", "railway.rdd", GAMEDATA::WriteRoadFile(road));
    Save("road_file", "cut.rdd", open.substr(0, open.size() - 3));
    GAMEDATA::ROAD_FILE still;
    // All three points share one place, so the line has no length.
    still.points.assign(3, GAMEDATA::RoadPointAt(5, 5, 1, 0, 0, 0));
    Save("road_file", "no_length.rdd", GAMEDATA::WriteRoadFile(still));

    const std::string medium = GAMEDATA::WriteTankType(GAMEDATA::MediumTankType(1, 2, 3));
    Save("tank_type", "medium.tki", medium);
    Save("tank_type", "anti_aircraft.tki", GAMEDATA::WriteTankType(GAMEDATA::AntiAircraftTankType(1, 2, 3)));
    Save("tank_type", "cut.tki", medium.substr(0, medium.size() - 1));
    GAMEDATA::TANK_TYPE_FILE stray = GAMEDATA::MediumTankType(1, 2, 3);
    // Only the first gun's number differs from the medium type; the file itself is complete and
    // well formed in length.
    stray.guns[0].gunNumber = 4;
    Save("tank_type", "gun_number.tki", GAMEDATA::WriteTankType(stray));

    Save("tank_type_source", "medium.tki.txt",
         "name 1800\narmour 20 45 40 40 40 20 15\nforwardSpeed 0.24  # 12 m/s\n[turret]\nsound 510\n"
         "position 0 0 1.8\n[gun]\nmount 1\ngunNumber 1\n");
    Save("tank_type_source", "bad_key.tki.txt", "[gun]\nhitPoints 3\n");

    GAMEDATA::SOLDIER_TYPE_FILE rifleman;
    rifleman.side = 3;
    const std::string soldier = GAMEDATA::WriteSoldierType(rifleman);
    Save("soldier_type", "rifleman.sdi", soldier);
    Save("soldier_type", "cut.sdi", soldier.substr(0, soldier.size() - 1));
    // The soldier bytes were written while the side was still 3, so the cut seed differs from the
    // good one only in its missing last byte, and this seed only in its side.
    rifleman.side = 9;
    Save("soldier_type", "side.sdi", GAMEDATA::WriteSoldierType(rifleman));
    Save("soldier_type_source", "rifleman.sdi.txt",
         "name 4840\nside 3\nforwardSpeed 0.95  # m/s\nrange 5 400\ngunPosition 0.25 0.35 0.45\n");
    Save("soldier_type_source", "too_fast.sdi.txt", "forwardSpeed 2\n");

    // A soldier's state, creation record and the server's reinforcement of two points.
    std::string state(24, '\0');
    const float at[3] = {1200.0f, -300.0f, 12.0f}, facing[3] = {0.0f, 1.0f, 0.0f};
    // A coarse position takes 7 bytes, the size of the point buffer below, so the direction starts
    // at offset 7. Bytes 12 to 14 are set after both are packed.
    GAME::PackPositionCoarse(reinterpret_cast<std::uint8_t*>(state.data()), at);
    GAME::PackDirection(reinterpret_cast<std::uint8_t*>(state.data()) + 7, facing);
    state[12] = state[13] = static_cast<char>(127);
    state[14] = 20;
    Save("soldier_records", "state.bin", state);
    // The side is in the upper four bits of the first byte and the type in the second: 0x37 is
    // side 3, and 0x1e is type 30.
    Save("soldier_records", "creation.bin", std::string("\x37\x1e\xff\xff", 4));
    // The explicit length keeps the final zero byte; without it the string would stop after three
    // bytes and shift the points that follow.
    std::string reinforcement("\x03\x01\x05\x00", 4);
    for (int i = 0; i < 2; ++i) {
        std::uint8_t point[7];
        GAME::PackPositionCoarse(point, at);
        reinforcement.append(reinterpret_cast<const char*>(point), 7);
    }
    Save("soldier_records", "reinforcement.bin", reinforcement);
    // The whole message is 4 + 2 * 7 = 18 bytes. Cutting two leaves 16, so the second point has
    // only 5 of its 7 bytes.
    Save("soldier_records", "cut_reinforcement.bin", reinforcement.substr(0, reinforcement.size() - 2));
    // A copy's creation record of side 3, type 30, with two states, and one of a stray side.
    Save("soldier_copies", "creation_and_states.bin", std::string("\x37\x1e\xff\xff", 4) + state + state);
    // Only the upper four bits of the first byte change, from side 3 to side 7; the type stays 30.
    Save("soldier_copies", "side7.bin", std::string("\x77\x1e\xff\xff", 4) + state);

    // A medium tank's creation record of side 1 and two of its states.
    std::string tank("\x13\x01\x01\x01\x00\x00\xff\xff", 8);
    std::string tankState(34, '\0');
    GAME::PackPositionCoarse(reinterpret_cast<std::uint8_t*>(tankState.data()), at);
    GAME::PackDirection(reinterpret_cast<std::uint8_t*>(tankState.data()) + 7, facing);
    const float aimY = 1.0f;
    // Copied bytewise into offsets 15 to 18, because a float stored there directly could be
    // misaligned.
    std::memcpy(tankState.data() + 15, &aimY, 4);
    tankState[24] = 100;
    tankState[29] = 0x40;  // half throttle
    // One 8-byte creation record and two 34-byte states make 76 bytes, with nothing between them.
    Save("tank_records", "creation_and_states.bin", tank + tankState + tankState);
    Save("tank_records", "side5.bin", std::string("\x53\x01\x01\x01\x00\x00\xff\xff", 8) + tankState);
}

}  // namespace SEEDS
