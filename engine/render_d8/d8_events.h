#pragma once

// Events of the Direct3D 8 renderer: the device lost and restored around a
// reset (vertex buffers drop and remake their device buffers), and the
// creation of shaders and lights by class name (their factories answer).

#include "core/runtime/events.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "render/device/render_interface.h"

namespace VFS {
class ISTREAM;
}  // namespace VFS

namespace RENDER {

class D8_INTERFACE;

// Value 0: the device is lost (release device buffers); 1: restored.
struct D8DEVICELOST_EVENT {
    int restored = 0;
};

struct D8_SHADER_CREATION_EVENT {
    CORE::STRING className;
    D8_INTERFACE* renderer = nullptr;
    VFS::ISTREAM* stream = nullptr;
    SHADER* result = nullptr;  // filled by the factory of that class
};

struct D8_MAGIC_LIGHT_CREATION_EVENT {
    const LIGHT_DESC* desc = nullptr;
    D8_INTERFACE* renderer = nullptr;
    LIGHT* result = nullptr;
};

}  // namespace RENDER
