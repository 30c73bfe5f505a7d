/*
 * Turns a terrain stream into squares, height grids and placed objects. A factory chooses the
 * record reader by class name and hands it to Load, which runs ReadTerrainFile on the main file
 * and then on the shadow file, whose path is built from the folder found by the first run. Each
 * run pulls its fields through one TERRAIN_INPUT strictly in file order, so a read added, dropped
 * or moved shifts whatever follows it. Counts taken from the file pass CheckFits before they size
 * an array or drive a loop. The two files must agree in box and grid sizes, because one set of
 * indices serves both.
 */
#include "terrain/terrain_file.h"

#include <cmath>
#include <cstring>

#include "core/base/byte_order.h"
#include "core/base/fatal_error.h"
#include "core/runtime/wakeup.h"
#include "vfs/exceptions.h"
#include "vfs/path_syntax.h"
#include "vfs/streams/stream_records.h"
#include "vfs/vfs.h"

namespace {

// A square lists at most one mesh file for each level of detail.
constexpr int kMaxMeshFiles = 6;

}  // namespace

// ---- the input ----

TERRAIN_INPUT::TERRAIN_INPUT(VFS::ISTREAM& stream) : stream_(stream) {
    try {
        stream.GetPoolStrings(pool_);
    } catch (const VFS::UnsupportedOperationException&) {
        pool_.Clear();  // no pool: only the index -1 is valid
    }
}

int TERRAIN_INPUT::U16() {
    unsigned char bytes[2];
    Bytes(bytes, 2);
    return static_cast<int>(CORE::LoadLE16(bytes));
}

std::uint32_t TERRAIN_INPUT::U32() {
    unsigned char bytes[4];
    Bytes(bytes, 4);
    return CORE::LoadLE32(bytes);
}

int TERRAIN_INPUT::Int32() {
    unsigned char bytes[4];
    Bytes(bytes, 4);
    return CORE::LoadLEInt32(bytes);
}

// Copies the bit pattern with memcpy, since reading the integer through a float pointer would
// break the aliasing rules.
float TERRAIN_INPUT::Float() {
    const std::uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

CORE::STRING TERRAIN_INPUT::PoolString(int index) const {
    if (index == -1)
        return {};
    if (index < 0 || index >= pool_.Count()) {
        VFS::RaiseIOError("%s: string index %d outside the string pool of %d strings",
                          stream_.GetFullName().c_str(), index, pool_.Count());
    }
    return pool_[index];
}

void TERRAIN_INPUT::CheckFits(std::uint64_t count, int size, const char* what) {
    const long long left = static_cast<long long>(stream_.GetSize()) - stream_.Tell();
    // The first test bounds count by the bytes left, which keeps the product in the second from
    // overflowing on a huge count. With 3000 bytes left, 1000 tags of 4 bytes pass the first test
    // and fail the second, as 4000 is more than 3000. A count of 0 fits even at the end of the
    // file.
    if (count > static_cast<std::uint64_t>(left) || static_cast<long long>(count) * size > left) {
        VFS::RaiseIOError("%s: %llu %s of at least %d bytes do not fit in the %lld bytes left",
                          stream_.GetFullName().c_str(), static_cast<unsigned long long>(count), what, size,
                          left);
    }
}

void TERRAIN_INPUT::Fail(const char* what) const {
    VFS::RaiseIOError("%s: %s", stream_.GetFullName().c_str(), what);
}

// ---- the placed-object records ----

namespace {

// Holds the raw indices until the whole record is read, because the versions order their fields
// differently; Finish turns them into strings.
struct RECORD_HEAD {
    MATRIX4 matrix;
    int modelIndex = -1;
    int controllerIndex = -1;
};

// The 64-byte matrix and the int32 after it, then the model index.
void ReadMatrixAndModel(TERRAIN_INPUT& input, RECORD_HEAD& head) {
    // Sixteen floats row by row make 64 bytes, and the two integers after them bring the common
    // head to 72. Version 7 adds 4 + 4 for 80, version 8 adds 4 + 2 for 78 and version 9 adds 4 +
    // 4 + 2 for 82, the figures MinimumSize returns.
    for (auto& row : head.matrix.m) {
        for (float& element : row) element = input.Float();
    }
    // The read has to stay although its value is dropped: it moves the stream on to the model
    // index.
    input.Int32();  // not used
    head.modelIndex = input.Int32();
}

void ReadTags(TERRAIN_INPUT& input, CORE::ARRAY<CORE::STRING>& tags) {
    const int count = input.U16();
    // A 16-bit count can ask for 65535 tags, so it is checked before the array grows.
    input.CheckFits(static_cast<std::uint64_t>(count), 4, "tags");
    for (int i = 0; i < count; ++i) tags.Add(input.ReadPoolString());
}

void Finish(OTERRAIN::TW_OBJECT& out, TERRAIN_INPUT& input, const RECORD_HEAD& head, const VECTOR3& origin,
            CORE::ARRAY<CORE::STRING> tags, int flags) {
    out.matrix = head.matrix;
    // Row 3 holds the translation. For a square centred on (150, 50), a stored (10, -5, 2) becomes
    // (160, 45, 2). Both callers' origins have z 0, so stored heights are not relative to the
    // square's base height.
    out.matrix.m[3][0] += origin.x;
    out.matrix.m[3][1] += origin.y;
    out.matrix.m[3][2] += origin.z;
    out.controllerFile = input.PoolString(head.controllerIndex);
    out.modelPath = input.PoolString(head.modelIndex);
    out.tags = std::move(tags);
    out.flags = flags;
}

}  // namespace

void OTERRAIN::LOADTERWORLDOBJECT7::Read(TW_OBJECT& out, TERRAIN_INPUT& input, const VECTOR3& origin) const {
    RECORD_HEAD head;
    ReadMatrixAndModel(input, head);
    // Here the tag comes before the controller index; the later versions put the controller first.
    const int tag = input.Int32();
    head.controllerIndex = input.Int32();
    CORE::ARRAY<CORE::STRING> tags;
    // Without this test -1 would add an empty string as a tag instead of leaving the list empty.
    if (tag != -1)
        tags.Add(input.PoolString(tag));
    Finish(out, input, head, origin, std::move(tags), 0);
}

void OTERRAIN::LOADTERWORLDOBJECT8::Read(TW_OBJECT& out, TERRAIN_INPUT& input, const VECTOR3& origin) const {
    RECORD_HEAD head;
    ReadMatrixAndModel(input, head);
    head.controllerIndex = input.Int32();
    CORE::ARRAY<CORE::STRING> tags;
    ReadTags(input, tags);
    // Version 8 stores no flags; 0 leaves bit 0 clear, which makes the object camera-dependent.
    Finish(out, input, head, origin, std::move(tags), 0);
}

void OTERRAIN::LOADTERWORLDOBJECT9::Read(TW_OBJECT& out, TERRAIN_INPUT& input, const VECTOR3& origin) const {
    RECORD_HEAD head;
    ReadMatrixAndModel(input, head);
    head.controllerIndex = input.Int32();
    // The flags stand between the controller index and the tag count, so they must be read before
    // ReadTags.
    const int flags = input.Int32();
    CORE::ARRAY<CORE::STRING> tags;
    ReadTags(input, tags);
    Finish(out, input, head, origin, std::move(tags), flags);
}

// ---- one file ----

void ReadTerrainFile(VFS::ISTREAM& stream, const OTERRAIN::LOADTERWORLDOBJECT& reader,
                     const TERRAIN_FILE_TARGETS& t) {
    TERRAIN_INPUT input(stream);
    // Destroying the old squares also deletes the objects they own.
    t.squares.Clear();
    t.folder = VFS::STREAM::GetName(stream);
    // The 32-byte header in one read: box, height grid size, square counts.
    unsigned char header[32];
    input.Bytes(header, sizeof header);
    const auto at = [&header](int offset) {
        const std::uint32_t bits = CORE::LoadLE32(header + offset);
        float value;
        std::memcpy(&value, &bits, 4);
        return value;
    };
    t.min.x = at(0), t.min.y = at(4), t.min.z = at(8);
    t.max.x = at(12), t.max.y = at(16), t.max.z = at(20);
    t.heightsX = CORE::LoadLE16(header + 24);
    t.heightsY = CORE::LoadLE16(header + 26);
    t.width = CORE::LoadLE16(header + 28);
    t.height = CORE::LoadLE16(header + 30);
    // Both counts are checked against the bytes left before they are used.
    const std::uint64_t squares = static_cast<std::uint64_t>(t.width) * static_cast<std::uint64_t>(t.height);
    // A square needs at least 4 bytes of base height and a 6-byte record head, so 4 x 3 squares
    // need 120 bytes. The product is formed in 64 bits because two 16-bit counts can reach
    // 4294836225, more than a 32-bit int holds.
    input.CheckFits(squares, 4 + 6, "squares");
    const int squareCount = static_cast<int>(squares);
    CORE::ARRAY<float> baseHeights;
    baseHeights.Resize(squareCount);
    // The base heights form one block ahead of the height samples, while the square records follow
    // the samples, so they wait here until the squares are filled.
    for (float& base : baseHeights) base = input.Float();
    const std::uint64_t samples =
        static_cast<std::uint64_t>(t.heightsX) * static_cast<std::uint64_t>(t.heightsY);
    input.CheckFits(samples, 1, "height samples");
    const int sampleCount = static_cast<int>(samples);
    t.heights.Resize(sampleCount);
    if (sampleCount > 0)
        input.Bytes(t.heights.data(), sampleCount);
    // Checked again because the samples have used up bytes that the first check still counted as
    // free.
    input.CheckFits(static_cast<std::uint64_t>(squareCount), 6, "square records");
    t.squares.Resize(squareCount);
    // With a width or height of 0 the quotients go unused, as the loop body below does not run.
    const float sx = (t.max.x - t.min.x) / static_cast<float>(t.width);
    const float sy = (t.max.y - t.min.y) / static_cast<float>(t.height);
    for (int j = 0; j < t.height; ++j) {
        for (int i = 0; i < t.width; ++i) {
            OTERRAIN::SQUARE& square = t.squares[i + t.width * j];
            const int names = input.U16();
            const std::uint32_t objects = input.U32();
            if (names > kMaxMeshFiles)
                input.Fail("a square lists more than six mesh files");
            input.CheckFits(static_cast<std::uint64_t>(names), 4, "mesh names");
            for (int k = 0; k < names; ++k) square.meshes.Add(input.ReadPoolString());
            // With a box from x = 0 to 400 and W = 4, sx is 100 and the square i = 1 gets centre x
            // 150. The z stays 0 because this point is also the origin of the square's objects;
            // the base height goes into the square's matrix alone.
            const VECTOR3 centre{t.min.x + (static_cast<float>(i) + 0.5f) * sx,
                                 t.min.y + (static_cast<float>(j) + 0.5f) * sy, 0.0f};
            square.matrix.m[3][0] = centre.x;
            square.matrix.m[3][1] = centre.y;
            square.matrix.m[3][2] = baseHeights[i + t.width * j];
            input.CheckFits(objects, reader.MinimumSize(), "placed objects");
            for (std::uint32_t k = 0; k < objects; ++k) {
                // The pointer owns the object while its record is read, so an exception in Read
                // frees it; after release the square's list is the owner.
                auto object = std::make_unique<OTERRAIN::TW_OBJECT>();
                reader.Read(*object, input, centre);
                square.objects.PushBack(object.release());
            }
        }
    }
    const std::uint32_t loose = input.U32();
    input.CheckFits(loose, reader.MinimumSize(), "loose objects");
    t.looseObjects.Clear();
    for (std::uint32_t k = 0; k < loose; ++k) {
        t.looseObjects.Add(OTERRAIN::TW_OBJECT());
        // Loose objects belong to no square, so their stored translation is taken unchanged.
        reader.Read(t.looseObjects[t.looseObjects.Count() - 1], input, {0, 0, 0});
    }
}

// ---- the terrain and its shadow ----

void OTERRAIN::Load(VFS::ISTREAM& stream, const LOADTERWORLDOBJECT& reader) {
    // Must come first: it fills folder, from which the shadow path is made.
    ReadTerrainFile(stream, reader,
                    {folder, squares, heights, min, max, heightsX, heightsY, width, height, looseObjects});
    const CORE::STRING shadowPath = folder + "Shadow.O6" + VFS::GetSeparator() + "TerrainWorld";
    GCPTR<VFS::ISTREAM> shadow = VFS::OpenInputStream(shadowPath);
    VECTOR3 shadowMin, shadowMax;
    int shadowHeightsX = 0, shadowHeightsY = 0, shadowWidth = 0, shadowHeight = 0;
    // The shadow file has the same layout and so has loose objects too; they are read to this
    // local array and dropped with it.
    CORE::ARRAY<TW_OBJECT> shadowLoose;
    ReadTerrainFile(*shadow, reader,
                    {shadowFolder, shadowSquares, shadowHeights, shadowMin, shadowMax, shadowHeightsX,
                     shadowHeightsY, shadowWidth, shadowHeight, shadowLoose});
    // Box corners may differ by less than 0.1: 0 and 0.05 match, 0 and 0.2 do not. A NaN matches
    // nothing, since the comparison is then false.
    const auto close = [](float a, float b) { return std::fabs(a - b) < 0.1f; };
    if (!close(min.x, shadowMin.x) || !close(min.y, shadowMin.y) || !close(min.z, shadowMin.z) ||
        !close(max.x, shadowMax.x) || !close(max.y, shadowMax.y) || !close(max.z, shadowMax.z))
        CORE::FatalError("Main terrain box is not equal shadow terrain box !");
    // No tolerance here: GridSample uses the main grid's sizes to index the shadow samples.
    if (heightsX != shadowHeightsX || heightsY != shadowHeightsY)
        CORE::FatalError("Main terrain heights size is not equal shadow terrain heights size !");
    if (width != shadowWidth || height != shadowHeight)
        CORE::FatalError("Main terrain square size is not equal shadow terrain square size !");
}

// ---- the factories ----

namespace REGISTRY {

template <class READER>
class OTERRAIN_FACTORY : public FACTORY<OTERRAIN> {
public:
    OTERRAIN_FACTORY(const char* className, int legacy) : className_(className), legacy_(legacy) {}
    CORE::STRING GetClassName() const override { return className_; }
    CORE::STRING GetGroupName() const override { return "TERRAIN"; }
    int IsLegacy() const override { return legacy_; }
    OTERRAIN* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        // If Load throws, the half-filled terrain is destroyed here; on success the caller takes
        // ownership.
        auto terrain = std::make_unique<OTERRAIN>();
        terrain->Load(*stream, READER());
        return terrain.release();
    }

private:
    CORE::STRING className_;
    int legacy_;
};

struct TERWORLD7_FACTORY : OTERRAIN_FACTORY<OTERRAIN::LOADTERWORLDOBJECT7> {
    TERWORLD7_FACTORY() : OTERRAIN_FACTORY("TERWORLD7", 1) {}
};
struct TERWORLD8_FACTORY : OTERRAIN_FACTORY<OTERRAIN::LOADTERWORLDOBJECT8> {
    TERWORLD8_FACTORY() : OTERRAIN_FACTORY("TERWORLD8", 1) {}
};
// The only one of the three that is not marked legacy. The name has to equal the class name stored
// in the record, which the writer builds as TERWORLD plus the version.
struct TERWORLD9_FACTORY : OTERRAIN_FACTORY<OTERRAIN::LOADTERWORLDOBJECT9> {
    TERWORLD9_FACTORY() : OTERRAIN_FACTORY("TERWORLD9", 0) {}
};

// Deletes the terrains of the shared terrain cache when level 0 calms down.
struct OTERRAIN_FREEHASH_HELPER {
    OTERRAIN_FREEHASH_HELPER() = default;
    // The destructor empties the shared cache, so a temporary copy would delete the terrains when
    // it went away.
    OTERRAIN_FREEHASH_HELPER(const OTERRAIN_FREEHASH_HELPER&) = delete;
    OTERRAIN_FREEHASH_HELPER& operator=(const OTERRAIN_FREEHASH_HELPER&) = delete;
    ~OTERRAIN_FREEHASH_HELPER() { PATH_HASH<OTERRAIN*, OTERRAIN*, 10>::Shared().DeleteAll(); }
};

}  // namespace REGISTRY

namespace {
// Nothing else here names the factories or the helper: removing one of these objects drops that
// version or the cache cleanup.
WAKEUP<REGISTRY::TERWORLD7_FACTORY, 0> terworld7;
WAKEUP<REGISTRY::TERWORLD8_FACTORY, 0> terworld8;
WAKEUP<REGISTRY::TERWORLD9_FACTORY, 0> terworld9;
WAKEUP<REGISTRY::OTERRAIN_FREEHASH_HELPER, 0> freeTerrains;
}  // namespace
