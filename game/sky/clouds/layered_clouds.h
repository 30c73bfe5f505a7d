#pragma once

// The layered deck (cloud type 2): an overcast between a lower and an upper
// height drawn as three layers that stay centred under the camera and scale
// with its far distance: the deck's underside seen from below ("Down"), its
// top seen from above ("Up") and a band round the horizon under it
// ("Side"), tinted with the sky state's cloud colours. The controller is a
// camera-dependent part of the terrain scene; each frame it follows the
// camera's height (the immersion of weather.h) and puts the layers that fit
// it into the scene.

#include <cstdint>
#include <memory>

#include "core/maths/matrix.h"
#include "render/device/backlog_geometric.h"
#include "render/device/render_interface.h"
#include "scene/objects/render_object.h"
#include "scene/view/scene.h"
#include "sky/wind.h"

namespace SKY {

enum CLOUD_LAYER { kLayerUp = 0, kLayerDown = 1, kLayerSide = 2, kLayers = 3 };

// The scales of the six "vex_cloudmagic" variables: per layer (Down, Up,
// Side) the horizontal scale per unit of view distance and the vertical one
// per unit of height.
struct CLOUD_MAGIC {
    float values[6] = {0.0285f, 0.0255f, 0.0285f, 0.02539f, 0.95f, 1.0f};
};
CLOUD_MAGIC& CloudMagic();

// The height a layer is drawn at for a deck height x and view distance v:
// x from 8990 on, falling linearly to 1000 at 3000, at least 1000 below.
float LayerHeight(float x, float viewDistance);
// The layer's matrix under the camera at (cx, cy).
MATRIX4 LayerMatrix(CLOUD_LAYER layer, float viewDistance, float cx, float cy, float lower, float upper);

// The stage matrix that turns a camera-space position into the deck
// texture's coordinates: the point's offset from the drift point over the
// texture's period of 5000.
MATRIX4 LayerTextureMatrix(const MATRIX4& camera, const VECTOR3& drift);
// The drift point after the wind moved it, kept within a period of the camera.
VECTOR3 FollowDrift(const VECTOR3& drift, const VECTOR3& camera);

// A layer's geometry in its own space: a disc (Up, Down) or an open band
// (Side), drawn without lighting in its cloud colour; the discs carry the
// deck's tiling texture, its coordinates taken from the camera-space
// position through the stage's matrix, so that it scrolls with the wind.
class R_CLOUD_LAYER : public ROBJECT {
public:
    explicit R_CLOUD_LAYER(CLOUD_LAYER layer);
    ~R_CLOUD_LAYER() override;
    // Drawn with the opaque objects: the layer lies round the camera, so
    // among the blended ones (nearest last) it would come last and cover
    // every blended draw before it that writes no depth.
    void PrepareDraw(int* wantsRender) override {
        *wantsRender = 0;
        Render();
    }
    void Render() override;
    ROBJECT* Clone() const override;
    const CORE::STRING& GetTypeName() const override;
    int IsGeometric() const override { return 1; }

    // This frame's camera and drift point of the texture.
    void SetTexturing(const MATRIX4& camera, const VECTOR3& drift) {
        stageMatrix_ = LayerTextureMatrix(camera, drift);
    }
    // The pass the layer draws with (null before its first draw).
    const RENDER::PASS* Pass() const;

    // The vertices of the layer with the colour (0x00RRGGBB).
    static int BuildVertices(CLOUD_LAYER layer, std::uint32_t colour, RENDER::VERTEX2D* out);
    static constexpr int kVertices = 6 * 48;

private:
    R_CLOUD_LAYER(const R_CLOUD_LAYER& other);
    void MakeDrawing();

    CLOUD_LAYER layer_;
    MATRIX4 stageMatrix_ = MATRIX4::Identity;
    bool textured_ = false;
    GCPTR<RENDER::SHADER> shader_;
    GCPTR<RENDER::GEOMETRIC> geometric_;
    GCPTR<RENDER::VERTEX_BUFFER4> buffer_;
};

class VEX_LAYERED_CLOUDS_CONTROLLER : public SCENE::CAMDEPENDED {
public:
    // Registers the six variables; the layers are made on the first frame.
    // The deck's texture drifts with its own copy of the wind.
    VEX_LAYERED_CLOUDS_CONTROLLER(float lower, float upper, const WIND& wind);
    ~VEX_LAYERED_CLOUDS_CONTROLLER() override;
    VEX_LAYERED_CLOUDS_CONTROLLER(const VEX_LAYERED_CLOUDS_CONTROLLER&) = delete;
    VEX_LAYERED_CLOUDS_CONTROLLER& operator=(const VEX_LAYERED_CLOUDS_CONTROLLER&) = delete;

    void OnCamera(SCENE& scene, const MATRIX4& camera) override;
    // Takes every layer out of the scene (before the scene or the controller goes).
    void Leave(SCENE& scene);
    bool InScene(CLOUD_LAYER layer) const { return nodes_[layer] != nullptr; }

private:
    void Put(SCENE& scene, CLOUD_LAYER layer, bool in);

    float lower_, upper_;
    std::unique_ptr<WIND> wind_;
    VECTOR3 drift_{0, 0, 0};
    std::int64_t lastSecond_ = -1;
    std::unique_ptr<OBJECT> layers_[kLayers];
    SCENE::OBJECT_LIST::NODE* nodes_[kLayers] = {nullptr, nullptr, nullptr};
};

}  // namespace SKY
