// Seeds of the ships' data files and network records: the type record, an
// armed hull with a deck block, the boxes and sections, cut forms, the
// records' sources, a state, a creation record and a two-block hit message,
// and a copy's creation record with its states.

#include <string>

#include "gamedata/ship_files.h"
#include "seeds.h"

namespace SEEDS {

void WriteShipFileSeeds() {
    GAMEDATA::SHIP_HULL_FILE hull;
    GAMEDATA::SHIP_GUN_GROUP_FILE gun, cannon;
    gun.tracerInterval = 4, gun.twinSpacing = 0.3f;
    gun.mounts.resize(2);
    cannon.cannon = true, cannon.barrels = 2, cannon.barrelOffsets[0] = -1, cannon.barrelOffsets[1] = 1;
    cannon.mounts.resize(1);
    hull.groups = {gun, cannon};
    hull.airfield.assign(16, 7);
    const std::string armed = GAMEDATA::WriteShipHull(hull);
    Save("ship_files", "armed.hul", armed);
    Save("ship_files", "cut.hul", armed.substr(0, 200));
    Save("ship_files", "type.spd", GAMEDATA::WriteShipType({}));
    Save("ship_files", "boxes.box", GAMEDATA::WriteShipBoxes({}));
    Save("ship_files", "sections.sec", GAMEDATA::WriteShipSections({}));

    Save(
        "ship_source", "destroyer.hul.txt",
        "maxSpeed 18\n[gun]\nrange 1800\nroundFlags 3\ntracerInterval 4\nmount 0 25 6 0 0.3 -0.1 1.45 1\n"
        "[cannon]\nbarrels 2\nbarrelOffsets -0.8 0.8 0 0\nmount 0 35 4 0 0 -0.1 0.8 1\nairfield 0 0 22 67\n");
    Save("ship_source", "type.spd.txt", "name 4910\ncapacity 1 2 3\nradar 3\n");
    Save("ship_source", "sections.sec.txt", "slices 6\nlayers 3\nlength 110\n");
    Save("mission_unit_order", "group.txt", "cargo1-us -3600 -2400 2 goto -3600 -2300 -3300 -1600 player");
    Save("mission_unit_order", "odd.txt", "MediumTank 0 0 goto 1 2 3 goto");

    // A state record (24 bytes: position, angles, flags dead and sinking, controls), a
    // creation record of side 2, and a ship-hit message of two blocks of one hit each.
    std::string state(24, '\0');
    state[15] = 6;
    state[20] = 0x0A;
    Save("ship_messages", "state.bin", state);
    Save("ship_messages", "creation.bin", std::string("\x26\x29\xff\xff\x03\x00", 6));
    const std::string block("\x04\x00\x05\x00\x01\x01\x2c\x01\xfd\xff\x0a\x00\xff\xff", 14);
    Save("ship_messages", "hits.bin", block + block);
    // A copy's creation record of the first type code followed by two states.
    Save("ship_records", "copy.bin", std::string("\x26\x01\xff\xff\x03\x00", 6) + state + state);
    // A copy's creation record, then smoke entries as object data: box 0
    // burning at a point, box 1 empty, box 2 smoking.
    Save("ship_records", "smoke.bin",
         std::string("\x26\x01\xff\xff\x03\x00", 6) +
             std::string("\x03\x10\x00\x20\x00\x05\x00\x01\xf0\xff\x08\x00\x02", 13));
}

}  // namespace SEEDS
