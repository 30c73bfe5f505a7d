#pragma once

// The mesh nodes written as "RMESH12" (XRMESH3) and "RSKINMESH"
// (XRSKINMESH, with its bones): per material a geometry XGEOMETRIC2 that
// holds primitive buffers XVERTEX_BUFFER2 (lists, strips and fans of full
// vertices in the buffer format) and, once compiled (mesh_compiler.cpp),
// the welded mesh in the compiled format. Older mesh nodes (XRMESH2) are
// written through these (WriteAsMesh12, WriteAsSkinnedMesh).
//
// Bone file: beside the record under its name + "_INF"; its string pool
// holds the bone names and its body one signed byte per bone.

#include <cstdint>

#include "core/containers/array.h"
#include "core/maths/vector.h"
#include "render/device/render_interface.h"
#include "xobject/mesh_geometry_io.h"
#include "xobject/mesh_nodes.h"
#include "xobject/reader_nodes.h"
#include "xobject/shader_nodes.h"

class XGEOMETRIC2;

class XVERTEX_BUFFER2 : public REFERENCEABLE {
public:
    // The vertex bytes, or null when the buffer is empty; sets the lock.
    std::uint8_t* LockForWrite();
    // Clears the write lock; without the keep flag the owner's compiled
    // mesh is discarded.
    void Unlock();
    const std::uint8_t* LockForRead();
    void UnlockRead() { readLocked = 0; }
    XVERTEX_BUFFER2* Clone(XGEOMETRIC2* newOwner) const;

    std::int32_t contentType = 0;
    CORE::ARRAY<std::uint8_t> vertices;
    std::int32_t vertexCount = 0;
    std::int32_t writeLocked = 0;
    std::int32_t readLocked = 0;
    XGEOMETRIC2* owner = nullptr;  // not counted
    std::int32_t keep = 0;
};

class XGEOMETRIC2 : public REFERENCEABLE {
public:
    XGEOMETRIC2() { bufferFormat.bytes[0] = 12; }

    // A geometry of an older node: its shader (or, with the host's
    // ignore-materials option, a default material keeping the old flag
    // byte) and its list and strips as buffers in the format its flags
    // give (compiled format: the same with keep set, else positions only).
    static XGEOMETRIC2* FromOlder(const XMATGEOM2& older, int keep);
    // One geometry of an "RSKINMESH" record in its compiled form; a listed
    // attribute of the compiled format sets keepAttributes, and dynamic
    // receives the buffer block's dynamic flag (0 when the host drops extra
    // data).
    static XGEOMETRIC2* ReadCompiled(const GCPTR<VFS::ISTREAM>& stream, std::int32_t& keepAttributes,
                                     std::int32_t& dynamic);

    // A new buffer of the type for count vertices of the buffer format
    // (not yet appended).
    GCPTR<XVERTEX_BUFFER2> CreateBuffer(int contentType, int count);
    // A buffer of the vertices written in the buffer format, appended;
    // nothing for no vertices.
    void FillBuffer(const CORE::ARRAY<XMATGEOM2::XVERTEX2>& vertices, int contentType);
    // Welds and rebuilds the geometry once (mesh_compiler.cpp); 0 when it
    // has nothing to draw. A buffer of an unknown content type ends the
    // program naming the owner.
    int Compile(int stripify, const CORE::STRING& owner);
    void WriteCompiled(VFS::OSTREAM& stream) const;
    XGEOMETRIC2* Clone() const;
    float GetCost(const CORE::STRING& owner) const;
    // Drops the compiled mesh (the buffers changed).
    void DiscardCompiled();

    GCPTR<XSHADER> shader;
    CORE::ARRAY<GCPTR<XVERTEX_BUFFER2>> buffers;
    RENDER::VERTEX_FORMAT bufferFormat;  // format A
    XCOMPILED_MESH compiled;             // format B and the welded mesh
    std::int32_t compiledFlag = 0;
};

class XRMESH3 : public XROBJECT {
public:
    explicit XRMESH3(const CORE::STRING& nodeName) : XROBJECT(nodeName) {}

    // The node of an older mesh, one geometry per material group.
    static XRMESH3* FromOlder(const XRMESH2& older);

    // Prepares and writes "RMESH12".
    void Write(const GCPTR<VFS::OSTREAM>& stream) override;
    XROBJECT* Clone() const override;
    bool HasAttachment() const override { return attachment.Get() != nullptr; }
    float GetCost() const override;
    // Compiles every geometry, drops the empty ones, and takes the box and
    // radius of the rest.
    void Prepare();

    VECTOR3 boxMin{kFarAway, kFarAway, kFarAway};
    VECTOR3 boxMax{-kFarAway, -kFarAway, -kFarAway};
    float radius = 0.0f;
    CORE::ARRAY<GCPTR<XGEOMETRIC2>> geometries;
    std::int32_t keepAttributes = 0;
    std::int32_t compile = 1;
    GCPTR<REFERENCEABLE> attachment;

protected:
    XRMESH3(const XRMESH3& other);
    // Box, radius, geometry count and the compiled geometries.
    void WriteGeometries(VFS::OSTREAM& stream) const;
    void CopyOlder(const XRMESH2& older);
};

class XRSKINMESH : public XRMESH3 {
public:
    using XRMESH3::XRMESH3;

    // Reads an "RSKINMESH" record and its bone file.
    static XRSKINMESH* Read(const GCPTR<VFS::ISTREAM>& stream);
    // The skinned node of an older node; materials that are not skinned
    // are refused (CORE::IOException), the record could not be read back.
    static XRSKINMESH* FromOlder(const XRMESH2& older);

    // Writes the bone file, then prepares and writes "RSKINMESH".
    void Write(const GCPTR<VFS::OSTREAM>& stream) override;
    XROBJECT* Clone() const override;

    CORE::ARRAY<BONE> bones;
};

// The writers of older nodes (installed as the current-mesh writer).
void WriteAsMesh12(const XRMESH2& older, const GCPTR<VFS::OSTREAM>& stream);
void WriteAsSkinnedMesh(const XRMESH2& older, const GCPTR<VFS::OSTREAM>& stream);
