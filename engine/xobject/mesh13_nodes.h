#pragma once

// Reader nodes of the newest mesh record "RMESH13": XRMESH4 with its
// geometries XGEOMETRIC4, each a compiled mesh and ranges (segments) of one
// shared vertex buffer XVERTEX_BUFFER4. A shared buffer lives in a file of
// its own beside the object file, named by the file key of its format
// (RENDER::GetVertexBufferContentKey, the key the game loads it by); the
// store X_VB_STORAGE reads each file once per run, and a buffer writes its
// file once per destination folder and name.

#include <cstdint>

#include "core/containers/array.h"
#include "core/maths/vector.h"
#include "render/device/render_interface.h"
#include "xobject/mesh_geometry_io.h"
#include "xobject/reader_nodes.h"
#include "xobject/shader_nodes.h"

struct XVERTEX_SEGMENT {
    std::int32_t contentType = 0;
    std::int32_t firstVertex = 0;
    std::int32_t vertexCount = -666;
};

class XVERTEX_BUFFER4 : public REFERENCEABLE {
public:
    // Format, vertex count and vertices (count checked against the file).
    static XVERTEX_BUFFER4* Read(VFS::ISTREAM& stream);
    // Writes prefix (folder + name) + the file key unless the last save went
    // to the same prefix (letter case ignored).
    void Save(const CORE::STRING& folder, const CORE::STRING& bufferName);

    CORE::ARRAY<std::uint8_t> vertices;
    std::int32_t vertexCount = 0;
    RENDER::VERTEX_FORMAT format;
    CORE::STRING lastSavePrefix;
};

class XGEOMETRIC4 : public REFERENCEABLE {
public:
    // One geometry; the vertex buffer is left to the mesh.
    static XGEOMETRIC4* Read(const GCPTR<VFS::ISTREAM>& stream);
    void Write(VFS::OSTREAM& stream, const CORE::STRING& bufferName) const;
    // Shares the shader and the buffer.
    XGEOMETRIC4* Clone() const { return new XGEOMETRIC4(*this); }
    float GetCost(const CORE::STRING& owner) const;
    // Whether a segment draws any vertex (then the buffer is needed).
    bool UsesBuffer() const;

    GCPTR<XSHADER> shader;
    GCPTR<XVERTEX_BUFFER4> buffer;
    CORE::ARRAY<XVERTEX_SEGMENT> segments;
    RENDER::VERTEX_FORMAT bufferFormat;
    XCOMPILED_MESH compiled;
};

class XRMESH4 : public XROBJECT {
public:
    using XROBJECT::XROBJECT;

    // Reads one record body; the buffers come from the store.
    static XRMESH4* Read(const CORE::STRING& name, const GCPTR<VFS::ISTREAM>& stream);

    void Write(const GCPTR<VFS::OSTREAM>& stream) override;
    void WriteBody(const GCPTR<VFS::OSTREAM>& stream) override;
    XROBJECT* Clone() const override;
    float GetCost() const override;
    // Box from the geometries' boxes, radius from their compiled vertices.
    void UpdateBounds();

    VECTOR3 boxMin{kFarAway, kFarAway, kFarAway};
    VECTOR3 boxMax{-kFarAway, -kFarAway, -kFarAway};
    float radius = 0.0f;
    CORE::STRING vertexBufferName;
    CORE::ARRAY<GCPTR<XGEOMETRIC4>> geometries;
};

namespace X_VB_STORAGE {

// The shared buffer of the file that the folder (of the record's entry),
// the buffer name and the format name, read on first use. A missing file raises the file
// system's exception and enters nothing.
GCPTR<XVERTEX_BUFFER4> Get(const CORE::STRING& folder, const CORE::STRING& bufferName,
                           const RENDER::VERTEX_FORMAT& format);
// Files read so far.
int LoadCount();

}  // namespace X_VB_STORAGE
