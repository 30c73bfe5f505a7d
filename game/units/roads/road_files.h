#pragma once

// The line files "*.rdd" of a terrain's "Trn%02i\ROADS" folder: an 8-byte
// header (reserved A, kind, closed, reserved B, point count) and the points,
// each a label up to its zero byte, four lane coordinates, the height and a
// flags word. A file shorter than its header and points says, or of fewer
// than 2 points, is refused with a log line.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "units/roads/road_map.h"

namespace TERRAIN_WORLD {
class TRN_SCENE;
}

namespace AI {

class VEXROADCREATOR : public ROAD::CREATOR {
public:
    static constexpr std::size_t kHeaderBytes = 8;
    static constexpr std::size_t kPointFieldBytes = 24;

    // Reads the header of a file's bytes (held by the caller while points are
    // read) and checks that every point is there; false, with a log line,
    // when not.
    bool Open(const std::string& name, const std::uint8_t* data, std::size_t size);

    const ROADDATA& Data() const override { return data_; }
    void ReadPoint(ROADPOINT& point) override;

private:
    ROADDATA data_;
    const std::uint8_t* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::size_t cursor_ = 0;
};

// A station over each scene of the loaded terrain world, in table order.
// Trains and ships exchange cargo with them by SceneSupply.
std::vector<std::unique_ptr<ROADMAP::STATION>> MakeSceneStations();

// What a scene hands a visitor per cargo kind (negative: takes) for its
// cargo on board and its free capacity: the kinds the scene's production
// wants are taken, those it offers handed over, moved in the production at
// once; nothing where the scene has no production.
void SceneSupply(TERRAIN_WORLD::TRN_SCENE& scene, const std::int32_t cargo[3],
                 const std::int32_t freeCapacity[3], std::int32_t supply[3]);

// The lines of a folder of the read file system and the given stations.
class VEXROADMAPCREATOR : public ROADMAP::CREATOR {
public:
    VEXROADMAPCREATOR(const char* folder, std::vector<ROADMAP::STATION*> stations);
    ~VEXROADMAPCREATOR() override;

    ROADMAP::STATION* NextStation() override;
    ROAD::CREATOR* NextRoad() override;

private:
    struct FILES;
    std::unique_ptr<FILES> files_;
    std::vector<ROADMAP::STATION*> stations_;
    std::size_t nextStation_ = 0;
    VEXROADCREATOR road_;
};

// "Trn%02i\ROADS" of a terrain number.
std::string RoadFolderOf(int terrain);

// Builds the current map from the loaded terrain world's roads folder and
// scenes (and files the nearest bridge of each ground object); a terrain
// of -1 drops the map.
void OnTerrainNumber(int terrain);

}  // namespace AI
