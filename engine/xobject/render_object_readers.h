#pragma once

// Reader nodes of the small render-object records: sounds ("RSOUND6"),
// force fields ("RPFF_*6"), lights ("RLIGHT6", "RLIGHT10"), dummies
// ("RDUMMY6") and cameras ("RCAMERA6"). Each keeps its record bytes as read,
// with the string-pool references turned into strings, and writes the
// current record with the references renumbered for the output's pool.

#include <cstdint>

#include "core/containers/array.h"
#include "xobject/reader_nodes.h"

inline constexpr int kSoundRecordSize = 25;
inline constexpr int kForceFieldRecordSize = 19;
inline constexpr int kLight6RecordSize = 26;
inline constexpr int kLight10RecordSize = 28;
inline constexpr int kCameraRecordSize = 12;

using XSTRINGS = CORE::ARRAY<CORE::STRING>;

class XRSOUND : public XROBJECT {
public:
    using XROBJECT::XROBJECT;
    void Write(const GCPTR<VFS::OSTREAM>& stream) override;
    XROBJECT* Clone() const override { return new XRSOUND(*this); }
    bool HasAttachment() const override { return attachment.Get() != nullptr; }

    unsigned char bytes[kSoundRecordSize] = {};
    CORE::STRING soundName;
    GCPTR<REFERENCEABLE> attachment;
};

class XRFORCEFIELD : public XROBJECT {
public:
    using XROBJECT::XROBJECT;
    void Write(const GCPTR<VFS::OSTREAM>& stream) override;
    XROBJECT* Clone() const override { return new XRFORCEFIELD(*this); }

    unsigned char bytes[kForceFieldRecordSize] = {};
    XSTRINGS strings;
    CORE::STRING className;
};

class XRLIGHT : public XROBJECT {
public:
    using XROBJECT::XROBJECT;
    void Write(const GCPTR<VFS::OSTREAM>& stream) override;
    XROBJECT* Clone() const override { return new XRLIGHT(*this); }
    bool HasAttachment() const override { return attachment.Get() != nullptr; }

    unsigned char bytes[kLight10RecordSize] = {};
    CORE::STRING lightName;
    XSTRINGS names;
    GCPTR<REFERENCEABLE> attachment;
};

class XRCAMERA : public XROBJECT {
public:
    using XROBJECT::XROBJECT;
    void Write(const GCPTR<VFS::OSTREAM>& stream) override;
    XROBJECT* Clone() const override { return new XRCAMERA(*this); }
    bool HasAttachment() const override { return attachment.Get() != nullptr; }

    unsigned char bytes[kCameraRecordSize] = {};
    GCPTR<REFERENCEABLE> attachment;
};

// A render object that writes nothing.
class XRPLACEHOLDER : public XROBJECT {
public:
    using XROBJECT::XROBJECT;
    void Write(const GCPTR<VFS::OSTREAM>&) override {}
    XROBJECT* Clone() const override { return new XRPLACEHOLDER(*this); }
};

class XRDUMMY : public XRPLACEHOLDER {
public:
    explicit XRDUMMY(const CORE::STRING& nodeName, std::uint8_t dummyByte = 0)
        : XRPLACEHOLDER(nodeName), byte(dummyByte) {}
    void Write(const GCPTR<VFS::OSTREAM>& stream) override;
    XROBJECT* Clone() const override { return new XRDUMMY(*this); }
    bool HasAttachment() const override { return attachment.Get() != nullptr; }

    std::uint8_t byte = 0;
    GCPTR<REFERENCEABLE> attachment;
};
