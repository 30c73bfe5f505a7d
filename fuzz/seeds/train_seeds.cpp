// Seeds of the trains' files and records: the game's kinds of van type, a
// cut one and a source, and creation records followed by state records
// (a train of runs of wagons, one of more than 32 cars, one off the line).

#include <cstring>
#include <string>

#include "gamedata/train_files.h"
#include "seeds.h"

namespace SEEDS {

namespace {

std::string TrainRecords(int side, int line, int point, float offset, const std::string& entries) {
    std::string creation(74, '\0');
    creation[0] = static_cast<char>(0x04 | (side << 4));
    creation[1] = 5;
    creation[3] = static_cast<char>(line);
    creation[4] = static_cast<char>(point);
    std::memcpy(&creation[6], &offset, 4);
    std::memcpy(&creation[10], entries.data(), entries.size());
    std::string state(21, '\0');
    state[7] = static_cast<char>(side | (3 << 4));
    state[8] = 0, state[9] = 10;
    state[10] = static_cast<char>(line);
    state[11] = static_cast<char>(point);
    const float ahead = 20.0f;
    std::memcpy(&state[13], &ahead, 4);
    state[17] = 4;
    return creation + state;
}

}  // namespace

void WriteTrainSeeds() {
    GAMEDATA::VAN_TYPE_FILE loc;
    loc.objectNumber = 5, loc.side = 0, loc.maxSpeed = 20, loc.acceleration = 1, loc.capacity = 20;
    const std::string locBytes = GAMEDATA::WriteVanType(loc);
    Save("van_type", "loc.vni", locBytes);
    GAMEDATA::VAN_TYPE_FILE flak;
    flak.objectNumber = 11, flak.cargoKind = 2;
    flak.guns.resize(1);
    const std::string flakBytes = GAMEDATA::WriteVanType(flak);
    Save("van_type", "flakwagon.vni", flakBytes);
    Save("van_type", "cut.vni", flakBytes.substr(0, flakBytes.size() - 1));

    Save("van_type_source", "flakwagon.vni.txt",
         "name 4818\ncargoKind 2\nside -1\ncapacity 10\n[gun]\nfireRange 1500\nmount 0 0 2.2\n");
    Save("van_type_source", "bad_key.vni.txt", "[gun]\nhitPoints 3\n");

    Save("train_records", "runs.bin",
         TrainRecords(0, 0, 3, 0.0f, std::string("\x07\x02\x05\x01\x07\x01", 6)));
    Save("train_records", "too_long.bin", TrainRecords(1, 0, 3, 0.0f, std::string(64, '\x07')));
    Save("train_records", "off_line.bin", TrainRecords(2, 3, 200, -5.0f, std::string("\x07\x01", 2)));
}

}  // namespace SEEDS
