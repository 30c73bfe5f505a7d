#pragma once

// The rain drawn in the world's rain pass: the drops of NEW_RAIN round the
// camera as one alpha-blended line list (16-byte vertices), only while the
// camera is below the deck's upper height and the fall is visible.

#include <cstdint>
#include <vector>

#include "core/maths/matrix.h"
#include "render/device/backlog_geometric.h"
#include "render/device/render_interface.h"
#include "sky/rain/rain.h"

namespace SKY {

// The vertex format of RAIN_VERTEX: stride 16, colour 0 at 12 (DWORD).
RENDER::VERTEX_FORMAT MakeRainVertexFormat();

class RAIN_DRAWING {
public:
    explicit RAIN_DRAWING(RAIN_INPUTS& inputs) : inputs_(inputs) {}
    // Steps and draws the rain at game time now round the camera (its world
    // matrix); nothing at or above the upper height.
    void Draw(const MATRIX4& camera, std::int32_t now, float upperHeight);

    const RAIN_STATE& State() const { return state_; }
    NEW_RAIN& Model() { return model_; }
    // Streaks drawn in the last frame (0 when hidden).
    int StreaksDrawn() const { return drawn_; }

private:
    void MakeDrawing();

    RAIN_INPUTS& inputs_;
    RAIN_STATE state_;
    NEW_RAIN model_;
    bool reset_ = false;
    int drawn_ = 0;
    std::vector<RAIN_VERTEX> vertices_;
    GCPTR<RENDER::SHADER> shader_;
    GCPTR<RENDER::GEOMETRIC> geometric_;
    GCPTR<RENDER::VERTEX_BUFFER4> buffer_;
};

}  // namespace SKY
