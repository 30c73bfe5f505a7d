#pragma once

// RDUMMY: the empty render object. It draws, sounds and reacts to nothing
// and gives an object a named render object (a marker the wildcard search
// finds) with the placement matrices of the render data. Read from "RDUMMY6"
// records (one unused byte) and made for CORPUS11 inline dummies. Dummies
// come from a pool of their own (64 a chunk).

#include <cstddef>

#include "scene/objects/render_object.h"

class RDUMMY : public ROBJECT {
public:
    explicit RDUMMY(const CORE::STRING& objectName) : ROBJECT(objectName) {}

    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

    ROBJECT* Clone() const override { return new RDUMMY(*this); }
    const CORE::STRING& GetTypeName() const override;

protected:
    RDUMMY(const RDUMMY&) = default;
};
