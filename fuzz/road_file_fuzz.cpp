// A road or railway line file "*.rdd": the header's point count against the
// bytes there, the labels' ends, then the map built over the line and its
// queries (a read past the file or a walk that never ends is a finding).

#include <cstdint>

#include "fuzz_engine.h"
#include "units/roads/road_files.h"

namespace {

class ONE_LINE : public AI::ROADMAP::CREATOR {
public:
    explicit ONE_LINE(AI::VEXROADCREATOR& line) : line_(line) {}
    AI::ROADMAP::STATION* NextStation() override { return nullptr; }
    AI::ROAD::CREATOR* NextRoad() override { return given_++ == 0 ? &line_ : nullptr; }

private:
    AI::VEXROADCREATOR& line_;
    int given_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20)
        return 0;
    AI::VEXROADCREATOR reader;
    if (!reader.Open("fuzz.rdd", data, size))
        return 0;
    ONE_LINE source(reader);
    AI::ROADMAP map(source);
    if (map.Lines().size() != 1)
        __builtin_trap();
    const AI::ROAD& road = map.Lines()[0];
    VECTOR3 dir, up;
    AI::BRIDGE_CURSOR cursor;
    float height = 0;
    for (const float offset : {0.0f, -1.0f, 37.5f, -1e6f, 1e30f}) {
        for (int backward = 0; backward < 2; ++backward) {
            AI::ROADPOS pos{0, road.pointCount - 1, backward, offset};
            map.Locate(pos, dir, up);
            if (pos.point < 0 || pos.point >= road.pointCount)
                __builtin_trap();
            map.DistanceToPoint(pos, 0);
            map.DistanceBetween(pos, AI::ROADPOS{0, 0, 1 - backward, 0.0f});
        }
        map.TestBridge(cursor, offset, offset, height);
    }
    map.FindNearestRailPoint(0, 0);
    map.FindNearestBridge(0, 0);
    return 0;
}
