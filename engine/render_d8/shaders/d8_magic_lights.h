#pragma once

// Lights created by name on the Direct3D 8 renderer. "VERTEX" takes one of
// the device's lights while it is placed (a point, directional or spot
// light; any other kind is a point light); "SUNSPECULAR" holds no device
// light and adds the sun's highlight to the meshes the standard shader
// draws in the fixed-function way. The standard shader asks a light through
// its D8_MAGIC_LIGHT_FLAVOUR whether it adds a pass, and for the pass.

#include <cstdint>

#include "render/shaders/standard_material.h"
#include "render_d8/d8_events.h"

namespace RENDER {

class D8_INTERFACE;

// What a light's extra pass works with, and the flags of the draw it joins.
struct D8_LIGHT_PASS {
    BGEOMETRIC* geometric = nullptr;
    TEXTURE_ANIMATION* glossTexture = nullptr;
    const SHADER_STANDARD::MATERIAL::MAPPING* glossMapping = nullptr;
    int glossInAlpha = 0;
    int* drawn = nullptr;
    int* pending = nullptr;
};

class D8_MAGIC_LIGHT_FLAVOUR {
public:
    virtual ~D8_MAGIC_LIGHT_FLAVOUR() = default;
    virtual int IsVertexLight() const { return 0; }
    virtual int HasPass() const { return 0; }
    // Adds stages (or draws what is pending and starts a pass) from stage n
    // on; answers the new stage count.
    virtual int AddPass(int n, D8_LIGHT_PASS&) { return n; }
};

class D8_VERTEXLIGHT : public LIGHT, public D8_MAGIC_LIGHT_FLAVOUR {
public:
    D8_VERTEXLIGHT(D8_INTERFACE& owner, const LIGHT_DESC& description);

    LIGHT* Clone() const override { return new D8_VERTEXLIGHT(*this); }
    // Takes the lowest free device light from the interface's first free
    // index up to the smaller of the render settings' vertex lights and the
    // device's; none free: nothing.
    void Place() override;
    void Apply(const SURFACE_INFO&, const VECTOR3&, float) override {}
    // Gives the device light back.
    void SwitchOff() override;
    int IsVertexLight() const override { return 1; }

    int GetDeviceIndex() const { return deviceIndex_; }

private:
    D8_INTERFACE* owner_;
    int deviceIndex_ = -1;
};

class D8_SUN_SPECULAR_MAGIC_LIGHT : public LIGHT, public D8_MAGIC_LIGHT_FLAVOUR {
public:
    D8_SUN_SPECULAR_MAGIC_LIGHT(D8_INTERFACE& owner, const LIGHT_DESC& description);

    LIGHT* Clone() const override { return new D8_SUN_SPECULAR_MAGIC_LIGHT(*this); }
    void Place() override {}
    // Prepares the highlight of the surface about to be drawn.
    void Apply(const SURFACE_INFO& surface, const VECTOR3& center, float radius) override;
    void SwitchOff() override {}
    int HasPass() const override { return 1; }
    int AddPass(int n, D8_LIGHT_PASS& pass) override;

    // The prepared highlight.
    float color[3] = {0, 0, 0};
    float shininess = 0.0f;
    int active = 0;

private:
    D8_INTERFACE* owner_;
};

// The texture matrix of the phong stages: a camera-space normal is looked up
// at the phong map's point that faces the half vector between the sun and
// the camera's +z axis.
MATRIX4 HighlightMatrix(const MATRIX4& view, const VECTOR3& sunDirection);

}  // namespace RENDER
