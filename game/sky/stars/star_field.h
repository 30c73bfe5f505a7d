#pragma once

// The star field's geometry: each chosen star a small square on a sphere of
// 1000 round the camera, laid out in catalogue coordinates, sized by its
// magnitude and faded near the sun by daylight (out in twilight, at night
// and in a solar eclipse). The squares are rebuilt only when the sun or the
// sky's rotation changes.

#include "core/containers/array.h"
#include "core/maths/matrix.h"
#include "render/device/geometry_backlog.h"
#include "sky/stars/star_catalogue.h"

namespace SKY {

// The most stars 16-bit indices reach (vertex 4 x 16383 + 3).
inline constexpr int kMostStars = 16384;
inline constexpr float kStarSphere = 1000.0f;

struct STAR_FADE {
    float low = -1.0f, high = -1.0f;
};
// The cosine band to the sun over which stars fade, from the sun's height
// and the eclipse amount.
STAR_FADE StarFadeThresholds(float sunZ, float eclipse);
// 1 for a star well away from the sun (cosine below low), 0 near it.
float StarFade(const STAR_FADE& fade, float cosine);
// The half-size of a star of the magnitude at full visibility f = 1.
float StarHalfSize(double magnitude, float fade);

// Fills the source with four corners and two triangles a star (at most
// kMostStars of them), their normals pointing at the centre.
void BuildStarGeometry(const CORE::ARRAY<ASTROLOGY::STAR_DEF>& stars, const VECTOR3& sunDirection,
                       const MATRIX4& rotation, float eclipse, RENDER::MESH_SOURCE& source);

// Rebuilds only when the sun's direction or the sky's rotation changed
// (exact comparison), as the sky time moves.
class STAR_MODIFIER {
public:
    explicit STAR_MODIFIER(CORE::ARRAY<ASTROLOGY::STAR_DEF> stars) : stars_(std::move(stars)) {}
    // True when it rebuilt the source.
    bool Process(const VECTOR3& sunDirection, const MATRIX4& rotation, float eclipse,
                 RENDER::MESH_SOURCE& source);
    int Builds() const { return builds_; }

private:
    CORE::ARRAY<ASTROLOGY::STAR_DEF> stars_;
    VECTOR3 sun_{-666.0f, -666.0f, -666.0f};
    MATRIX4 rotation_{{{-666.0f, -666.0f, -666.0f, -666.0f},
                       {-666.0f, -666.0f, -666.0f, -666.0f},
                       {-666.0f, -666.0f, -666.0f, -666.0f},
                       {-666.0f, -666.0f, -666.0f, -666.0f}}};
    int builds_ = 0;
};

}  // namespace SKY
