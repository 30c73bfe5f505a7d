#pragma once

// The GL side of the emulated fixed-function pipeline: one streaming vertex
// buffer, a vertex array per FVF, the programs generated from pipeline keys
// (gl_pipeline.h) cached by key, one sampler object per stage, and the
// uniforms of every draw. Used by the GL device; needs its context current.

#include <cstdint>
#include <memory>

#include "platform/d8/d8_types.h"
#include "platform/d8/shader_assembly.h"

namespace D8 {

// What a draw reads of the device's state.
struct DRAW_STATE {
    const std::uint32_t* renderStates = nullptr;       // [256]
    const std::uint32_t (*stageStates)[32] = nullptr;  // [8][32]
    const unsigned* textures = nullptr;                // [8] GL names, 0 for none
    const bool* cubes = nullptr;                       // [8] the stage's texture is a cube map (may be null)
    const LIGHT* lights = nullptr;                     // [8]
    const bool* lightEnabled = nullptr;                // [8]
    const MATRIX* world = nullptr;
    const MATRIX* view = nullptr;
    const MATRIX* projection = nullptr;
    const MATRIX* textureMatrices = nullptr;  // [8]
    const MATERIAL* material = nullptr;
    float viewportWidth = 1.0f, viewportHeight = 1.0f;
    bool clipControl = true;
    // Translated programs in place of the fixed-function vertex stage or
    // texture stages (null: none), with the ids they are cached by, and
    // their constants ([96][4] and [8][4]).
    const SHADER_CODE* vertexProgram = nullptr;
    const SHADER_CODE* pixelProgram = nullptr;
    std::uint32_t vertexProgramId = 0, pixelProgramId = 0;
    const float (*vertexConstants)[4] = nullptr;
    const float (*pixelConstants)[4] = nullptr;
};

struct PIPELINE_STATISTICS {
    std::uint64_t draws = 0;
    std::uint64_t programHits = 0;
    std::uint64_t programsBuilt = 0;
    std::uint64_t uniformsSent = 0;     // uniforms whose value changed
    std::uint64_t programSwitches = 0;  // draws that changed the GL program
    std::uint64_t programsFailed = 0;   // programs GL would not compile or link
};

class FIXED_FUNCTION_GL {
public:
    FIXED_FUNCTION_GL();
    ~FIXED_FUNCTION_GL();
    FIXED_FUNCTION_GL(const FIXED_FUNCTION_GL&) = delete;
    FIXED_FUNCTION_GL& operator=(const FIXED_FUNCTION_GL&) = delete;

    RESULT Draw(const DRAW_STATE& state, PRIMITIVETYPE type, std::uint32_t startVertex,
                std::uint32_t primitiveCount, const void* vertices, std::uint32_t stride, std::uint32_t fvf);
    const PIPELINE_STATISTICS& Statistics() const;
    // Drops the GL programs built with a translated program's id.
    void Forget(std::uint32_t programId);

private:
    struct IMPL;
    std::unique_ptr<IMPL> impl_;
};

}  // namespace D8
