#pragma once

// The star field in the world's picture: a camera-dependent part of the
// terrain scene that, before the world is drawn, draws the chosen stars as
// small squares on a sphere of 1000 round the camera, turned onto the local
// sky by the astronomy's star rotation, without depth or fog, so that
// everything of the world covers them. The stars are chosen once, on the
// first frame with a sky: those that can rise at the place and are brighter
// than the magnitude limit. Their squares go into a dynamic vertex buffer
// only when the sky time moved (the sun or the sky's turn changed).

#include <memory>

#include "core/containers/array.h"
#include "render/device/backlog_geometric.h"
#include "render/device/render_interface.h"
#include "scene/view/scene.h"
#include "sky/proto_sky.h"
#include "sky/stars/star_field.h"

namespace SKY {

// The faintest magnitude drawn (the limit of a device without hardware
// vertex processing).
inline constexpr double kStarMagnitudeLimit = 4.0;

// The catalogue's stars that can rise at the place and are brighter than the limit.
CORE::ARRAY<ASTROLOGY::STAR_DEF> ChooseStars(const ASTROLOGY::PROTO_SKY& sky, double longitude,
                                             double latitude, double magnitudeLimit);

// The squares of the source as drawn vertices (six a star; faded stars
// left out); answers the count.
int StarVertices(const RENDER::MESH_SOURCE& source, RENDER::VERTEX2D* out, int capacity);

class STAR_SKY : public SCENE::CAMDEPENDED {
public:
    // Over the program's sky (null until the first sky record).
    explicit STAR_SKY(const ASTROLOGY::PROTO_SKY* const* sky, double magnitudeLimit = kStarMagnitudeLimit)
        : sky_(sky), magnitudeLimit_(magnitudeLimit) {}
    void OnCamera(SCENE& scene, const MATRIX4& camera) override;
    int DrawnVertices() const { return vertices_.Count(); }
    // How often the vertex buffer was filled.
    int BufferFills() const { return fills_; }

private:
    void MakeDrawing(int vertices);
    void Draw(SCENE& scene, const MATRIX4& camera);

    const ASTROLOGY::PROTO_SKY* const* sky_;
    double magnitudeLimit_;
    std::unique_ptr<STAR_MODIFIER> modifier_;
    RENDER::MESH_SOURCE source_;
    CORE::ARRAY<RENDER::VERTEX2D> vertices_;
    GCPTR<RENDER::SHADER> shader_;
    GCPTR<RENDER::GEOMETRIC> geometric_;
    GCPTR<RENDER::VERTEX_BUFFER4> buffer_;
    int capacity_ = 0;
    bool bufferCurrent_ = false;
    int fills_ = 0;
};

}  // namespace SKY
