/*
 * Holds one process-wide adapter source, which SetD8DeviceSource swaps and CreateD8Direct3D calls;
 * while it is empty, the OpenGL adapter is made instead.
 */
#include "render_d8/d8_device_source.h"

#include "platform/d8/gl_device.h"

namespace RENDER {

namespace {

D8_DEVICE_SOURCE& Source() {
    static D8_DEVICE_SOURCE source;
    return source;
}

}  // namespace

D8_DEVICE_SOURCE SetD8DeviceSource(D8_DEVICE_SOURCE source) {
    D8_DEVICE_SOURCE previous = std::move(Source());
    Source() = std::move(source);
    return previous;
}

std::unique_ptr<D8::DIRECT3D> CreateD8Direct3D() {
    if (Source())
        return Source()();
    return D8::CreateGlDirect3D();
}

}  // namespace RENDER
