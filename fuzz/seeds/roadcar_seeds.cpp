// Seeds of the road vehicles' data: the car type files (a truck, a trailer,
// an anti-aircraft car with two barrels, a cut one and one with a lying
// barrel count), their text sources, and a creation record followed by
// state records.

#include "gamedata/roadcar_files.h"
#include "seeds.h"

namespace SEEDS {

void WriteRoadCarSeeds() {
    GAMEDATA::CAR_TYPE_FILE truck;
    truck.objectNumber = 40;
    const std::string truckFile = GAMEDATA::WriteCarType(truck);
    Save("car_type", "truck.cri", truckFile);
    GAMEDATA::CAR_TYPE_FILE trailer = truck;
    trailer.engine = false;
    Save("car_type", "trailer.cri", GAMEDATA::WriteCarType(trailer));
    GAMEDATA::CAR_TYPE_FILE aa = truck;
    aa.gunCount = 1;
    aa.gun.barrels = {-0.15f, 0.0f, 0.15f, 0.0f};
    const std::string aaFile = GAMEDATA::WriteCarType(aa);
    Save("car_type", "aa.cri", aaFile);
    Save("car_type", "cut.cri", aaFile.substr(0, aaFile.size() - 1));
    std::string lying = aaFile;
    lying[92 + 148] = '\x7f';
    Save("car_type", "lying_barrels.cri", lying);

    Save("car_type_source", "aacar.cri.txt",
         "name 4825\nobjectNumber 42\narmour 8\nforwardSpeed 12\nguns 1\nmount 0 -0.8 1.9\n"
         "barrel -0.15 0  # left\nbarrel 0.15 0\n");
    Save("car_type_source", "trailer.cri.txt", "trailer\nhitPoints 40\n");
    Save("car_type_source", "bad_key.cri.txt", "turret 3\n");

    std::string records = std::string("\x05\x28", 2);
    std::string state(22, '\0');
    state[12] = 60;                          // hit points
    state[14] = '\xff', state[15] = '\x7f';  // full throttle
    state[18] = '\x00', state[19] = '\x40';  // 1 m/s
    records += state + state;
    Save("roadcar_records", "car_and_states.bin", records);
    Save("roadcar_records", "side_five.bin", std::string("\x55\x28", 2));
    Save("roadcar_records", "cut_state.bin", records.substr(0, 30));
}

}  // namespace SEEDS
