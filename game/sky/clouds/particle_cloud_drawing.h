#pragma once

// The shown particle clouds in the world's picture: each shown cloud is one
// camera-dependent scene object whose render object draws the cloud's three
// layers of camera-facing textured particles, faded by the cloud's age and
// tinted with the lower cloud colour, the layer nearest the camera last
// (from below the small one at the bottom, from above the big one). The
// scene sorts the clouds among the other blended objects, farthest first.
// The particles are laid out once from the cloud's shape seed; their
// billboards are rebuilt every third frame it is drawn (and on the first
// after it was hidden or out of view) into dynamic vertex buffers,
// round the cloud's centre, so that the cloud moves with its object's
// matrix in between. A cloud outside the view's frustum draws nothing (one
// in the screen's corners still does).

#include <cstdint>
#include <memory>

#include "core/containers/array.h"
#include "core/maths/matrix.h"
#include "render/device/backlog_geometric.h"
#include "render/device/render_interface.h"
#include "scene/objects/render_object.h"
#include "sky/clouds/cloud_field.h"
#include "sky/clouds/particle_clouds.h"

namespace SKY {

// The names of a layer's textures (layer 0 big, 1 medium, 2 small).
CORE::STRING CloudColourTexture(int layer);
CORE::STRING CloudAlphaTexture(int layer, int variant);

// The six vertices of each particle of a layer round the cloud's centre,
// facing the camera along its right and up axes; answers the count.
int CloudLayerVertices(const CORE::ARRAY<CLOUD_PARTICLE>& particles, const VECTOR3& centre,
                       const VECTOR3& right, const VECTOR3& up, std::uint32_t colour, RENDER::VERTEX2D* out,
                       int capacity);

// The clouds' shaders, one a (layer, variant), made on first use and shared
// by every cloud of a controller; their textures come from the effects'
// texture cache when the effects are installed, else they are loaded here.
class CLOUD_SHADERS {
public:
    RENDER::SHADER* Shader(int layer, int variant);

private:
    GCPTR<RENDER::SHADER> shaders_[3][4];
};

// One shown cloud, drawn round its owning object's place.
class R_GENERAL_CLOUDS : public ROBJECT {
public:
    static constexpr int kRebuildFrames = 3;

    R_GENERAL_CLOUDS(const CLOUD_RECORD& cloud, std::shared_ptr<CLOUD_SHADERS> shaders);
    ~R_GENERAL_CLOUDS() override;
    // Nothing to draw while hidden, faded out or out of the view.
    void PrepareDraw(int* wantsRender) override;
    void Render() override;
    ROBJECT* Clone() const override;
    const CORE::STRING& GetTypeName() const override;
    bool GetBoundingBox(VECTOR3& min, VECTOR3& max, float& radius) const override;

    // The cloud's age (its fading) and whether it is shown, each step.
    void SetState(float age, bool shown);
    int Alpha() const { return alpha_; }
    float Radius() const { return radius_; }
    // How often the billboards were rebuilt.
    int Builds() const { return builds_; }

    // The cloud layers all clouds drew since the last call (the probe's count).
    static int TakeDrawnLayers();

private:
    R_GENERAL_CLOUDS(const R_GENERAL_CLOUDS& other);
    void Rebuild(const MATRIX4& camera);
    void DrawLayer(int layer);

    CLOUD_LAYERS layers_;
    int variants_[3] = {0, 0, 0};
    std::shared_ptr<CLOUD_SHADERS> shaders_;
    float radius_ = 0.0f;
    float age_ = 0.0f;
    bool shown_ = true;
    int alpha_ = 0;
    int frame_ = 0, builds_ = 0;
    bool stale_ = true;       // hidden or out of view since the last rebuild
    bool fromAbove_ = false;  // the camera was above the cloud at the last rebuild
    GCPTR<RENDER::GEOMETRIC> geometric_[3];
    GCPTR<RENDER::VERTEX_BUFFER4> buffers_[3];
    int counts_[3] = {0, 0, 0};
};

}  // namespace SKY
