#pragma once

// The bases of the reader nodes: scene objects (XOBJECT), render objects
// (XROBJECT), controllers (XOBJECTCONTROLLER) and mesh modifiers
// (XMESHMODIFIER). Nodes are counted and held
// through GCPTR; a node writes itself back as the current record.

#include <cstdint>

#include "core/containers/array.h"
#include "core/maths/matrix.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "vfs/streams/streams.h"

class XROBJECT : public REFERENCEABLE {
public:
    // Asks the host whether it accepts the name; an accepted node prints
    // "<name>..." and is marked.
    explicit XROBJECT(const CORE::STRING& nodeName);
    XROBJECT(const XROBJECT& other) = default;

    // Starts the record (category "ROBJECT") and writes it.
    virtual void Write(const GCPTR<VFS::OSTREAM>& stream) = 0;
    virtual void WriteBody(const GCPTR<VFS::OSTREAM>& stream);
    virtual XROBJECT* Clone() const = 0;
    virtual bool HasAttachment() const { return false; }
    virtual float GetCost() const { return 0.0f; }

    std::int32_t index = 0;
    CORE::STRING name;
    std::int32_t marked = 0;
    std::int32_t value = -1;
};

class XOBJECTCONTROLLER : public REFERENCEABLE {
public:
    explicit XOBJECTCONTROLLER(const CORE::STRING& nodeName) : name(nodeName) {}

    // Whether the controller changes nothing.
    virtual bool IsTrivial() const = 0;
    virtual bool IsMeshModifierStack() const { return false; }
    virtual void Write(const GCPTR<VFS::OSTREAM>& stream) = 0;
    // The host's controller cost.
    virtual float GetCost() const;

    CORE::STRING name;
};

// A mesh modifier of a modifier stack, held in an entry of its own.
class XMESHMODIFIER : public REFERENCEABLE {
public:
    explicit XMESHMODIFIER(const CORE::STRING& nodeName) : name(nodeName) {}

    virtual void Write(const GCPTR<VFS::OSTREAM>& stream) = 0;

    CORE::STRING name;
};

struct XOBJECTPARAM {
    CORE::STRING first;
    CORE::STRING second;
};

// One object of an object tree.
class XOBJECT : public REFERENCEABLE {
public:
    std::int32_t id = -1;
    MATRIX4 localMatrix = MATRIX4::Identity;
    MATRIX4 robjectMatrix = MATRIX4::Identity;
    GCPTR<XROBJECT> robject;
    CORE::ARRAY<XOBJECTPARAM> parameters;
    CORE::ARRAY<GCPTR<XOBJECT>> children;
    CORE::ARRAY<GCPTR<XOBJECTCONTROLLER>> controllers;
};
