#pragma once

// The shown particle clouds in the world's picture: one render object in
// the terrain scene draws every shown cloud of the controller, farthest
// first, each as its three layers of camera-facing textured particles
// (small, medium and big from below, big first from above), faded by the
// cloud's age and tinted with the lower cloud colour.

#include <cstdint>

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

class R_GENERAL_CLOUDS : public ROBJECT {
public:
    R_GENERAL_CLOUDS();
    ~R_GENERAL_CLOUDS() override;
    void PrepareDraw(int* wantsRender) override { *wantsRender = clouds_.IsEmpty() ? 0 : 1; }
    void Render() override;
    ROBJECT* Clone() const override;
    const CORE::STRING& GetTypeName() const override;

    // The frame's shown clouds (their places moved by the drift) and camera.
    void SetFrame(const CORE::ARRAY<const CLOUD_RECORD*>& clouds, const VECTOR3& drift,
                  const MATRIX4& camera);
    int Drawn() const { return drawn_; }

private:
    R_GENERAL_CLOUDS(const R_GENERAL_CLOUDS& other);
    RENDER::SHADER* Shader(int layer, int variant);
    void DrawLayer(const CORE::ARRAY<CLOUD_PARTICLE>& particles, int layer, int variant,
                   const VECTOR3& centre, std::uint32_t colour);

    CORE::ARRAY<const CLOUD_RECORD*> clouds_;
    VECTOR3 drift_{0, 0, 0};
    MATRIX4 camera_ = MATRIX4::Identity;
    GCPTR<RENDER::SHADER> shaders_[3][4];
    GCPTR<RENDER::GEOMETRIC> geometric_;
    GCPTR<RENDER::VERTEX_BUFFER4> buffer_;
    CORE::ARRAY<RENDER::VERTEX2D> scratch_;
    int drawn_ = 0;
};

}  // namespace SKY
