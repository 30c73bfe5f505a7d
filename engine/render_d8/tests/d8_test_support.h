#pragma once

// Fixtures of the renderer's tests: an interface over a recording adapter
// (configured before the probe) and the setting and console helpers they
// share.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/runtime/settings.h"
#include "platform/d8/gl_device.h"
#include "platform/testing/d8_recording_device.h"
#include "render_d8/d8_device_source.h"
#include "render_d8/d8_interface.h"
#include "render_d8/geometry/d8_vertex_buffer.h"
#include "render_d8/tests/d8_test_geometric.h"

// An interface probed on the OpenGL back-end, or null (and why) without a
// headless OpenGL 3.3 context.
inline std::unique_ptr<RENDER::D8_INTERFACE> ProbeGlInterface(std::string& why) {
    if (!D8::CreateGlDirect3D(&why))
        return nullptr;
    auto d8 = std::make_unique<RENDER::D8_INTERFACE>();
    EXPECT_TRUE(d8->Init());
    return d8;
}

// Sets a boolean engine setting for the life of the object.
class SCOPED_SETTING {
public:
    SCOPED_SETTING(const char* name, const char* value) : name_(name) { CORE::SetSetting(name, value); }
    ~SCOPED_SETTING() { CORE::SetBoolSetting(name_.c_str(), 0); }

private:
    std::string name_;
};

// Hands out recording adapters of the given configuration while it lives.
class SCOPED_RECORDING_SOURCE {
public:
    explicit SCOPED_RECORDING_SOURCE(D8::RECORDING_CONFIG& config) {
        previous_ =
            RENDER::SetD8DeviceSource([&config] { return std::make_unique<D8::RECORDING_DIRECT3D>(config); });
    }
    ~SCOPED_RECORDING_SOURCE() { RENDER::SetD8DeviceSource(std::move(previous_)); }

private:
    RENDER::D8_DEVICE_SOURCE previous_;
};

class D8Test : public ::testing::Test {
protected:
    ~D8Test() override {
        d8.reset();
        source.reset();
    }

    // Probes an interface over the configuration; false when refused.
    bool Probe() {
        d8.reset();
        source.reset();
        source = std::make_unique<SCOPED_RECORDING_SOURCE>(config);
        d8 = std::make_unique<RENDER::D8_INTERFACE>();
        return d8->Init() != 0;
    }
    // Probes and opens (mode -1: windowed).
    void Open(int mode = -1, RENDER::SETTINGS settings = RENDER::SETTINGS()) {
        ASSERT_TRUE(Probe());
        d8->Open(mode, nullptr, &settings);
        Log().Clear();
    }
    D8::RECORDING_DIRECT3D& Adapter() { return *static_cast<D8::RECORDING_DIRECT3D*>(d8->GetDirect3D()); }
    D8::RECORDING_LOG& Log() { return Adapter().Log(); }
    D8::RECORDING_DEVICE& Device() { return *Adapter().Device(); }
    // The mode index of the display-mode entry of that size and depth.
    int ModeOf(int width, int height, int depth) const {
        for (int i = 0; i < d8->displayModes.Count(); ++i) {
            const RENDER::DISPLAY_MODE& mode = d8->displayModes[i];
            if (mode.width == width && mode.height == height && mode.depth == depth)
                return i;
        }
        return -1;
    }

    D8::RECORDING_CONFIG config;
    std::unique_ptr<SCOPED_RECORDING_SOURCE> source;
    std::unique_ptr<RENDER::D8_INTERFACE> d8;
};

// D8Test with a geometric of one six-vertex triangle list (particle
// layout) on the opened interface, made again by Reopen.
class D8GeometricTest : public D8Test {
protected:
    void Reopen() {
        geometric.buffers.Clear();
        buffer = nullptr;
        Open();
        buffer = RENDER::CreateD8VertexBuffer(*d8, 1, RENDER::MakeParticleLayout(), 6, true, true);
        geometric.buffers.Add(buffer);
    }

    GCPTR<RENDER::VERTEX_BUFFER4> buffer;
    TEST_GEOMETRIC geometric;
};

// A DDS cube header of that edge and level count (32-bit pixels) with room
// for its data; fields are written little-endian byte by byte.
inline std::vector<std::uint8_t> MakeDds(int edge, int levels, std::size_t data) {
    std::vector<std::uint8_t> file(128 + data, 0);
    const auto put = [&](int offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    put(0, 0x20534444);
    put(4, 124);
    put(12, static_cast<std::uint32_t>(edge));
    put(16, static_cast<std::uint32_t>(edge));
    put(28, static_cast<std::uint32_t>(levels));
    put(76, 32);
    put(80, 0x40);
    put(88, 32);
    put(108, 0x1000);
    put(112, 0xFE00);
    return file;
}

// Device states for drawing texels as they are: identity transforms; no
// depth test, culling, lighting, blending, fog, alpha or stencil test;
// stage 0 gives the texture's colour and alpha, point-sampled without
// mipmaps, from coordinate set 0 untransformed; stage 1 off.
inline void SetUpTexelDraw(D8::DEVICE& device) {
    D8::MATRIX identity;
    for (int i = 0; i < 4; ++i) identity.m[i * 5] = 1.0f;
    for (D8::TRANSFORMSTATE t : {D8::TS_WORLD, D8::TS_VIEW, D8::TS_PROJECTION})
        device.SetTransform(t, identity);
    for (auto [state, value] : {std::pair{D8::RS_ZENABLE, 0u},
                                {D8::RS_CULLMODE, D8::CULL_NONE},
                                {D8::RS_LIGHTING, 0u},
                                {D8::RS_ALPHABLENDENABLE, 0u},
                                {D8::RS_FOGENABLE, 0u},
                                {D8::RS_ALPHATESTENABLE, 0u},
                                {D8::RS_STENCILENABLE, 0u}})
        device.SetRenderState(state, value);
    for (auto [type, value] :
         {std::pair<D8::TEXTURESTAGESTATE, std::uint32_t>{D8::TSS_COLOROP, D8::TOP_SELECTARG1},
          {D8::TSS_COLORARG1, D8::TA_TEXTURE},
          {D8::TSS_ALPHAOP, D8::TOP_SELECTARG1},
          {D8::TSS_ALPHAARG1, D8::TA_TEXTURE},
          {D8::TSS_TEXCOORDINDEX, 0u},
          {D8::TSS_TEXTURETRANSFORMFLAGS, 0u},
          {D8::TSS_MAGFILTER, D8::TEXF_POINT},
          {D8::TSS_MINFILTER, D8::TEXF_POINT},
          {D8::TSS_MIPFILTER, D8::TEXF_NONE}})
        device.SetTextureStageState(0, type, value);
    device.SetTextureStageState(1, D8::TSS_COLOROP, D8::TOP_DISABLE);
}

inline float BitsToFloat(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
