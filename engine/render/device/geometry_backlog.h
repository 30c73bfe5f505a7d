#pragma once

// Geometry backlogs: the sources that fill a mesh group's device geometric
// (RENDER::GEOMETRIC, backlog_geometric.h). A group of RMESH10 to RMESH12
// reads its device geometry block from the object file, at once or, in
// backlog mode, when first drawn; an RMESH13 group reads its segments and
// takes its vertices from a shared vertex-buffer file; an RMESH6 group hands
// its in-memory geometry over whole; collision data can be drawn as an
// unindexed triangle list. Later loads reopen the file by name through one
// cached stream per kind, skipping forward (or rewinding) to the block.

#include <cstdint>

#include "core/containers/array.h"
#include "core/maths/vector.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "render/device/backlog.h"
#include "render/device/render_interface.h"
#include "vfs/streams/streams.h"

class TEXTURE_ANIMATION;

namespace REGISTRY {
// Sent when the record caches are emptied: the cached streams are released.
struct FREEHASH_EVENT {};
}  // namespace REGISTRY

namespace RENDER {

class GEOMETRIC;

// 0: mesh device data are read with the record; otherwise when first needed.
int GetBacklogMode();
void SetBacklogMode(int mode);

// Three vertex indices.
struct MESH_TRIANGLE {
    std::uint32_t v[3] = {0, 0, 0};
};

// The 46-byte header of a device geometry block (and of an RMESH13 segment
// block, whose count is the segment count).
struct DEVICE_BLOCK_HEADER {
    static constexpr int kSize = 46;
    VERTEX_FORMAT format;
    int dynamic = 0;
    int extraWords = 0;
    int count = 0;
};
DEVICE_BLOCK_HEADER ReadDeviceBlockHeader(VFS::ISTREAM& stream);

// What file backlogs share: the held stream (until the first load or skip),
// the file name and the position of the block.
class GEOMETRIC_BACKLOG_FILE : public GEOMETRIC_BACKLOG {
public:
    explicit GEOMETRIC_BACKLOG_FILE(const GCPTR<VFS::ISTREAM>& stream);

    bool HoldsStream() const { return stream_ != nullptr; }
    const CORE::STRING& GetFileName() const { return fileName_; }
    int GetPosition() const { return position_; }

protected:
    // The held stream (released from the backlog) or the cached stream of
    // the kind, reopened when it reads another file and moved to the block.
    GCPTR<VFS::ISTREAM> TakeStream(int cacheIndex);
    // Name, then position, then address.
    bool PrecedesFile(const GEOMETRIC_BACKLOG_FILE& other) const;
    // The order of both file kinds against any backlog.
    bool PrecedesBacklog(const BACKLOG& other, int flag) const;

    GCPTR<VFS::ISTREAM> stream_;
    CORE::STRING fileName_;
    int position_;
};

// One group of RMESH10, RMESH11 or RMESH12.
class GEOMETRIC_BACKLOG_FILE_RMESH : public GEOMETRIC_BACKLOG_FILE {
public:
    using GEOMETRIC_BACKLOG_FILE::GEOMETRIC_BACKLOG_FILE;

    void Fill(BGEOMETRIC* geometric) override;
    bool Precedes(const BACKLOG& other, int flag) const override;
    // Releases the held stream and moves it past the device block.
    void SkipDeviceBlock();
    // Reads a device block into the geometric: header, then its buffers.
    static void ReadDeviceBlock(BGEOMETRIC* geometric, VFS::ISTREAM& stream);
};

// One group of RMESH13: its segments in a shared vertex buffer.
class GEOMETRIC_BACKLOG_FILE_RMESH13 : public GEOMETRIC_BACKLOG_FILE {
public:
    // The prefix must stay inside the object file's folder.
    GEOMETRIC_BACKLOG_FILE_RMESH13(const GCPTR<VFS::ISTREAM>& stream, const CORE::STRING& prefix);

    void Fill(BGEOMETRIC* geometric) override;
    bool Precedes(const BACKLOG& other, int flag) const override;
    // Releases the held stream and moves it past the segment block.
    void SkipSegmentBlock();

private:
    CORE::STRING prefix_;
};

// A layer of an old mesh group: a texture, its entries and coordinates.
struct BLEND_MATERIAL {
    struct ENTRY {
        std::uint16_t link = 6666;
        std::uint16_t words[3] = {0, 0, 0};
        std::uint8_t bytes[3] = {0, 0, 0};
    };
    BLEND_MATERIAL() = default;
    BLEND_MATERIAL(const BLEND_MATERIAL& other);
    BLEND_MATERIAL& operator=(const BLEND_MATERIAL& other);
    ~BLEND_MATERIAL();

    TEXTURE_ANIMATION* texture = nullptr;  // owned
    CORE::ARRAY<ENTRY> entries;
    CORE::ARRAY<float> coordinates;  // pairs
};

// The in-memory geometry of an old mesh group, given whole to the device
// geometric.
struct DEPRECATED_GEOMETRY {
    struct FACE {
        std::uint16_t positions[3];
        std::uint16_t normals[3];
        std::uint16_t coordinates[3];
    };
    CORE::ARRAY<VECTOR3> positions;
    CORE::ARRAY<VECTOR3> normals;
    CORE::ARRAY<float> coordinates;  // pairs
    CORE::ARRAY<FACE> faces;
    CORE::ARRAY<BLEND_MATERIAL> layers;
    CORE::ARRAY<std::uint32_t> reserved;
    CORE::ARRAY<std::uint32_t> colors;  // ARGB per vertex; empty from mesh records
};

// The source of a mesh built in code (the sky's haze and stars): the same
// seven arrays, filled by their builder and handed to the device geometric
// whole through a backlog.
using MESH_SOURCE = DEPRECATED_GEOMETRY;

class GEOMETRIC_BACKLOG_DEPRECATED_DATA : public GEOMETRIC_BACKLOG {
public:
    explicit GEOMETRIC_BACKLOG_DEPRECATED_DATA(const CORE::STRING& streamName) : name(streamName) {}
    void Fill(BGEOMETRIC* geometric) override { geometric->LoadDeprecatedGeometry(data, 1); }
    bool Precedes(const BACKLOG& other, int flag) const override;

    DEPRECATED_GEOMETRY data;
    CORE::STRING name;
};

// Collision data drawn as an unindexed triangle list.
class GEOMETRIC_BACKLOG_GEOMDATA : public GEOMETRIC_BACKLOG {
public:
    GEOMETRIC_BACKLOG_GEOMDATA(const VERTEX_FORMAT& format, const CORE::ARRAY<MESH_TRIANGLE>& triangles,
                               const CORE::ARRAY<std::uint8_t>& vertices);
    void Fill(BGEOMETRIC* geometric) override;
    bool Precedes(const BACKLOG& other, int flag) const override;

    // A geometric loaded at once from copies of the data.
    static GCPTR<GEOMETRIC> LoadGeometry(const VERTEX_FORMAT& format,
                                         const CORE::ARRAY<MESH_TRIANGLE>& triangles,
                                         const CORE::ARRAY<std::uint8_t>& vertices);

private:
    VERTEX_FORMAT format_;
    CORE::ARRAY<MESH_TRIANGLE> triangles_;
    CORE::ARRAY<std::uint8_t> vertices_;
};

}  // namespace RENDER
