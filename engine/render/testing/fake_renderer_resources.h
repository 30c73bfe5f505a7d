#pragma once

// The recording renderer's device resources (fake_renderer.h): plain memory,
// every operation logged.

#include <string>
#include <vector>

#include "render/device/render_interface.h"
#include "render/particles/particle_system.h"
#include "render/shaders/standard_material.h"

namespace RENDER_TESTING {

class FAKE_RENDERER;

class FAKE_TEXTURE : public RENDER::TEXTURE {
public:
    void LoadFrame(const GCPTR<BITMAPIO::ONE_FRAME3>& frame) override;
    void Load(ITF format, const void* pixels, int width, int height, int mip) override;
    // Logged; taken when the texture holds one level of that format and the
    // rectangle lies inside it.
    bool LoadRect(ITF format, const void* pixels, int pitch, int x, int y, int width, int height) override;
    ITF GetFormat() const override { return format_; }
    int GetDeviceSize() const override;

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }

private:
    ITF format_ = 0;
    int width_ = 0;
    int height_ = 0;
    int mip_ = 0;
};

class FAKE_VERTEX_BUFFER : public RENDER::VERTEX_BUFFER4 {
public:
    FAKE_VERTEX_BUFFER(int contentType, const RENDER::VERTEX_FORMAT& format, int capacity, int isStatic);
    ~FAKE_VERTEX_BUFFER() override;

    const RENDER::VERTEX_FORMAT& GetFormat() const override { return format_; }
    int GetCapacity() const override { return capacity_; }
    void Restore() override;
    int GetSize() const override { return static_cast<int>(memory_.size()); }
    void* LockAll() override { return Lock(0); }
    void UnlockAll() override { Unlock(); }
    // Null while invalid (after a lost device).
    void* Lock(int discard) override;
    void Unlock() override;
    void SetPrimitiveKind(int kind) override;
    void SetCount(int count) override;
    bool IsValid() const override { return valid_; }

    void Invalidate() { valid_ = false; }
    int GetPrimitiveKind() const { return kind_; }
    int GetCount() const { return count_; }
    int IsLocked() const { return locked_; }
    const std::uint8_t* Data() const { return memory_.data(); }

private:
    RENDER::VERTEX_FORMAT format_;
    int capacity_;
    int kind_;
    int count_ = 0;
    int locked_ = 0;
    bool valid_ = true;
    std::vector<std::uint8_t> memory_;
};

class FAKE_GEOMETRIC : public RENDER::BGEOMETRIC {
public:
    bool MustKeep() const override { return mustKeep; }
    void ReleaseBuffer() override;
    const RENDER::VERTEX_BUFFER_LIST* AcquireBuffer() override;
    const RENDER::VERTEX_BUFFER_LIST& GetVertexBuffers() const override { return buffers_; }
    const RENDER::GEOMETRIC_DESCRIPTION& GetDescription() const override { return description; }
    GCPTR<RENDER::VERTEX_BUFFER4> CreateVertexBuffer(int contentType, const RENDER::VERTEX_FORMAT& format,
                                                     int count, int word, int isStatic) override;
    RENDER::BGEOMETRIC* Clone() const override;

    // Set by a dynamic vertex buffer.
    bool mustKeep = false;
    RENDER::GEOMETRIC_DESCRIPTION description;

private:
    RENDER::VERTEX_BUFFER_LIST buffers_;
    RENDER::VERTEX_BUFFER_LIST released_;
};

// The engine's standard shader (reading, materials, transparency) with the
// fake device's path: the stages it supports (bit n: stage n) and whether
// gloss rides in the diffuse alpha.
class FAKE_STANDARD_SHADER : public RENDER::SHADER_STANDARD {
public:
    RENDER::SHADER* Clone() const override;
    bool IsStageSupported(int stage) const override {
        return stage >= 0 && stage < 32 && ((supportedStages >> stage) & 1u) != 0;
    }
    bool IsGlossInAlpha() const override { return glossInAlpha; }

    unsigned supportedStages = 0xFFFF;
    bool glossInAlpha = false;
};

// The shader classes without an engine body ("PODLO").
class FAKE_SHADER : public RENDER::SHADER {
public:
    FAKE_SHADER(const CORE::STRING& className, bool fromStream)
        : className_(className), fromStream_(fromStream) {}
    void GetSurfaceInfo(RENDER::SURFACE_INFO& info) const override { info = RENDER::SURFACE_INFO(); }
    void GetTextureName(CORE::STRING& name) const override { name = ""; }
    bool IsTransparent() const override { return false; }
    RENDER::SHADER* Clone() const override { return new FAKE_SHADER(*this); }

    const CORE::STRING& GetClassName() const { return className_; }
    bool IsFromStream() const { return fromStream_; }

private:
    CORE::STRING className_;
    bool fromStream_;
};

// The UNIVERSAL shader: transparency by its passes; announcements logged.
class FAKE_UNIVERSAL_SHADER : public RENDER::SHADER_UNIVERSAL {
public:
    void GetSurfaceInfo(RENDER::SURFACE_INFO& info) const override { info = RENDER::SURFACE_INFO(); }
    void GetTextureName(CORE::STRING& name) const override { name = ""; }
    RENDER::SHADER* Clone() const override { return new FAKE_UNIVERSAL_SHADER(*this); }
    void OnColorBlockChanged(const RENDER::UNIVERSAL_COLOR_BLOCK& block, int flag) override;
    void OnOptionsChanged(const RENDER::SHADER_OPTIONS& options, int flag) override;
    // Logs the pass count with the first pass's blend pair.
    void OnPassesChanged(const RENDER::PASS_LIST& list, int flag) override;
};

// "VERTEX" claims a device light when placed; "SUNSPECULAR" claims none.
class FAKE_LIGHT : public RENDER::LIGHT {
public:
    FAKE_LIGHT(FAKE_RENDERER& renderer, const RENDER::LIGHT_DESC& description);
    ~FAKE_LIGHT() override;
    RENDER::LIGHT* Clone() const override;
    void Place() override;
    void Apply(const RENDER::SURFACE_INFO& surface, const VECTOR3& center, float radius) override;
    void SwitchOff() override;

    // The claimed device light, -1 when dark.
    int GetDeviceIndex() const { return deviceIndex_; }

private:
    FAKE_RENDERER& renderer_;
    int deviceIndex_ = -1;
};

class FAKE_PARTICLE_SYSTEM : public RENDER::PARTICLE_SYSTEM {};

// "name(a, b, ...)" for the call log.
std::string Call(const char* name, std::initializer_list<std::string> arguments = {});
std::string Hex(std::uint32_t value);
std::string Number(double value);

}  // namespace RENDER_TESTING
