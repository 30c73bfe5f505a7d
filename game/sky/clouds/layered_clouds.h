#pragma once

// The layered deck (cloud type 2): an overcast between a lower and an upper
// height drawn as three layers, models of the data tool, that stay centred
// under the camera and scale with its far distance: the deck's underside
// seen from below ("Down"), its top seen from above ("Up") and a band round
// the horizon under it ("Side"), tinted with the sky state's cloud
// colours. The controller is a camera-dependent part of the terrain scene;
// each frame it follows the camera's height (the immersion of weather.h)
// and puts the layers that fit it into the scene.

#include <cstdint>
#include <memory>

#include "core/maths/matrix.h"
#include "scene/objects/scene_object.h"
#include "scene/view/scene.h"
#include "sky/wind.h"

class RMESH;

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

// The layers' models, each holding a mesh "clouds": a flat disc seen from
// below (Down) and from above (Up), an open cylinder round the horizon
// (Side); names under the program's folder, or other files in tests.
struct CLOUD_LAYER_FILES {
    const char* files[kLayers] = {"objects\\effects\\clouds\\CloudsLayerUp.o6",
                                  "objects\\effects\\clouds\\CloudsLayerDown.o6",
                                  "objects\\effects\\clouds\\CloudsLayerSide.o6"};
};

// Gives every material of the mesh a universal shader built from its
// standard one: unlit, drawn from both sides, one opaque pass (so drawn
// with the opaque objects: among the blended ones, nearest last, the layer
// round the camera would cover every blended draw that writes no depth).
// A pictured material takes its coordinates from the camera-space position
// through the stage's matrix and multiplies the picture by the pass's
// colour, a plain one shows the colour alone. Answers the materials turned.
int MakeCloudLayerShaders(RMESH& mesh);
// This frame's pass colour (0x00RRGGBB) and, for a pictured material, the
// stage matrix, in every pass of the mesh's universal shaders.
void SetCloudLayerPasses(RMESH& mesh, std::uint32_t colour, const MATRIX4& stage);

class VEX_LAYERED_CLOUDS_CONTROLLER : public SCENE::CAMDEPENDED {
public:
    // Registers the six variables; the layers' models load on the first frame.
    // The deck's texture drifts with its own copy of the wind.
    VEX_LAYERED_CLOUDS_CONTROLLER(float lower, float upper, const WIND& wind);
    VEX_LAYERED_CLOUDS_CONTROLLER(float lower, float upper, const WIND& wind, const CLOUD_LAYER_FILES& files);
    ~VEX_LAYERED_CLOUDS_CONTROLLER() override;
    VEX_LAYERED_CLOUDS_CONTROLLER(const VEX_LAYERED_CLOUDS_CONTROLLER&) = delete;
    VEX_LAYERED_CLOUDS_CONTROLLER& operator=(const VEX_LAYERED_CLOUDS_CONTROLLER&) = delete;

    void OnCamera(SCENE& scene, const MATRIX4& camera) override;
    // Takes every layer out of the scene (before the scene or the controller goes).
    void Leave(SCENE& scene);
    bool InScene(CLOUD_LAYER layer) const { return nodes_[layer] != nullptr; }
    // The layer's "clouds" mesh (null before the first frame or when its
    // model did not load).
    RMESH* Mesh(CLOUD_LAYER layer) const { return meshes_[layer]; }

private:
    void Load();
    void Put(SCENE& scene, CLOUD_LAYER layer, bool in);

    float lower_, upper_;
    std::unique_ptr<WIND> wind_;
    VECTOR3 drift_{0, 0, 0};
    std::int64_t lastSecond_ = -1;
    CLOUD_LAYER_FILES files_;
    bool loaded_ = false;
    OBJECT_HOLDER layers_[kLayers];
    RMESH* meshes_[kLayers] = {nullptr, nullptr, nullptr};
    SCENE::OBJECT_LIST::NODE* nodes_[kLayers] = {nullptr, nullptr, nullptr};
    bool wanted_[kLayers] = {false, false, false};
};

}  // namespace SKY
