/*
 * Builds the bytes of a terrain in memory and writes them as two record entries, the main one and
 * its shadow. The field order mirrors what ReadTerrainFile and the placed-object readers expect,
 * so a change on one side needs the same change on the other. Strings turn into indices while the
 * bytes are being built, through the pool of the entry being written.
 */
#include "terrain/terrain_file_writer.h"

#include "scene/records/object_file_writer.h"
#include "vfs/open_flags.h"
#include "vfs/streams/stream_records.h"
#include "vfs/vfs.h"

namespace TERRAIN_WRITER {

namespace {

// The little-endian field writers are the object files' own.
using SCENE_WRITER::PutFloat;
using SCENE_WRITER::PutInt16;
using SCENE_WRITER::PutInt32;
using SCENE_WRITER::PutMatrix;

void PutVector(std::string& out, const VECTOR3& v) {
    PutFloat(out, v.x);
    PutFloat(out, v.y);
    PutFloat(out, v.z);
}

void PutObject(std::string& out, int version, const PLACED& object, const POOL& pool) {
    PutMatrix(out, object.matrix);
    // Fills the integer that the readers skip.
    PutInt32(out, 0);
    PutInt32(out, pool(object.model));
    if (version == 7) {
        // The marker for "none given" is -2 because -1 is itself a valid index meaning no tag.
        // With tags a and b and the marker left alone, the index of a is written; a tagIndex7 of
        // 9999 is written as it is, which allows an index outside the pool.
        const int tag = object.tagIndex7 != -2 ? object.tagIndex7
                                               : (object.tags.empty() ? -1 : pool(object.tags.front()));
        PutInt32(out, tag);
        PutInt32(out, pool(object.controller));
        return;
    }
    PutInt32(out, pool(object.controller));
    if (version == 9)
        PutInt32(out, object.flags);
    PutInt16(out, static_cast<int>(object.tags.size()));
    for (const std::string& tag : object.tags) PutInt32(out, pool(tag));
}

// One record entry of an O6 folder file, its strings in the entry's pool.
void WriteEntry(const std::string& path, const std::string& className,
                const std::function<std::string(const POOL&)>& build) {
    GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream(path.c_str(), VFS::CREATE_PATH);
    VFS::BeginRecord(*out, "TERRAIN", className.c_str());
    // Building calls WritePoolString on the open stream, so it must run before Close, and each
    // entry gets indices of its own.
    const std::string bytes =
        build([&out](const std::string& text) { return out->WritePoolString(text.c_str()); });
    out->Write(bytes.data(), static_cast<int>(bytes.size()));
    out->Close();
}

}  // namespace

TERRAIN FlatTerrain(VECTOR3 min, VECTOR3 max, int w, int h, int hx, int hy, unsigned char sample) {
    TERRAIN terrain;
    terrain.min = min;
    terrain.max = max;
    terrain.width = w;
    terrain.height = h;
    terrain.heightsX = hx;
    terrain.heightsY = hy;
    // The sizes are widened before multiplying; a size of 0 gives an empty grid.
    terrain.samples.assign(static_cast<std::size_t>(hx) * static_cast<std::size_t>(hy), sample);
    terrain.squares.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    return terrain;
}

std::string EncodeTerrain(int version, const TERRAIN& terrain, const POOL& pool) {
    std::string out;
    PutVector(out, terrain.min);
    PutVector(out, terrain.max);
    PutInt16(out, terrain.heightsX);
    PutInt16(out, terrain.heightsY);
    PutInt16(out, terrain.width);
    PutInt16(out, terrain.height);
    // Neither vector's length is stored: the reader derives both from the header. So squares must
    // hold width x height items and samples heightsX x heightsY, or the fields after them are read
    // from the wrong place.
    for (const SQUARE& square : terrain.squares) PutFloat(out, square.base);
    out.append(terrain.samples.begin(), terrain.samples.end());
    for (const SQUARE& square : terrain.squares) {
        PutInt16(out, static_cast<int>(square.meshes.size()));
        PutInt32(out, static_cast<int>(square.objects.size()));
        for (const std::string& mesh : square.meshes) PutInt32(out, pool(mesh));
        for (const PLACED& object : square.objects) PutObject(out, version, object, pool);
    }
    PutInt32(out, static_cast<int>(terrain.loose.size()));
    for (const PLACED& object : terrain.loose) PutObject(out, version, object, pool);
    return out;
}

void WriteTerrainFiles(const std::string& path, int version, const TERRAIN& main, const TERRAIN& shadow) {
    const std::string className = "TERWORLD" + std::to_string(version);
    WriteEntry(path + "\\TerrainWorld", className,
               [&](const POOL& pool) { return EncodeTerrain(version, main, pool); });
    // This is the place where OTERRAIN::Load looks for the shadow, relative to the main file's
    // folder.
    WriteEntry(path + "\\Shadow.O6\\TerrainWorld", className,
               [&](const POOL& pool) { return EncodeTerrain(version, shadow, pool); });
}

}  // namespace TERRAIN_WRITER
