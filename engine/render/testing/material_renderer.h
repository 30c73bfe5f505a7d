#pragma once

// A recording renderer for the material, texture-animation and 2D tests: the
// fake renderer (with its standard shaders) plus textures that keep their
// pixels, a quiet UNIVERSAL shader, and a quiet geometric whose draws
// are recorded in memory without allocating (for the no-allocation checks).
// Pictures for the loaders are written by the project's codecs.
//
//     MATERIAL_RENDERER_FACTORY factory(config);
//     RENDER::EnumerateInterfaces();
//     RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
//     MATERIAL_RENDERER& renderer = MATERIAL_RENDERER::Current();

#include <cstdint>
#include <string>
#include <vector>

#include "render/shaders/render_pass.h"
#include "render/shaders/standard_material.h"
#include "render/testing/fake_renderer.h"
#include "render/testing/fake_renderer_resources.h"

namespace SCENE_TESTING {

// A texture that keeps what was loaded.
class PIXEL_TEXTURE : public RENDER_TESTING::FAKE_TEXTURE {
public:
    void LoadFrame(const GCPTR<BITMAPIO::ONE_FRAME3>& frame) override;
    void Load(ITF format, const void* pixels, int width, int height, int mip) override;
    // Copies the rectangle into the bytes of the last load.
    bool LoadRect(ITF format, const void* pixels, int pitch, int x, int y, int width, int height) override;

    std::vector<std::uint8_t> bytes;  // the last load's bytes (32-bit words for frames)
    std::vector<std::uint32_t> Words() const;
    int loads = 0;
    int rectLoads = 0;
    int lastMip = -1;
};

// A vertex buffer in memory that records nothing while locked.
class MEMORY_VERTEX_BUFFER : public RENDER::VERTEX_BUFFER4 {
public:
    MEMORY_VERTEX_BUFFER(const RENDER::VERTEX_FORMAT& format, int capacity);

    const RENDER::VERTEX_FORMAT& GetFormat() const override { return format_; }
    int GetCapacity() const override { return capacity_; }
    void Restore() override {}
    int GetSize() const override { return static_cast<int>(memory_.size()); }
    void* LockAll() override { return Lock(0); }
    void UnlockAll() override { Unlock(); }
    void* Lock(int) override;
    void Unlock() override { locked = 0; }
    void SetPrimitiveKind(int value) override { kind = value; }
    void SetCount(int value) override { count = value; }
    bool IsValid() const override { return true; }

    const RENDER::VERTEX2D* Vertices() const {
        return reinterpret_cast<const RENDER::VERTEX2D*>(memory_.data());
    }

    // Locks of every memory vertex buffer so far.
    static long long& LockCount();

    int kind = RENDER::PRIMITIVE_TRIANGLE_LIST;
    int count = 0;
    int locked = 0;

private:
    RENDER::VERTEX_FORMAT format_;
    int capacity_;
    std::vector<std::uint8_t> memory_;
};

class MEMORY_GEOMETRIC : public RENDER::BGEOMETRIC {
public:
    bool MustKeep() const override { return false; }
    void ReleaseBuffer() override {}
    const RENDER::VERTEX_BUFFER_LIST* AcquireBuffer() override { return &buffers_; }
    const RENDER::VERTEX_BUFFER_LIST& GetVertexBuffers() const override { return buffers_; }
    const RENDER::GEOMETRIC_DESCRIPTION& GetDescription() const override { return description_; }
    GCPTR<RENDER::VERTEX_BUFFER4> CreateVertexBuffer(int contentType, const RENDER::VERTEX_FORMAT& format,
                                                     int count, int word, int isStatic) override;
    RENDER::BGEOMETRIC* Clone() const override { return new MEMORY_GEOMETRIC; }

private:
    RENDER::VERTEX_BUFFER_LIST buffers_;
    RENDER::GEOMETRIC_DESCRIPTION description_;
};

class UNIVERSAL_SHADER : public RENDER::SHADER_UNIVERSAL_PASSES {
public:
    void GetSurfaceInfo(RENDER::SURFACE_INFO& info) const override { info = RENDER::SURFACE_INFO(); }
    void GetTextureName(CORE::STRING& name) const override { name = ""; }
    RENDER::SHADER* Clone() const override { return new UNIVERSAL_SHADER(*this); }
    void OnColorBlockChanged(const RENDER::UNIVERSAL_COLOR_BLOCK&, int flag) override { colorFlag = flag; }
    void OnOptionsChanged(const RENDER::SHADER_OPTIONS&, int flag) override { optionsFlag = flag; }
    void OnPassesChanged(const RENDER::PASS_LIST&, int flag) override { passesFlag = flag; }

    int colorFlag = -1;
    int optionsFlag = -1;
    int passesFlag = -1;
};

// The engine's standard shader with the fake's device path.
using STANDARD_SHADER = RENDER_TESTING::FAKE_STANDARD_SHADER;

// One RenderGeometric: the 2D state it drew with.
struct DRAW {
    int kind = 0;
    std::vector<RENDER::VERTEX2D> vertices;
    RENDER::SHADER_OPTIONS options;
    RENDER::UNIVERSAL_COLOR_BLOCK colors;
    int sourceBlend = 0;
    int destinationBlend = 0;
    int addressU = -1;
    int addressV = -1;
    int filter = -1;
    RENDER::TEXTURE* texture = nullptr;  // the pass stage's current texture
    bool textured = false;
    int fog = -1;
};

// The fake's configuration (water, supported stages and gloss are the
// fake's own).
struct MATERIAL_RENDERER_CONFIG : RENDER_TESTING::FAKE_RENDERER_CONFIG {};

class MATERIAL_RENDERER : public RENDER_TESTING::FAKE_RENDERER {
public:
    explicit MATERIAL_RENDERER(const MATERIAL_RENDERER_CONFIG& config);
    ~MATERIAL_RENDERER() override;

    // The set-up renderer (the front-end's current one).
    static MATERIAL_RENDERER& Current();

    RENDER::TEXTURE* CreateTexture() override;
    RENDER::BGEOMETRIC* CreateGeometric() override { return new MEMORY_GEOMETRIC; }
    RENDER::SHADER* CreateShader(const CORE::STRING& className, VFS::ISTREAM* stream) override;
    int RenderGeometric(RENDER::BGEOMETRIC* geometric, RENDER::SHADER* shader) override;
    void EnableFog(int on) override { fog = on; }

    MATERIAL_RENDERER_CONFIG materialConfig;
    // Draws recorded while recording is on; drawCount always counts.
    std::vector<DRAW> draws;
    bool recording = true;
    int drawCount = 0;
    int fog = 0;
};

// Answers RENDER::ENUMERATE_INTERFACES with one MATERIAL_RENDERER.
class MATERIAL_RENDERER_FACTORY : public subscriber2<RENDER::ENUMERATE_INTERFACES> {
public:
    explicit MATERIAL_RENDERER_FACTORY(const MATERIAL_RENDERER_CONFIG& config) : config_(config) {}
    void OnEvent(RENDER::ENUMERATE_INTERFACES*) override;

private:
    MATERIAL_RENDERER_CONFIG config_;
};

// ---- pictures ----

// A picture file written by the codec of its extension (".tga", ".png", ...).
void WritePicture(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels);
// A width x height picture of one colour.
void WriteSolidPicture(const std::string& path, int width, int height, std::uint32_t color);
// An image list naming the files, one per line.
void WriteImageList(const std::string& path, const std::vector<std::string>& names);

}  // namespace SCENE_TESTING
