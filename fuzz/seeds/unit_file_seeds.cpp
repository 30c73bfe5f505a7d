// Seeds of the computer units' data files: road and railway lines, open and
// closed, with bridges, and the cut and lying forms the reader refuses.

#include "gamedata/unit_files.h"
#include "seeds.h"

namespace SEEDS {

void WriteUnitFileSeeds() {
    GAMEDATA::ROAD_FILE road;
    for (int i = 0; i < 6; ++i)
        road.points.push_back(
            GAMEDATA::RoadPointAt(100.0f * i, 20.0f * i, 1, 0.2f, 4, 10.0f, i == 2 ? 1u : 0u));
    road.points[0].label = "start";
    const std::string open = GAMEDATA::WriteRoadFile(road);
    Save("road_file", "road.rdd", open);
    road.closed = 1;
    road.points.back().flags = 1;
    Save("road_file", "loop_bridge.rdd", GAMEDATA::WriteRoadFile(road));
    road.kind = 0;
    Save("road_file", "railway.rdd", GAMEDATA::WriteRoadFile(road));
    Save("road_file", "cut.rdd", open.substr(0, open.size() - 3));
    GAMEDATA::ROAD_FILE still;
    still.points.assign(3, GAMEDATA::RoadPointAt(5, 5, 1, 0, 0, 0));
    Save("road_file", "no_length.rdd", GAMEDATA::WriteRoadFile(still));
}

}  // namespace SEEDS
