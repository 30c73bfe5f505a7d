#pragma once

// The roads and railway lines of the loaded terrain: the lines with their
// points, the links of railway and road points to the stations (the
// terrain's scenes) and the bridges of the roads. Units travel along a line
// by a position (`AI::ROADPOS`) that `Locate` carries over from segment to
// segment; the map answers where a position lies, how far it is to a point
// or another position, the next station, the nearest railway point and
// whether a ground point lies on a bridge and at what deck height.
// One map is current at a time (`CurrentRoadMap`), built when a terrain world
// loads and dropped when it unloads.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/maths/vector.h"
#include "core/runtime/referenceable.h"

namespace AI {

struct ROADPOINT {
    std::uint8_t flags = 0;  // bit 0: a bridge from this point to the next (roads only)
    float height = 0.0f;
    float forwardX = 0.0f, forwardY = 0.0f;    // lane of travel towards higher points
    float backwardX = 0.0f, backwardY = 0.0f;  // lane of travel towards lower points
    float length = 0.0f;                       // along the line from point 0

    float CentreX() const { return (forwardX + backwardX) * 0.5f; }
    float CentreY() const { return (forwardY + backwardY) * 0.5f; }
};

// A line's header as its file gives it.
struct ROADDATA {
    std::string name;
    std::uint8_t closed = 0;  // non-zero: a loop whose last point joins the first
    std::int32_t kind = 0;    // 0 railway line, other values road
    std::int32_t reservedB = 0;
    std::int32_t pointCount = 0;
    std::int32_t reservedA = 0;
};

struct ROAD : ROADDATA {
    // Reads a line's points one after the other.
    class CREATOR {
    public:
        virtual ~CREATOR() = default;
        virtual const ROADDATA& Data() const = 0;
        // Fills the next point's flags, height and lane points.
        virtual void ReadPoint(ROADPOINT& point) = 0;
    };

    float totalLength = 0.0f;  // the length at the closing point N
    // N + 1 points: point N is a copy of point 0 with the closing length.
    std::vector<ROADPOINT> points;

    // Length of the segment from point i to point i + 1 (i < N).
    float SegmentLength(int i) const { return points[i + 1].length - points[i].length; }
};

// A position on a line: between `point` and the next one. Forward, offset is
// the distance from the point (0..segment); backward, it is negative
// (-segment..0, 0 excluded).
struct ROADPOS {
    std::int32_t line = -1;
    std::int32_t point = 0;
    std::int32_t backward = 0;
    float offset = 0.0f;
};

// One caller's incremental bridge search.
struct BRIDGE_CURSOR {
    std::uint32_t nearest = 0;
    std::uint32_t next = 0;
};

class ROADMAP : public REFERENCEABLE {
public:
    // A place that lines serve (each terrain scene is one).
    class STATION {
    public:
        virtual ~STATION() = default;
        virtual void GetPlace(float& x, float& y, float& radius) const = 0;
        virtual int GetCamp() const = 0;
        // A train's (or ship's) cargo and capacity per kind in, what the
        // station hands over per kind out (negative: it takes). None by default.
        virtual void Exchange(const std::int32_t /*cargo*/[3], const std::int32_t /*capacity*/[3],
                              std::int32_t supply[3]) {
            supply[0] = supply[1] = supply[2] = 0;
        }
    };

    // The source a map is built from.
    class CREATOR {
    public:
        virtual ~CREATOR() = default;
        // The next station, null after the last (and then from the first again).
        virtual STATION* NextStation() = 0;
        // The next line, null when none is left.
        virtual ROAD::CREATOR* NextRoad() = 0;
    };

    struct RLINK {
        std::int32_t line;
        std::int32_t point;
        STATION* station;
    };

    struct BRIDGE {
        std::int32_t line;
        std::int32_t point;  // where it begins; it ends at the next point
        std::int32_t reserved0 = -1;
        std::int32_t reserved1 = 0;
        float centreX, centreY;
        float dirX, dirY;
        float halfWidth;
        float halfLength;
        float rejectRadius2;
        float deckHeight;
    };

    // Links farther than this squared distance beyond a station's radius are
    // not made.
    static constexpr float kStationReach2 = 4000000.0f;

    explicit ROADMAP(CREATOR& creator);

    const std::vector<ROAD>& Lines() const { return lines_; }
    const std::vector<RLINK>& Links() const { return links_; }
    const std::vector<BRIDGE>& Bridges() const { return bridges_; }

    // Normalises pos in place and gives its world point, the unit direction of
    // travel and the vertical unit vector at right angles to it.
    VECTOR3 Locate(ROADPOS& pos, VECTOR3& dir, VECTOR3& up) const;
    float DistanceToPoint(const ROADPOS& pos, int point) const;
    float DistanceBetween(const ROADPOS& from, const ROADPOS& to) const;
    // station: in, the one to leave out; out, the chosen one. -1 when none
    // qualifies (station unchanged). camp -1 takes any camp.
    int FindNextStation(const ROADPOS& pos, STATION*& station, int camp) const;
    // The nearest railway point, forward with offset 0; line -1 without railways.
    ROADPOS FindNearestRailPoint(float x, float y) const;
    // True when (x, y) lies on a bridge; height then receives its deck height.
    bool TestBridge(BRIDGE_CURSOR& cursor, float x, float y, float& height) const;
    int FindNearestBridge(float x, float y) const;
    // The map keeps no damage state: routing and decks are unaffected.
    void BridgeDestroyed(int) const {}
    void BridgeRepaired(int) const {}

    // The map keeps the stations it was built over, when they are its own.
    void KeepStations(std::vector<std::unique_ptr<STATION>> stations) {
        ownedStations_ = std::move(stations);
    }

private:
    bool ReadLine(ROAD::CREATOR& source);
    void LinkStations(CREATOR& creator);
    void FindBridges();

    std::vector<ROAD> lines_;
    std::vector<RLINK> links_;
    std::vector<BRIDGE> bridges_;
    std::vector<std::unique_ptr<STATION>> ownedStations_;
};

// The current map, null while no world is loaded.
ROADMAP* CurrentRoadMap();
// Installs a map as the current one (null drops it); the previous map's
// reference is released.
void SetCurrentRoadMap(ROADMAP* map);

}  // namespace AI
