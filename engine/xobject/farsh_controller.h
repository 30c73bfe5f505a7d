#pragma once

// XFARSHCONTROLLER: a controller record that no reader knows (keyword-text
// controllers such as "C_LOD" among them), carried through a conversion
// unchanged: its record class, its bytes and its string pool.

#include <cstdint>

#include "core/containers/array.h"
#include "xobject/reader_nodes.h"

class XFARSHCONTROLLER : public XOBJECTCONTROLLER {
public:
    using XOBJECTCONTROLLER::XOBJECTCONTROLLER;

    // Takes the whole opened controller file.
    static XFARSHCONTROLLER* Read(const GCPTR<VFS::ISTREAM>& stream);

    bool IsTrivial() const override { return false; }
    // The body when there is one, else the text and one "first = second"
    // line per parameter; then the pool strings.
    void Write(const GCPTR<VFS::OSTREAM>& stream) override;

    CORE::STRING recordClass;
    CORE::ARRAY<std::uint8_t> body;
    CORE::STRING text;  // the body up to its first zero byte
    CORE::ARRAY<XOBJECTPARAM> parameters;
    CORE::ARRAY<CORE::STRING> poolStrings;
};
