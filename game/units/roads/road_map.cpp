/*
 * Builds the lines, station links and bridges once, in the constructor, and then answers questions
 * about them without altering them. Each line gets a running length per point and one extra
 * closing point, so that every segment has a point to end at. Links and bridges refer to lines by
 * index. Locate folds a position that has run past its segment back into range, while the distance
 * methods turn a position into a length along the line and follow the direction of travel. The
 * current map is one counted reference that SetCurrentRoadMap exchanges.
 */
#include "units/roads/road_map.h"

#include <cmath>

#include "core/base/debug_log.h"

namespace AI {

namespace {

float Distance(float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    return std::sqrt(dx * dx + dy * dy);
}

float Distance2(float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    return dx * dx + dy * dy;
}

// A vector shorter than 0.00001 is left as it is, which avoids a division by zero where two points
// coincide.
void NormaliseSlowly(VECTOR3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length >= 0.00001f) {
        v.x /= length;
        v.y /= length;
        v.z /= length;
    }
}

// How far a unit travels before it is where it began: once round a loop, out
// and back along an open line.
float TravelPeriod(const ROAD& road) {
    // An open line turns at its last real point, so the closing segment is left out: points at
    // lengths 0, 60 and 100 give a period of 200.
    const int n = road.pointCount;
    return road.closed != 0 ? road.totalLength : 2.0f * road.points[n - 1].length;
}

ROADMAP*& Current() {
    static ROADMAP* map = nullptr;
    return map;
}

}  // namespace

ROADMAP::ROADMAP(CREATOR& creator) {
    while (ROAD::CREATOR* source = creator.NextRoad()) ReadLine(*source);
    // Links and bridges store indices into lines_, so all lines must be read before this. A
    // refused line takes no index.
    LinkStations(creator);
    FindBridges();
    lines_.shrink_to_fit();
    links_.shrink_to_fit();
    bridges_.shrink_to_fit();
}

bool ROADMAP::ReadLine(ROAD::CREATOR& source) {
    const ROADDATA& data = source.Data();
    // A line of one point would turn round on itself forever, one of none
    // has no point to stand on.
    if (data.pointCount < 2) {
        DebugLogPrintf(GetDebugLog(), "Road \"%s\" refused: %d points, at least 2 needed\n",
                       data.name.c_str(), static_cast<int>(data.pointCount));
        return false;
    }
    ROAD road;
    static_cast<ROADDATA&>(road) = data;
    const int n = data.pointCount;
    road.points.resize(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i < n; ++i) {
        ROADPOINT& point = road.points[i];
        source.ReadPoint(point);
        // Lengths are measured flat along the middle between the two lanes, without the height, so
        // both directions of travel share one figure per segment.
        point.length = i == 0 ? 0.0f
                              : road.points[i - 1].length + Distance(road.points[i - 1].CentreX(),
                                                                     road.points[i - 1].CentreY(),
                                                                     point.CentreX(), point.CentreY());
    }
    // The copy of point 0 lets a loop's last segment be treated like the others, without wrapping
    // the index. Open lines get it as well.
    ROADPOINT& closing = road.points[n];
    closing = road.points[0];
    closing.length =
        road.points[n - 1].length + Distance(road.points[n - 1].CentreX(), road.points[n - 1].CentreY(),
                                             closing.CentreX(), closing.CentreY());
    road.totalLength = closing.length;
    lines_.push_back(std::move(road));
    return true;
}

void ROADMAP::LinkStations(CREATOR& creator) {
    // The stations are gathered once, as every line is compared with all of them. The links keep
    // these bare pointers, so the stations must live as long as the map does.
    std::vector<STATION*> stations;
    while (STATION* station = creator.NextStation()) stations.push_back(station);
    for (std::size_t line = 0; line < lines_.size(); ++line) {
        const ROAD& road = lines_[line];
        for (STATION* station : stations) {
            float cx = 0, cy = 0, r = 0;
            station->GetPlace(cx, cy, r);
            int nearest = 0;
            // Distances are taken to the forward lane. With the strict comparison below, the
            // lowest of equally near points wins, and a station gets at most one link per line.
            float best = Distance2(road.points[0].forwardX, road.points[0].forwardY, cx, cy);
            for (int i = 1; i < road.pointCount; ++i) {
                const float d2 = Distance2(road.points[i].forwardX, road.points[i].forwardY, cx, cy);
                if (d2 < best) {
                    best = d2;
                    nearest = i;
                }
            }
            // The radius is subtracted as a square, not as a length: with r = 1500 the limit on
            // the squared distance is 4000000 + 2250000 = 6250000, so the point may be 2500 away,
            // not 3500.
            if (best - r * r <= kStationReach2)
                links_.push_back({static_cast<std::int32_t>(line), nearest, station});
        }
    }
}

void ROADMAP::FindBridges() {
    for (std::size_t line = 0; line < lines_.size(); ++line) {
        const ROAD& road = lines_[line];
        if (road.kind == 0)
            continue;
        for (int i = 0; i < road.pointCount; ++i) {
            if ((road.points[i].flags & 1) == 0)
                continue;
            const ROADPOINT& a = road.points[i];
            const ROADPOINT& b = road.points[i + 1];
            BRIDGE bridge{};
            bridge.line = static_cast<std::int32_t>(line);
            bridge.point = i;
            bridge.reserved0 = -1;
            bridge.reserved1 = 0;
            bridge.centreX = (a.CentreX() + b.CentreX()) * 0.5f;
            bridge.centreY = (a.CentreY() + b.CentreY()) * 0.5f;
            bridge.dirX = b.CentreX() - a.CentreX();
            bridge.dirY = b.CentreY() - a.CentreY();
            float length = std::sqrt(bridge.dirX * bridge.dirX + bridge.dirY * bridge.dirY);
            // Two points with the same centre have no direction to normalise; such a bridge gets a
            // half length of 0.
            if (length > 0.00001f) {
                bridge.dirX /= length;
                bridge.dirY /= length;
            } else {
                length = 0.0f;
            }
            bridge.halfWidth = 20.0f;
            bridge.halfLength = length * 0.5f;
            // A corner of the deck lies at halfLength squared + 20 squared from the centre. 401
            // instead of 400 leaves a small margin, so the quick circle test in TestBridge does
            // not cut corners off.
            bridge.rejectRadius2 = bridge.halfLength * bridge.halfLength + 401.0f;
            // The deck counts as level, at the height of the bridge's second point.
            bridge.deckHeight = b.height;
            bridges_.push_back(bridge);
            ++i;  // the bridge's second point starts none
        }
    }
}

// Works in two walks: back while the offset lies behind the point, then on while it exceeds the
// segment. Turning at the end of an open line flips the direction and repeats both walks. An
// unknown line gives the origin with default directions and leaves pos alone; a point out of range
// is clamped to the nearest valid one.
VECTOR3 ROADMAP::Locate(ROADPOS& pos, VECTOR3& dir, VECTOR3& up) const {
    dir = {1.0f, 0.0f, 0.0f};
    up = {0.0f, 0.0f, 1.0f};
    if (pos.line < 0 || pos.line >= static_cast<int>(lines_.size()))
        return {0.0f, 0.0f, 0.0f};
    const ROAD& road = lines_[pos.line];
    const int n = road.pointCount;
    const bool closed = road.closed != 0;
    if (pos.point < 0 || pos.point >= n)
        pos.point = pos.point < 0 ? 0 : n - 1;
    pos.backward = pos.backward != 0 ? 1 : 0;
    // A line of no length (or an offset that is no number) has nowhere to
    // go: the walks below would never end.
    const float period = TravelPeriod(road);
    if (!(period > 0.0f) || !std::isfinite(pos.offset))
        pos.offset = 0.0f;
    else if (std::fabs(pos.offset) > period)
        pos.offset = std::fmod(pos.offset, period);

    bool settled = period > 0.0f ? false : true;
    while (!settled) {
        // Back over the point behind.
        if (pos.backward == 0) {
            // Forward at point 3 with offset -2 and a segment 2 of length 10 becomes point 2 with
            // offset 8. Before the start of an open line the offset stays negative and is read as
            // backward travel from point 0.
            while (pos.offset < 0.0f) {
                if (pos.point == 0 && !closed) {
                    pos.backward = 1;
                    break;
                }
                pos.point = pos.point == 0 ? n - 1 : pos.point - 1;
                pos.offset += road.SegmentLength(pos.point);
            }
        } else {
            // A backward offset rises towards 0 as the unit nears its point, so 0 or more means it
            // was passed. With offset 2 at point 3 and a segment 2 of length 10 it becomes point
            // 2, offset -8.
            while (pos.offset >= 0.0f) {
                if (pos.point == 0 && !closed) {
                    pos.backward = 0;
                    break;
                }
                pos.point = pos.point == 0 ? n - 1 : pos.point - 1;
                pos.offset -= road.SegmentLength(pos.point);
            }
        }
        // On over the points ahead.
        settled = true;
        for (;;) {
            int next = pos.point + 1;
            if (next == n) {
                if (!closed) {
                    // The last point of an open line starts no segment. The flipped direction
                    // makes the next backward or forward walk step to the point before it:
                    // forward, 3 past the end of a last segment of 10, becomes backward with
                    // offset -7.
                    pos.backward ^= 1;
                    settled = false;
                    break;
                }
                next = 0;
            }
            const float segment = road.SegmentLength(pos.point);
            if (pos.backward == 0 && pos.offset > segment) {
                pos.offset -= segment;
                pos.point = next;
            } else if (pos.backward != 0 && -pos.offset > segment) {
                pos.offset += segment;
                pos.point = next;
            } else {
                break;
            }
        }
    }

    const ROADPOINT& a = road.points[pos.point];
    const ROADPOINT& b = road.points[pos.point + 1];
    VECTOR3 from, to;
    if (pos.backward == 0) {
        from = {a.forwardX, a.forwardY, a.height};
        to = {b.forwardX, b.forwardY, b.height};
        dir = {to.x - from.x, to.y - from.y, to.z - from.z};
    } else {
        from = {a.backwardX, a.backwardY, a.height};
        to = {b.backwardX, b.backwardY, b.height};
        // Travel runs from b to a here. Since the offset is negative, adding dir times offset
        // below moves from a towards b, as it should for the backward lane.
        dir = {from.x - to.x, from.y - to.y, from.z - to.z};
    }
    NormaliseSlowly(dir);
    // With dir a unit vector, h is the length of its flat part, and up is dir tilted a quarter
    // turn in the same vertical plane: dir (0.8, 0, 0.6) gives up (-0.6, 0, 0.8). A vertical dir
    // keeps the default up.
    const float h = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (h > 0.0f)
        up = {-dir.x * dir.z / h, -dir.y * dir.z / h, h};
    return {from.x + dir.x * pos.offset, from.y + dir.y * pos.offset, from.z + dir.z * pos.offset};
}

// How far along the line a position lies. A backward offset is negative and
// reaches from the point towards the next one.
static float AlongLine(const ROAD& road, const ROADPOS& pos) {
    // A point at length 100 with a backward offset of -20 lies at 120.
    const float at = road.points[pos.point].length;
    return pos.backward == 0 ? at + pos.offset : at - pos.offset;
}

// Measures the way in the direction of travel, not the shortest one. A point just behind the unit
// is therefore far away: forward at 90 on a loop of 100, the point at 20 is 20 - 90 + 100 = 30
// ahead.
float ROADMAP::DistanceToPoint(const ROADPOS& pos, int p) const {
    if (lines_.empty())
        return 0.0f;
    if (p < 0 || pos.point < 0 || pos.line < 0 || pos.line >= static_cast<int>(lines_.size()))
        return lines_[0].totalLength;
    const ROAD& road = lines_[pos.line];
    if (p > road.pointCount || pos.point > road.pointCount)
        return lines_[0].totalLength;
    const float lp = road.points[p].length;
    const float total = road.totalLength;
    const float c = lp - AlongLine(road, pos);
    if (pos.backward == 0) {
        if (c >= 0.0f)
            return c;
        return road.closed != 0 ? c + total : c + 2.0f * (total - lp);  // out to the far end and back
    }
    // Backward travel reaches lower lengths first, so the sign is turned round. On an open line,
    // from 30 to a point at 50, the way is -20 + 100 = 80: 30 back to the start and 50 out.
    if (-c >= 0.0f)
        return -c;
    return road.closed != 0 ? -c + total : -c + 2.0f * lp;  // back to the start and out again
}

// Both positions must lie on the same line, as b's line number is not looked at. On a loop b's
// direction plays no part in the result.
float ROADMAP::DistanceBetween(const ROADPOS& a, const ROADPOS& b) const {
    if (a.line < 0 || a.line >= static_cast<int>(lines_.size()))
        return 0.0f;
    const ROAD& road = lines_[a.line];
    const auto valid = [&](int point) { return point >= 0 && point <= road.pointCount; };
    if (!valid(a.point) || !valid(b.point))
        return road.totalLength;
    const float total = road.totalLength;
    const float sb = AlongLine(road, b);
    float c = sb - AlongLine(road, a);
    if (a.backward != 0)
        c = -c;
    if (road.closed != 0)
        return c < 0.0f ? c + total : c;
    // Opposite directions on an open line mean a turn in between. With a backward at 30 and b
    // forward at 50, c is -20 and the result 80, by way of the start.
    if ((a.backward != 0) != (b.backward != 0))
        return b.backward != 0 ? c + 2.0f * (total - sb) : c + 2.0f * sb;
    return c < 0.0f ? c + 2.0f * total : c;
}

// Compares the links of the position's line by travel distance, so a station just passed ranks
// behind those ahead. The first of equally distant links wins.
int ROADMAP::FindNextStation(const ROADPOS& pos, STATION*& station, int camp) const {
    const RLINK* chosen = nullptr;
    float best = 0.0f;
    for (const RLINK& link : links_) {
        if (link.line != pos.line || link.station == station)
            continue;
        if (camp != -1 && link.station->GetCamp() != camp)
            continue;
        const float distance = DistanceToPoint(pos, link.point);
        if (chosen == nullptr || distance < best) {
            chosen = &link;
            best = distance;
        }
    }
    if (chosen == nullptr)
        return -1;
    station = chosen->station;
    return chosen->point;
}

ROADPOS ROADMAP::FindNearestRailPoint(float x, float y) const {
    ROADPOS result;
    float best = 0.0f;
    for (std::size_t line = 0; line < lines_.size(); ++line) {
        const ROAD& road = lines_[line];
        if (road.kind != 0)
            continue;
        for (int i = 0; i < road.pointCount; ++i) {
            const float d2 = Distance2(road.points[i].forwardX, road.points[i].forwardY, x, y);
            // The line of -1 marks that nothing has been found yet, so the first railway point is
            // taken whatever its distance.
            if (result.line < 0 || d2 < best) {
                best = d2;
                result.line = static_cast<std::int32_t>(line);
                result.point = i;
            }
        }
    }
    return result;
}

// Compares one further bridge per call with the one held in the cursor, which spreads the search
// over calls. For a point that stays put, the nearest is held after one round through all bridges;
// until then a bridge under the point can be missed. Each caller needs its own cursor, and height
// is left untouched on false.
bool ROADMAP::TestBridge(BRIDGE_CURSOR& cursor, float x, float y, float& height) const {
    const auto count = static_cast<std::uint32_t>(bridges_.size());
    if (cursor.next >= count)
        cursor.next = 0;
    // Catches an empty list as well as a cursor kept from a map with more bridges, before either
    // index is used.
    if (cursor.nearest >= count) {
        cursor.nearest = 0;
        return false;
    }
    const BRIDGE& candidate = bridges_[cursor.next];
    const BRIDGE& held = bridges_[cursor.nearest];
    if (Distance2(candidate.centreX, candidate.centreY, x, y) < Distance2(held.centreX, held.centreY, x, y))
        cursor.nearest = cursor.next;
    ++cursor.next;

    const BRIDGE& b = bridges_[cursor.nearest];
    const float dx = b.centreX - x;
    const float dy = b.centreY - y;
    if (dx * dx + dy * dy > b.rejectRadius2)
        return false;
    // The dot product is the distance along the bridge from its centre, the cross product below
    // the distance sideways from its axis.
    if (std::fabs(dx * b.dirX + dy * b.dirY) > b.halfLength)
        return false;
    if (std::fabs(dy * b.dirX - dx * b.dirY) > b.halfWidth)
        return false;
    height = b.deckHeight;
    return true;
}

int ROADMAP::FindNearestBridge(float x, float y) const {
    int nearest = -1;
    float best = 0.0f;
    for (std::size_t i = 0; i < bridges_.size(); ++i) {
        const float d2 = Distance2(bridges_[i].centreX, bridges_[i].centreY, x, y);
        if (nearest < 0 || d2 < best) {
            best = d2;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

ROADMAP* CurrentRoadMap() {
    return Current();
}

void SetCurrentRoadMap(ROADMAP* map) {
    // The new reference is taken before the old one is released; otherwise installing the map that
    // is already current could destroy it in between.
    if (map != nullptr)
        map->AddRef();
    ROADMAP* previous = Current();
    Current() = map;
    ReleaseReferenceable(previous);
}

}  // namespace AI
