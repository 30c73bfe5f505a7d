// The trains' network records: a creation record (74 bytes) and a state
// record (21 bytes) from the other machine, read and checked against a
// small railway, then the train they describe made and the state applied
// to it; the rest as further 21-byte states the copy takes itself
// (`ApplyNetState`, stepped between them), each followed by the server's
// unit event its first bytes give (value, kind) on the copy (a train past
// 32 cars, a car placed off the line or a read past the record is a
// finding).

#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_engine.h"
#include "gamedata/train_files.h"
#include "gamedata/unit_files.h"
#include "units/roads/road_files.h"
#include "units/trains/train_records.h"
#include "units/trains/van_types.h"

namespace {

class ONE_LINE : public AI::ROADMAP::CREATOR {
public:
    ONE_LINE() {
        GAMEDATA::ROAD_FILE rail;
        rail.kind = 0;
        for (int i = 0; i < 20; ++i)
            rail.points.push_back(GAMEDATA::RoadPointAt(0, 100.0f * i, 0, 1, 1.5f, 0));
        bytes_ = GAMEDATA::WriteRoadFile(rail);
    }
    AI::ROADMAP::STATION* NextStation() override { return nullptr; }
    AI::ROAD::CREATOR* NextRoad() override {
        if (given_)
            return nullptr;
        given_ = true;
        reader_.Open("rail.rdd", reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size());
        return &reader_;
    }

private:
    std::string bytes_;
    bool given_ = false;
    AI::VEXROADCREATOR reader_;
};

struct WORLD {
    WORLD() {
        ONE_LINE line;
        AI::SetCurrentRoadMap(new AI::ROADMAP(line));
        files.reserve(2);
        GAMEDATA::VAN_TYPE_FILE loc;
        loc.objectNumber = 5, loc.side = 0, loc.maxSpeed = 20, loc.acceleration = 1;
        GAMEDATA::VAN_TYPE_FILE wagon;
        wagon.objectNumber = 7;
        for (const auto& file : {loc, wagon}) {
            files.push_back(GAMEDATA::WriteVanType(file));
            types.Add(std::to_string(files.size()),
                      reinterpret_cast<const std::uint8_t*>(files.back().data()), files.back().size());
        }
    }
    std::vector<std::string> files;
    AI::VAN_TYPES types;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static WORLD* world = new WORLD;
    if (size < AI::kTrainCreationBytes)
        return 0;
    AI::TRAIN_CREATION creation;
    std::string error;
    if (!AI::ReadTrainCreation(data, AI::kTrainCreationBytes, &creation, &error))
        return 0;
    std::unique_ptr<AI::TRAIN> train = world->types.CreateNetworkTrain(creation, 1);
    if (train == nullptr)
        return 0;
    if (train->CarCount() > AI::TRAIN::kMaxCars)
        __builtin_trap();
    AI::TRAIN_STATE state;
    if (AI::ReadTrainState(data + AI::kTrainCreationBytes, size - AI::kTrainCreationBytes,
                           *AI::CurrentRoadMap(), &state))
        AI::ApplyTrainState(*train, state);
    for (int i = 0; i < 50; ++i) train->MovingUpdate();
    constexpr std::size_t kFirst = AI::kTrainCreationBytes + AI::kTrainStateBytes;
    for (std::size_t at = kFirst; at + AI::kTrainStateBytes <= size && at < 64 * AI::kTrainStateBytes;
         at += AI::kTrainStateBytes) {
        train->ApplyNetState(data + at, static_cast<int>(AI::kTrainStateBytes));
        train->NetStep();
        train->OnUnitEvent(data[at] | data[at + 1] << 8, train.get(), data[at + 2] >> 2);
        if (train->CarCount() > AI::TRAIN::kMaxCars)
            __builtin_trap();
    }
    return 0;
}
