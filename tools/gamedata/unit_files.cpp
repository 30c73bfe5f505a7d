#include "gamedata/unit_files.h"

#include <cmath>
#include <cstring>

namespace GAMEDATA {

namespace {

void AppendLE32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void AppendFloat(std::string& out, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    AppendLE32(out, bits);
}

}  // namespace

std::string WriteRoadFile(const ROAD_FILE& road) {
    std::string out;
    out.push_back(static_cast<char>(road.reservedA));
    out.push_back(static_cast<char>(road.kind));
    out.push_back(static_cast<char>(road.closed));
    out.push_back(static_cast<char>(road.reservedB));
    AppendLE32(out, static_cast<std::uint32_t>(road.points.size()));
    for (const ROAD_FILE_POINT& point : road.points) {
        out.append(point.label.c_str(), std::strlen(point.label.c_str()));
        out.push_back('\0');
        AppendFloat(out, point.forwardX);
        AppendFloat(out, point.forwardY);
        AppendFloat(out, point.backwardX);
        AppendFloat(out, point.backwardY);
        AppendFloat(out, point.height);
        AppendLE32(out, point.flags);
    }
    return out;
}

ROAD_FILE_POINT RoadPointAt(float x, float y, float dx, float dy, float halfWidth, float height,
                            std::uint32_t flags) {
    const float length = std::sqrt(dx * dx + dy * dy);
    const float rx = length > 0 ? dy / length : 0.0f;  // right of the travel
    const float ry = length > 0 ? -dx / length : 0.0f;
    ROAD_FILE_POINT point;
    point.forwardX = x + rx * halfWidth;
    point.forwardY = y + ry * halfWidth;
    point.backwardX = x - rx * halfWidth;
    point.backwardY = y - ry * halfWidth;
    point.height = height;
    point.flags = flags;
    return point;
}

}  // namespace GAMEDATA
