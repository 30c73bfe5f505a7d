/*
 * Reads the road files of a terrain and builds the current road map from them and the terrain's
 * scenes. OnTerrainNumber drives it: it wraps each scene as a station, hands the stations and the
 * folder to a VEXROADMAPCREATOR, and lets the ROADMAP draw on that creator. NextRoad opens the
 * files one by one in a single reused VEXROADCREATOR, whose Open checks the whole file before
 * ReadPoint takes points from it. File bytes are read in place and not copied, so they must stay
 * loaded meanwhile.
 */
#include "units/roads/road_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/base/byte_order.h"
#include "core/base/debug_log.h"
#include "files/read_file_system.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_tables.h"

namespace AI {

namespace {

// Files hold little-endian floats at any offset. Going through an integer and memcpy avoids both
// unaligned access and reading one type as another.
float LoadRoadFloat(const std::uint8_t* p) {
    const std::uint32_t bits = CORE::LoadLE32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Shows a terrain scene to the road map as a station. It keeps only a reference, so the scene must
// outlive it, and each question is answered from the scene's present state.
class SCENE_STATION : public ROADMAP::STATION {
public:
    explicit SCENE_STATION(TERRAIN_WORLD::TRN_SCENE& scene) : scene_(scene) {}
    void GetPlace(float& x, float& y, float& radius) const override {
        const VECTOR3& centre = scene_.Centre();
        x = centre.x;
        y = centre.y;
        radius = scene_.Radius();
    }
    int GetCamp() const override { return scene_.camp; }
    // The visitor's second array is its free capacity, not its whole one.
    void Exchange(const std::int32_t cargo[3], const std::int32_t freeCapacity[3],
                  std::int32_t supply[3]) override {
        SceneSupply(scene_, cargo, freeCapacity, supply);
    }

private:
    TERRAIN_WORLD::TRN_SCENE& scene_;
};

}  // namespace

void SceneSupply(TERRAIN_WORLD::TRN_SCENE& scene, const std::int32_t cargo[3],
                 const std::int32_t freeCapacity[3], std::int32_t supply[3]) {
    // Supply is cleared first, so goods that the exchange does not fill in count as 0 and not as
    // whatever the caller's array held.
    supply[0] = supply[1] = supply[2] = 0;
    scene.ExchangeGoods(cargo, freeCapacity, supply);
}

// Checks the header and walks the whole file before accepting it. The bytes are not owned and must
// remain valid until the last ReadPoint.
bool VEXROADCREATOR::Open(const std::string& name, const std::uint8_t* data, std::size_t size) {
    data_ = ROADDATA{};
    data_.name = name;
    // The old file is dropped before any check, so after a refusal ReadPoint finds no bytes and
    // gives default points.
    bytes_ = nullptr;
    size_ = 0;
    cursor_ = 0;
    if (data == nullptr || size < kHeaderBytes) {
        DebugLogPrintf(GetDebugLog(), "Road file \"%s\" refused: %zu bytes, shorter than its header\n",
                       name.c_str(), data == nullptr ? std::size_t{0} : size);
        return false;
    }
    data_.reservedA = static_cast<std::int8_t>(data[0]);
    data_.kind = static_cast<std::int8_t>(data[1]);
    data_.closed = data[2];
    data_.reservedB = static_cast<std::int8_t>(data[3]);
    data_.pointCount = CORE::LoadLEInt32(data + 4);
    if (data_.pointCount < 2) {
        DebugLogPrintf(GetDebugLog(), "Road file \"%s\" refused: %d points, at least 2 needed\n",
                       name.c_str(), static_cast<int>(data_.pointCount));
        return false;
    }
    // Every point must be there before any is read: a label ends at its zero
    // byte and the fields follow.
    std::size_t at = kHeaderBytes;
    for (std::int32_t i = 0; i < data_.pointCount; ++i) {
        // After a point that ends exactly at the end of the file, at equals size; the test then
        // skips the search and the missing next point is refused. This also stops a huge
        // pointCount at the first absent point.
        const void* end = at < size ? std::memchr(data + at, 0, size - at) : nullptr;
        // The zero byte lies inside the data, so the offset after it is at most size and the
        // unsigned subtraction cannot wrap.
        if (end == nullptr || size - (static_cast<const std::uint8_t*>(end) - data + 1) < kPointFieldBytes) {
            DebugLogPrintf(GetDebugLog(), "Road file \"%s\" refused: %zu bytes end inside point %d of %d\n",
                           name.c_str(), size, static_cast<int>(i), static_cast<int>(data_.pointCount));
            return false;
        }
        at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - data) + 1 + kPointFieldBytes;
    }
    bytes_ = data;
    size_ = size;
    cursor_ = kHeaderBytes;
    return true;
}

// Gives the next point in file order and passes over its label without keeping it. When too few
// bytes are left, the point keeps its default values.
void VEXROADCREATOR::ReadPoint(ROADPOINT& point) {
    point = ROADPOINT{};
    while (cursor_ < size_ && bytes_[cursor_] != 0) ++cursor_;
    ++cursor_;  // the label's zero byte
    if (bytes_ == nullptr || cursor_ > size_ || size_ - cursor_ < kPointFieldBytes) {
        // Parking the cursor at the end makes later calls fail the same way: the step past the
        // zero byte goes to size_ + 1, the check catches it, and the cursor is set back.
        cursor_ = size_;
        return;
    }
    const std::uint8_t* p = bytes_ + cursor_;
    point.forwardX = LoadRoadFloat(p);
    point.forwardY = LoadRoadFloat(p + 4);
    point.backwardX = LoadRoadFloat(p + 8);
    point.backwardY = LoadRoadFloat(p + 12);
    point.height = LoadRoadFloat(p + 16);
    point.flags = p[20];
    cursor_ += kPointFieldBytes;
}

// The search and the file it stands on. The type is complete only from here on, which is why the
// destructor is defined below it: unique_ptr needs the full type to delete it.
struct VEXROADMAPCREATOR::FILES {
    GAME::RFILE_FIND find;
    const GAME::RFILE_SYSTEM::FILE_ENTRY* current = nullptr;
};

VEXROADMAPCREATOR::VEXROADMAPCREATOR(const char* folder, std::vector<ROADMAP::STATION*> stations)
    : files_(std::make_unique<FILES>()), stations_(std::move(stations)) {
    files_->current = files_->find.Begin(folder, "*.rdd");
}

VEXROADMAPCREATOR::~VEXROADMAPCREATOR() = default;

// Null marks the end of the list and also rewinds it. With two stations the calls give first,
// second, null, then first again.
ROADMAP::STATION* VEXROADMAPCREATOR::NextStation() {
    if (nextStation_ >= stations_.size()) {
        nextStation_ = 0;
        return nullptr;
    }
    return stations_[nextStation_++];
}

// Every call returns the same road_ object, so a returned creator must be used up before the next
// call opens another file in it.
ROAD::CREATOR* VEXROADMAPCREATOR::NextRoad() {
    // A refused file is passed over: the lines after it still load.
    while (files_->current != nullptr) {
        const GAME::RFILE_SYSTEM::FILE_ENTRY* file = files_->current;
        // The search moves on before the file is opened, so a refused file cannot be tried again
        // and stall the loop.
        files_->current = files_->find.Next();
        // A negative size would become a huge unsigned one, so it is taken as 0, which Open
        // refuses as too short.
        const auto size = file->size < 0 ? std::size_t{0} : static_cast<std::size_t>(file->size);
        if (road_.Open(file->path.c_str(), file->data, size))
            return &road_;
    }
    return nullptr;
}

std::vector<std::unique_ptr<ROADMAP::STATION>> MakeSceneStations() {
    std::vector<std::unique_ptr<ROADMAP::STATION>> stations;
    // Empty places in the scene table get no station, so a station's index can differ from its
    // scene's.
    for (const auto& scene : TERRAIN_WORLD::WorldTables().scenes)
        if (scene != nullptr)
            stations.push_back(std::make_unique<SCENE_STATION>(*scene));
    return stations;
}

std::string RoadFolderOf(int terrain) {
    char folder[32];
    // The number is padded to two digits: 7 gives Trn07\ROADS and 12 gives Trn12\ROADS.
    std::snprintf(folder, sizeof folder, "Trn%02i\\ROADS", terrain);
    return folder;
}

void OnTerrainNumber(int terrain) {
    // A negative number means no terrain, and the current map is taken away.
    if (terrain < 0) {
        SetCurrentRoadMap(nullptr);
        return;
    }
    auto stations = MakeSceneStations();
    std::vector<ROADMAP::STATION*> views;
    // The creator gets plain pointers while the vector here still owns the stations.
    for (const auto& station : stations) views.push_back(station.get());
    VEXROADMAPCREATOR creator(RoadFolderOf(terrain).c_str(), std::move(views));
    auto* map = new ROADMAP(creator);
    // The map must take over the stations before this function returns, or they would be destroyed
    // with the local vector. Moving the vector leaves the stations at their addresses, so the
    // pointers handed out through the creator stay valid.
    map->KeepStations(std::move(stations));
    SetCurrentRoadMap(map);
}

}  // namespace AI
