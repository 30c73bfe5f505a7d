#pragma once

// The tracers of the shots in flight: the tracer model (the mesh of the
// first child of "PLANES\WPN\PROJ\Trasser.O6" with that child's matrix
// relative to the root), loaded once at start and freed at shut-down; the
// 3D pass, which gives every traced shot its distance from the camera and
// draws the model for every bullet or shell whose tracer class is 1 or 2
// within 400 units of the camera, scaled by the class and placed its tracer
// length ahead along its path; and the flat pass after it, which draws a
// streak for every other traced shot in view, all of a frame in one 2D
// batch. The 3D pass saves the renderer's fog, wireframe, depth-buffer and
// sun-light switches and its world, view and projection matrices, sets the
// camera's view and projection, and restores them all after.

#include <cstdint>
#include <functional>
#include <optional>

#include "core/containers/array.h"
#include "core/maths/matrix.h"
#include "scene/objects/scene_object.h"

namespace RENDER {
struct VERTEX2D;
}
class LIVE_PROJECTILES;
class PROJECTILE;
class REPLAYED_SHOT;
class REPLAYED_SHOTS;
class RMESH;

class TRACER_MODEL {
public:
    static constexpr const char* kFileName = "PLANES\\WPN\\PROJ\\Trasser.O6";
    static constexpr float kDrawDistance = 400.0f;
    // Loads one model by file name (caller owns it; null when missing).
    using LOADER = std::function<OBJECT*(const char* fileName)>;

    // Does nothing while a model is held; without a loader the world's
    // object models load it. False when the file or its mesh is missing.
    bool Load(const LOADER& loader = nullptr);
    void Free();
    RMESH* Mesh() const { return mesh_; }
    const MATRIX4& Matrix() const { return matrix_; }

    // The program's tracer model.
    static TRACER_MODEL& Program();

private:
    OBJECT_HOLDER held_;
    RMESH* mesh_ = nullptr;
    MATRIX4 matrix_ = MATRIX4::Identity;
};

// Where a shot's tracer model is drawn: its flight direction as the second
// row, a level side as the first, scaled by 1.5 + 0.4 x its tracer class,
// placed its tracer length ahead of it.
MATRIX4 TracerMatrix(const PROJECTILE& shot);
MATRIX4 TracerMatrix(const REPLAYED_SHOT& shot);
// Where the tracers are seen from in a frame: the camera's place and its
// view and projection matrices (row vectors; depth 0 to 1 in view).
struct TRACER_CAMERA {
    VECTOR3 position{0.0f, 0.0f, 0.0f};
    MATRIX4 view = MATRIX4::Identity;
    MATRIX4 projection = MATRIX4::Identity;
    // World points to the screen (x, y up, depth) where the renderer's view
    // does not end in depth along the sight (the program's cameras); none:
    // view x projection.
    std::optional<MATRIX4> screen;
};

// The 3D pass of the mission frame's frame number: every traced shot not
// drawn yet in the frame takes its camera distance; the model is drawn for
// the larger ones near the camera, which are marked drawn in the frame.
// Answers how many were drawn.
int DrawTracers(LIVE_PROJECTILES& live, const TRACER_MODEL& model, const TRACER_CAMERA& camera,
                std::uint32_t frame);
// The same for a played film's shots, every one of them traced.
int DrawTracers(REPLAYED_SHOTS& shots, const TRACER_MODEL& model, const TRACER_CAMERA& camera,
                std::uint32_t frame);

// The flat streaks: opaque, red 255, green 200, blue 100.
inline constexpr std::uint32_t kTracerStreakColour = 0xFFFFC864u;
// Vertices of a streak nearer the camera than this: the quad with a pointed
// cap at each end; farther, the quad alone.
inline constexpr float kTracerStreakCapDistance = 500.0f;
inline constexpr int kTracerStreakNearVertices = 12;
inline constexpr int kTracerStreakFarVertices = 6;

// The streak of one traced shot from its position to its tracer length
// ahead, through the camera's view and projection, appended as triangles
// (screen units, each end at its depth); nothing when either end's depth
// lies outside [0, 1). Half-width max(0.004 - 2e-6 x camera distance,
// 0.0005) x (0.8 + 0.2 x tracer class). Answers whether it was appended.
bool AppendTracerStreak(const PROJECTILE& shot, const MATRIX4& viewProjection,
                        CORE::ARRAY<RENDER::VERTEX2D>& vertices);
bool AppendTracerStreak(const REPLAYED_SHOT& shot, const MATRIX4& viewProjection,
                        CORE::ARRAY<RENDER::VERTEX2D>& vertices);

struct TRACER_STREAKS {
    int streaks = 0;  // streaks drawn
    int batches = 0;  // 2D batches the renderer drew primitives for
};
// The flat pass, after the 3D pass of the same frame: a streak for every
// traced shot whose model that pass did not draw.
TRACER_STREAKS DrawTracerStreaks(LIVE_PROJECTILES& live, const TRACER_CAMERA& camera, std::uint32_t frame);
TRACER_STREAKS DrawTracerStreaks(REPLAYED_SHOTS& shots, const TRACER_CAMERA& camera, std::uint32_t frame);
