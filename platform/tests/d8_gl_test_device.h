#pragma once

// A headless GL device for the device layer's tests: the adapter, a small
// off-screen A8R8G8B8 device with D24S8 depth, its back buffer, and identity
// world, view and projection.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/d8/gl_device.h"

// False, with the reason, when no headless OpenGL 3.3 context can be made.
inline bool OpenGlTestDevice(std::uint32_t size, std::unique_ptr<D8::DIRECT3D>& adapter,
                             std::unique_ptr<D8::DEVICE>& device, std::shared_ptr<D8::SURFACE>& backBuffer,
                             std::string& why) {
    adapter = D8::CreateGlDirect3D(&why);
    if (!adapter)
        return false;
    D8::PRESENT_PARAMETERS parameters;
    parameters.backBufferWidth = size;
    parameters.backBufferHeight = size;
    parameters.backBufferFormat = D8::FMT_A8R8G8B8;
    parameters.autoDepthStencilFormat = D8::FMT_D24S8;
    EXPECT_EQ(adapter->CreateDevice(0, D8::DEVTYPE_HAL, nullptr, 0, parameters, device), D8::D8_OK);
    if (!device)
        return false;
    EXPECT_EQ(device->GetBackBuffer(0, backBuffer), D8::D8_OK);
    D8::MATRIX identity;
    for (int i = 0; i < 4; ++i) identity.m[i * 5] = 1.0f;
    for (D8::TRANSFORMSTATE t : {D8::TS_WORLD, D8::TS_VIEW, D8::TS_PROJECTION})
        device->SetTransform(t, identity);
    return true;
}

// The ARGB word at column x, row y from the top of a surface.
inline std::uint32_t ReadPixel(D8::SURFACE& surface, int x, int y) {
    D8::LOCKED_RECT locked;
    EXPECT_EQ(surface.LockRect(locked, nullptr, D8::LOCK_READONLY), D8::D8_OK);
    std::uint32_t value;
    std::memcpy(&value, static_cast<std::uint8_t*>(locked.bits) + y * locked.pitch + x * 4, 4);
    surface.UnlockRect();
    return value;
}
