/*
 * Derives three flags from the renderer's name and keeps them in one function-local object until
 * the next parse.
 */
#include "render/frontend/device_caps.h"

#include <cstring>

namespace RENDER {

namespace {

DEVICE_NAME_FLAGS& Flags() {
    static DEVICE_NAME_FLAGS flags;
    return flags;
}

}  // namespace

void ParseDeviceCaps(const char* deviceName) {
    DEVICE_NAME_FLAGS& flags = Flags();
    flags = DEVICE_NAME_FLAGS();
    if (deviceName == nullptr)
        return;
    // The searches are case-sensitive and independent: a name holding both "GPU" and "PURE" sets
    // both flags.
    flags.openGL = std::strstr(deviceName, "OpenGL") != nullptr;
    flags.gpu = std::strstr(deviceName, "GPU") != nullptr;
    flags.pure = std::strstr(deviceName, "PURE") != nullptr;
}

const DEVICE_NAME_FLAGS& GetDeviceNameFlags() {
    return Flags();
}

}  // namespace RENDER
