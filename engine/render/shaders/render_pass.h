#pragma once

// Render passes: what the data-described "UNIVERSAL" shader draws, one pass
// after the other, each pass a list of texture stages with its blend pair.
// Blend codes: 1 zero, 2 one, 3 source colour, 4 its inverse, 5 source
// alpha, 6 its inverse, 7 destination alpha, 8 its inverse, 9 destination
// colour, 10 its inverse, 11 source alpha saturated; (1, 2) draws without
// blending. Stage op codes 0..19 (above 19 disables the stage); argument
// codes 0 texture, 1 texture factor, 2 current.

#include <cstdint>

#include "core/containers/array.h"
#include "core/maths/matrix.h"
#include "core/runtime/referenceable.h"

class TEXTURE_ANIMATION;

namespace RENDER {

class PASS : public REFERENCEABLE {
public:
    // Everything of a stage but its texture.
    struct STAGE_SETTINGS {
        MATRIX4 textureMatrix = MATRIX4::Identity;
        int matrixSwitch = 0;
        int colorOperation = 2;
        int alphaOperation = 2;
        int colorArgument1 = 0;
        int alphaArgument1 = 0;
        int colorArgument2 = 2;
        int alphaArgument2 = 2;
        // >= 0 a texture-coordinate set; -98 camera-space position, -97
        // camera-space normal, -96 camera-space reflection vector.
        int coordinateSource = 0;
        int addressU = 0;  // 0 wrap, 1 clamp, 2 border
        int addressV = 0;
        std::uint32_t borderColor = 0;
        int filter = 3;
        float mipBias = 0.0f;
        float maxAnisotropy = 1.0f;
    };

    struct STAGE : STAGE_SETTINGS {
        STAGE() = default;
        // Clones the texture animation, copies the rest.
        STAGE(const STAGE& other);
        STAGE& operator=(const STAGE& other);
        // Deletes the texture animation.
        ~STAGE();

        TEXTURE_ANIMATION* texture = nullptr;  // owned
    };

    static constexpr int kBlendZero = 1;
    static constexpr int kBlendOne = 2;

    CORE::ARRAY<STAGE> stages;
    int destinationBlend = 6;
    int sourceBlend = 5;
    std::uint32_t textureFactor = 0xFFFFFFFFu;
    // What argument code 2 means in stage 0: 1 the texture factor, else the
    // diffuse colour.
    int stage0CurrentSource = 0;

    bool IsBlended() const { return !(destinationBlend == kBlendZero && sourceBlend == kBlendOne); }
};

using PASS_LIST = CORE::ARRAY<GCPTR<PASS>>;

}  // namespace RENDER

// The UNIVERSAL shader holds a pass list (render_interface.h includes this
// header for it); included last so that either header may come first.
#include "render/device/render_interface.h"

namespace RENDER {

class SHADER_UNIVERSAL;

// The UNIVERSAL shader once had its passes in a subclass; the name stays for
// the code that still uses it.
using SHADER_UNIVERSAL_PASSES = SHADER_UNIVERSAL;

}  // namespace RENDER
