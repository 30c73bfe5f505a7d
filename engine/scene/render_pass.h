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
#include "scene/render_interface.h"

class TEXTURE_ANIMATION;

namespace RENDER {

class SHADER_STANDARD;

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

// The UNIVERSAL shader with its passes: renderers derive their UNIVERSAL
// shader from this class and draw the passes in order.
class SHADER_UNIVERSAL_PASSES : public SHADER_UNIVERSAL {
public:
    PASS_LIST passes;

    // The passes were rewritten (flag 1 from a material, 0 from 2D drawing).
    virtual void OnPassesChanged(const PASS_LIST& list, int flag) = 0;

    // Rewrites colours, options and passes from a standard shader: depth
    // write when opaque, culling unless two-sided, one pass with map 1's
    // texture, unblended when opaque.
    void SetFromStandard(const SHADER_STANDARD& standard);
};

}  // namespace RENDER
