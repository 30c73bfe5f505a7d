/*
 * Makes crater objects on demand for CRATER_REPORTS and holds them until they are filed. Create
 * and Flush call into the reports, passing this object as the world to ask for bounds, sectors,
 * ground and new craters. A PENDING_CRATER carries only values, so Register has to find the
 * matching held crater again before it can hand it to the registry. The x and z of this interface
 * are the world's x and y; height is the third axis.
 */
#include "mission/weapons/local_craters.h"

#include <limits>

#include "base/events/game_clock.h"
#include "world/craters/crater3d.h"
#include "world/craters/crater_registry.h"
#include "world/terrain_world/world_tables.h"
#include "world/world_queries.h"

namespace MISSION_LOOP {

namespace {

// Bomb size classes 1 to 4 are the crater kinds 0 to 3.
int KindOfClass(int sizeClass) {
    return sizeClass < 1 ? 0 : (sizeClass > 4 ? 3 : sizeClass - 1);
}

}  // namespace

LOCAL_CRATERS::LOCAL_CRATERS() = default;
LOCAL_CRATERS::~LOCAL_CRATERS() = default;

bool LOCAL_CRATERS::Create(CRATER_REPORTS& reports, const VECTOR3& point, int sizeClass, bool replica,
                           std::uint32_t frameTime) {
    // Set before the call because MakeOriented takes the replica mark from this field and not from
    // a parameter.
    replica_ = replica;
    return reports.CreateCrater(*this, point.x, point.y, KindOfClass(sizeClass),
                                static_cast<std::uint16_t>(sizeClass), frameTime);
}

void LOCAL_CRATERS::Flush(CRATER_REPORTS& reports, std::uint32_t frameTime) {
    // A report time of 0 counts as nothing scheduled; otherwise the flush comes in the first frame
    // at or after that time.
    if (reports.ReportTime() != 0 && frameTime >= reports.ReportTime())
        reports.Flush(*this, {}, 0);
}

// The world spans half its size each way from the origin; without a world
// no point lies inside.
void LOCAL_CRATERS::Bounds(float& minX, float& minZ, float& maxX, float& maxZ) {
    const int exponent = TERRAIN_WORLD::WorldTables().sizeExponent;
    if (exponent <= 0 || exponent > 30) {
        // The minimum lies above the maximum, so a range test fails for every point.
        minX = minZ = std::numeric_limits<float>::max();
        maxX = maxZ = -std::numeric_limits<float>::max();
        return;
    }
    // An exponent of 16 gives a size of 65536 and bounds from -32768 to 32768.
    const float half = static_cast<float>(1LL << exponent) / 2.0f;
    minX = minZ = -half;
    maxX = maxZ = half;
}

int LOCAL_CRATERS::Sector(float x, float z) {
    return CurrentCraterRegistry() != nullptr ? GetCraterSector(x, z) : -1;
}

PENDING_CRATER LOCAL_CRATERS::Make(int sector, float x, float z, int kind, std::uint16_t key) {
    return MakeOriented(sector, MATRIX4::Identity, x, z, kind, key);
}

PENDING_CRATER LOCAL_CRATERS::MakeOriented(int sector, const MATRIX4& orientation, float x, float z, int kind,
                                           std::uint16_t key) {
    MATRIX4 matrix = orientation;
    matrix.m[3][0] = x;
    matrix.m[3][1] = z;
    // The height is always taken from the ground at the point, whatever the given orientation
    // holds in its last row.
    matrix.m[3][2] = GetGroundHeight(VECTOR3{x, z, 0.0f});
    const std::uint32_t word = PackCraterPosition(x, z, kind);
    auto crater = std::make_unique<CRATER3D>(sector, word, CRATER3D::kNoBatch, matrix, replica_, true);
    crater->FilmBirth();
    PENDING_CRATER pending;
    pending.key = key;
    // The packed word doubles as the crater's number, which Register casts back to find it.
    pending.number = static_cast<std::int32_t>(word);
    pending.x = x;
    pending.z = z;
    pending.radius = crater->Size();
    pending.fromNetwork = replica_;
    held_.push_back(std::move(crater));
    return pending;
}

VECTOR3 LOCAL_CRATERS::GroundNormal(float x, float z) {
    // Preset to straight up, so the crater lies level if the query writes no normal.
    VECTOR3 normal{0.0f, 0.0f, 1.0f};
    GetGroundHeightAndNormal(VECTOR3{x, z, 0.0f}, normal);
    return normal;
}

void LOCAL_CRATERS::Register(const PENDING_CRATER& crater) {
    CRATER_REGISTRY* registry = CurrentCraterRegistry();
    for (auto it = held_.begin(); it != held_.end(); ++it) {
        CRATER3D& held = **it;
        // Compares the exact coordinates as well as the packed word, so that a crater nearby with
        // an equal word is not taken for this one.
        if (held.Word() != static_cast<std::uint32_t>(crater.number) || held.x != crater.x ||
            held.y != crater.z)
            continue;
        // Ownership moves out before the erase, which would destroy the crater. Without a registry
        // it is freed on return.
        std::unique_ptr<CRATER3D> filed = std::move(*it);
        held_.erase(it);
        if (registry != nullptr)
            registry->AddCrater(std::move(filed), GAME::GAME_TIME::GetFrameTime());
        // The erase has invalidated the iterator, so the loop must stop; a second equal crater
        // waits for its own call.
        return;
    }
}

}  // namespace MISSION_LOOP
