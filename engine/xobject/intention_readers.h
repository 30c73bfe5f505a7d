#pragma once

// Reader nodes of the controller records that refer to other entries of
// the object file: the mesh-modifier stack "C_MESH_MODIFIER_STACK6" with its
// "MM_VERTEXANIMATION6" modifiers, and the intention "INTENTION6" with the
// controller entries of each sub-object pattern. References are pool
// strings naming entries relative to the referring entry's folder. On
// writing, modifiers go beside the stack under their names and the
// controllers of an intention into "<intention name> Controllers\" beside
// it; names from the data are checked to be plain entry names first.

#include <cstdint>

#include "core/containers/array.h"
#include "xobject/mesh_nodes.h"
#include "xobject/reader_nodes.h"

class XMESHMODIFIERSTACK : public XOBJECTCONTROLLER {
public:
    using XOBJECTCONTROLLER::XOBJECTCONTROLLER;

    bool IsTrivial() const override { return modifiers.IsEmpty(); }
    bool IsMeshModifierStack() const override { return true; }
    void Write(const GCPTR<VFS::OSTREAM>& stream) override;

    CORE::ARRAY<GCPTR<XMESHMODIFIER>> modifiers;
};

class XRMESH2_FRAME : public REFERENCEABLE {
public:
    double time = -1.0;
    CORE::ARRAY<XMATGEOM2::XVERTEX2> vertices;  // position and normal set
};

class XVERTEXANIMATIONMESHMODIFIER : public XMESHMODIFIER {
public:
    using XMESHMODIFIER::XMESHMODIFIER;

    void Write(const GCPTR<VFS::OSTREAM>& stream) override;

    CORE::ARRAY<GCPTR<XRMESH2_FRAME>> frames;
    std::uint8_t before = 0;  // out-of-range letters, kept as read
    std::uint8_t after = 0;
};

struct XSUBINTENTION {
    CORE::STRING pattern;
    CORE::ARRAY<GCPTR<XOBJECTCONTROLLER>> controllers;
};

class XINTENTION : public XOBJECTCONTROLLER {
public:
    using XOBJECTCONTROLLER::XOBJECTCONTROLLER;

    bool IsTrivial() const override { return subIntentions.IsEmpty(); }
    void Write(const GCPTR<VFS::OSTREAM>& stream) override;
    float GetCost() const override;

    CORE::ARRAY<XSUBINTENTION> subIntentions;
};

// A controller kept by its entry name only; writes nothing itself (the
// intention checks that the entry exists in the output folder).
class XOBJECTCONTROLLER_STUB : public XOBJECTCONTROLLER {
public:
    using XOBJECTCONTROLLER::XOBJECTCONTROLLER;

    bool IsTrivial() const override { return false; }
    void Write(const GCPTR<VFS::OSTREAM>&) override {}
};

// Reads an "INTENTION6" record; with readControllers clear every controller
// is a stub named by its reference. A controller entry whose class has no
// reader is carried through as an XFARSHCONTROLLER. Intentions nested in
// intentions deeper than a few levels are refused (CORE::IOException).
XINTENTION* ReadIntention(const GCPTR<VFS::ISTREAM>& stream, bool readControllers);
