#pragma once

// STATIC_SHADOW (controller type "C_STATIC_SHADOW"): a projected shadow
// under a static object. The controller renders the object once as seen
// from the sun into a small picture (grey silhouette on white), lays a grid
// over the ground under it (each point found by a ray from the light's side
// onto the current world) and adds the grid, textured with the picture and
// multiplying the ground's colour, to the owner as a child. Pictures are
// cached by the owner's world axes and shared by all copies of the
// controller. By the camera distance the grid is hidden, drawn with the
// depth test or drawn always. A change of the sun or of the "sshadow_*"
// settings rebuilds the shadow in the next frame. The console variables
// exist while any instance does.

#include "core/containers/array.h"
#include "core/runtime/controller.h"
#include "core/runtime/referenceable.h"
#include "render/device/geometry_backlog.h"
#include "scene/objects/scene_object.h"

class TEXTURE_ANIMATION;

struct STATIC_SHADOW_VARIABLES {
    float weight = 0.4f;         // sshadow_weight: grey level 255 - 255 x weight
    float rscale = 1.666f;       // sshadow_rscale: picture half-width / bounding radius
    float hideDist = 1000.0f;    // sshadow_hidedist
    float zAlwaysDist = 333.0f;  // sshadow_zalwaysdist
    float len = 666.0f;          // sshadow_len: ray length
    float zdelta = 0.6f;         // sshadow_zdelta: lift of every ground point
    int showPic = 0;             // sshadow_showpic
};
STATIC_SHADOW_VARIABLES& GetStaticShadowVariables();

class STATIC_SHADOW : public OBJECTCONTROLLERQ<STATIC_SHADOW> {
public:
    static constexpr const char kClassName[] = "STATIC_SHADOW";
    static constexpr const char kTypeName[] = "C_STATIC_SHADOW";
    // Grid cells across or down: 1 to this many (the grid's vertex indexes
    // stay within 16 bits).
    static constexpr int kMaxTessellation = 255;

    // One cached picture: the world matrix it was made for and the picture.
    struct SHTEX {
        SHTEX() = default;
        SHTEX(const SHTEX& other);
        SHTEX& operator=(const SHTEX& other);
        ~SHTEX();

        MATRIX4 key = MATRIX4::Identity;
        TEXTURE_ANIMATION* picture = nullptr;  // owned
    };
    class SHTEXA : public REFERENCEABLE {
    public:
        CORE::ARRAY<SHTEX> entries;
        // The last entry whose second and third axes lie within 0.1 of the
        // matrix's; -1 for none.
        int Find(const MATRIX4& matrix) const;
    };

    STATIC_SHADOW(int tessX, int tessY, int textureWidth, int textureHeight);
    // Shares the cache; the copy makes its own grid.
    STATIC_SHADOW(const STATIC_SHADOW& other);
    STATIC_SHADOW& operator=(const STATIC_SHADOW&) = delete;
    ~STATIC_SHADOW() override;

    int Process(OBJECT& owner) override;

    static int LiveCount();
    // The grid's triangles for a x b cells.
    static void GridTriangles(int a, int b, CORE::ARRAY<RENDER::MESH_TRIANGLE>& out);

    VECTOR3 sunDir{666.0f, 666.0f, 666.0f};
    VECTOR3 centre{666.0f, 666.0f, 666.0f};
    float weight = -666.0f;
    float rscale = -666.0f;
    float len = -666.0f;
    float zdelta = -666.0f;
    int showPic = -666;
    OBJECT* shadowObject = nullptr;  // the grid, a child of the owner
    GCPTR<SHTEXA> cache;
    int distanceState = 3;
    int nTessX = 1;
    int nTessY = 1;
    int texW = 128;
    int texH = 128;

private:
    bool IsCurrent() const;
    void Build(OBJECT& owner);
    void UpdateDistanceState();
};
