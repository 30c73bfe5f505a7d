#pragma once

// The Direct3D 8 side of every shader (D8_SHADER_FLAVOUR: its draw) and the
// base of every shader creator of this renderer (D8_SHADER_FACTORY): a
// creator answers the creation event of its class name once; a second answer
// for the same name is a duplicate class definition.

#include "core/text/strings.h"
#include "render_d8/d8_events.h"

namespace RENDER {

class D8_INTERFACE;

class D8_SHADER_FLAVOUR {
public:
    virtual ~D8_SHADER_FLAVOUR() = default;
    // Draws the geometric; answers the primitives drawn.
    virtual int Render(BGEOMETRIC& geometric) = 0;
};

class D8_SHADER_FACTORY : public subscriber2<D8_SHADER_CREATION_EVENT> {
public:
    // Same name (length and bytes): the event's result is made here, or
    // CORE::DuplicateClassDefinitionException "D8_RENDER/<name>: duplicate
    // shader class definition" when another creator made it already.
    void OnEvent(D8_SHADER_CREATION_EVENT* event) override;

    virtual const CORE::STRING& GetClassName() const = 0;
    virtual SHADER* Create(D8_INTERFACE& owner, VFS::ISTREAM* stream) = 0;
};

}  // namespace RENDER
