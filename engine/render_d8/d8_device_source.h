#pragma once

// Where a D8_INTERFACE gets its adapter: the OpenGL back-end by default;
// tests install a source that hands out recording adapters. The source may
// answer null (no adapter: the probe refuses).

#include <functional>
#include <memory>

#include "platform/d8/d8_device.h"

namespace RENDER {

using D8_DEVICE_SOURCE = std::function<std::unique_ptr<D8::DIRECT3D>()>;

// Installs a source (an empty one restores the OpenGL default); answers the
// previous one.
D8_DEVICE_SOURCE SetD8DeviceSource(D8_DEVICE_SOURCE source);
std::unique_ptr<D8::DIRECT3D> CreateD8Direct3D();

}  // namespace RENDER
