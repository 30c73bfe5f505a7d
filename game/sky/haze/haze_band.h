#pragma once

// The horizon haze in the world's picture: a camera-dependent part of the
// terrain scene that, before the world is drawn and after the stars, draws
// an open band of radius 1000 round the camera, opaque below the horizon
// and fading upward (horizon_haze.h), turned so that its highest fade faces
// the sun. Its texture is made again only when the sun's direction changes.

#include <cstdint>

#include "core/containers/array.h"
#include "render/device/backlog_geometric.h"
#include "render/device/render_interface.h"
#include "scene/view/scene.h"

class TEXTURE_ANIMATION;

namespace SKY {

// The band's segments round the camera.
inline constexpr int kHazeSegments = 32;

// The band's triangles in its own frame (z up, radius 1000, rings at 500, 0
// and -200), six vertices a segment for each of its two rings of faces.
CORE::ARRAY<RENDER::VERTEX2D> HazeBandVertices();

class HAZE_BAND : public SCENE::CAMDEPENDED {
public:
    HAZE_BAND();
    void OnCamera(SCENE& scene, const MATRIX4& camera) override;
    // The textures made so far (one a change of the sun's direction).
    int TexturesMade() const { return texturesMade_; }

private:
    void MakeDrawing();
    void MakeTexture();

    CORE::ARRAY<RENDER::VERTEX2D> vertices_;
    VECTOR3 sunOfTexture_{-666.0f, -666.0f, -666.0f};
    GCPTR<RENDER::SHADER> shader_;
    GCPTR<RENDER::GEOMETRIC> geometric_;
    GCPTR<RENDER::VERTEX_BUFFER4> buffer_;
    int texturesMade_ = 0;
};

}  // namespace SKY
