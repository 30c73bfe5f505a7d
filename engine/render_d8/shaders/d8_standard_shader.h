#pragma once

// The standard material on the Direct3D 8 renderer, made by name under five
// class names ("STANDARD", "STANDARD10", "STANDARD11",
// "TERRAIN_BLEND_STANDARD11", "TERRAIN_FILTERBLEND_STANDARD11"). Its draw
// picks one of eleven ways from the maps present, its flags, the console
// variables and the device's shader versions: fixed-function stages (with
// the lights' extra passes), a pixel-program pass on the fixed-function
// vertex stage, a terrain vertex-program pass, or the two water passes.

#include <cstdint>

#include "render/shaders/standard_material.h"
#include "render_d8/shaders/d8_shader_factory.h"

namespace RENDER {

class D8_SHADER_STANDARD : public SHADER_STANDARD, public D8_SHADER_FLAVOUR {
public:
    explicit D8_SHADER_STANDARD(D8_INTERFACE& owner);
    D8_SHADER_STANDARD(const D8_SHADER_STANDARD& other);

    SHADER* Clone() const override { return new D8_SHADER_STANDARD(*this); }
    // The map slots this renderer draws: 1 and 12 always; 9 with
    // reflections; 4 with reflections, glossiness and gloss maps; 7 and 13
    // unless "r_nofiltercolor"; no other.
    bool IsMapUsed(int slot) const;
    // "d8glossinalpha" (default on) and the renderer takes gloss maps.
    bool IsGlossInDiffuseAlpha() const;
    bool IsStageSupported(int slot) const override { return IsMapUsed(slot); }
    bool IsGlossInAlpha() const override { return IsGlossInDiffuseAlpha(); }

    // Draws with the front-end's active lights.
    int Render(BGEOMETRIC& geometric) override;
    // The same with a given light list (may be null); the geometric may be
    // null only where "d8_minvssg" ends the draw first.
    int RenderWithLights(BGEOMETRIC* geometric, const CORE::ARRAY<LIGHT*>* lights);

    D8_INTERFACE& Owner() const { return *owner_; }

private:
    D8_INTERFACE* owner_;
};

// The terrain-pass flag (SetTerrainPassFlag, standard_material.h): while
// on, materials with map 1 draw through the terrain vertex programs.

}  // namespace RENDER
