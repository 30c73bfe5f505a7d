/*
 * Shows a terrain for one camera at a time and runs the controllers of objects out of view. Each
 * ProcessCamera first takes the previous frame's nodes out of the scene, then adds ground squares
 * found by projecting the view frustum onto the grid, then placed objects near the camera, and
 * last makes the periodic step. Cells inside the box use the main squares; cells outside repeat
 * the shadow squares, moved by whole box sizes. The node lists and activated-cell lists carry a
 * frame over to the next UndoFrame, so it must get the same scene the nodes were added to.
 */
#include "terrain/terrain.h"

#include <algorithm>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/base/engine_clock.h"
#include "render/frontend/render_variables.h"
#include "scene/view/camera.h"
#include "terrain/grid_cover.h"

using TERRAIN_GRID::FloorDivide;
using TERRAIN_GRID::WrapIndex;

namespace {

// The terrain that raises this from 0 registers the console variables and the one that brings it
// back to 0 removes them. It is a plain int without locking.
int g_liveTerrains = 0;

void RegisterTerrainVariables() {
    OTERRAIN_VARIABLES& v = GetTerrainVariables();
    CONSOLE::RegisterVariable("oterrain_shadow_process_delay", "",
                              CONSOLE::FP_NUMERIC_WRAPPER<float>(&v.shadowProcessDelay), 1, 0);
    CONSOLE::RegisterVariable("oterrain_max_possible_object_height", "",
                              CONSOLE::FP_NUMERIC_WRAPPER<float>(&v.maxPossibleObjectHeight), 1, 0);
    // Console names count from 1 and the array from 0: oterrain_lodvd1 sets lodDistances[0],
    // oterrain_lodvd5 sets lodDistances[4].
    for (int i = 0; i < 5; ++i) {
        CONSOLE::RegisterVariable(CORE::STRING().Format("oterrain_lodvd%d", i + 1), "",
                                  CONSOLE::FP_NUMERIC_WRAPPER<float>(&v.lodDistances[i]), 1, 0);
    }
    CONSOLE::RegisterVariable("oterrain_highest_gl", "", CONSOLE::BOOL_WRAPPER(&v.highestGroundLevel), 1, 0);
    CONSOLE::RegisterVariable("oterrain_intersect_object_tolerance", "",
                              CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>(&v.intersectObjectTolerance), 1, 0);
    CONSOLE::RegisterVariable("oterrain_backward_hide_object_dist", "",
                              CONSOLE::FP_NUMERIC_WRAPPER<float>(&v.backwardHideObjectDistance), 1, 0);
    CONSOLE::RegisterVariable("oterrain_forward_hide_object_dist", "",
                              CONSOLE::FP_NUMERIC_WRAPPER<float>(&v.forwardHideObjectDistance), 1, 0);
}

VECTOR3 Row(const MATRIX4& m, int row) {
    return {m.m[row][0], m.m[row][1], m.m[row][2]};
}

// Gives p + d * (f + a * r + b * u): d is the depth along the view, a and b pick the side as -1 or
// 1. The offsets grow with d, as the frustum widens.
VECTOR3 Corner(const VECTOR3& p, const VECTOR3& f, const VECTOR3& r, const VECTOR3& u, float d, float a,
               float b) {
    return {p.x + d * f.x + a * d * r.x + b * d * u.x, p.y + d * f.y + a * d * r.y + b * d * u.y,
            p.z + d * f.z + a * d * r.z + b * d * u.z};
}

}  // namespace

OTERRAIN_VARIABLES& GetTerrainVariables() {
    // One shared instance, whose fields the console wrappers point at, so it has to outlive each
    // registration.
    static OTERRAIN_VARIABLES variables;
    return variables;
}

// The built model is left out of the copied members, so the copy does not share the original's.
OTERRAIN::TW_OBJECT::TW_OBJECT(const TW_OBJECT& other)
    : modelPath(other.modelPath),
      controllerFile(other.controllerFile),
      tags(other.tags),
      matrix(other.matrix),
      flags(other.flags) {}

OTERRAIN::SQUARE::~SQUARE() {
    objects.DeleteAll();
    model.reset();
}

OTERRAIN::OTERRAIN() {
    if (g_liveTerrains++ == 0)
        RegisterTerrainVariables();
}

OTERRAIN::~OTERRAIN() {
    enabledTags.Clear();
    intersectControllers_.DeleteAll();
    squares.Clear();
    shadowSquares.Clear();
    looseObjects.Clear();
    if (--g_liveTerrains == 0)
        CONSOLE::UnregisterVariables("oterrain_*");
}

int OTERRAIN::LiveCount() {
    return g_liveTerrains;
}

// With a 64 by 64 grid, cell (-1, 70) is outside and gives shadow square (63, 6).
const OTERRAIN::SQUARE& OTERRAIN::Square(V2 cell) const {
    if (cell.x >= 0 && cell.x < width && cell.y >= 0 && cell.y < height)
        return squares[cell.x + width * cell.y];
    return shadowSquares[WrapIndex(cell.x, width) + width * WrapIndex(cell.y, height)];
}

OTERRAIN::SQUARE& OTERRAIN::Square(V2 cell) {
    return const_cast<SQUARE&>(static_cast<const OTERRAIN&>(*this).Square(cell));
}

// The result is not held to the grid: points outside the box give values below 0 or beyond width
// and height. The box must have a size above zero on both axes.
void OTERRAIN::WorldToGrid(const VECTOR3& point, float& gx, float& gy) const {
    gx = (point.x - min.x) * static_cast<float>(width) / (max.x - min.x);
    gy = (point.y - min.y) * static_cast<float>(height) / (max.y - min.y);
}

// ---- frames ----

void OTERRAIN::OnCamera(SCENE& scene, const MATRIX4& camera) {
    ProcessCamera(scene, camera, scene.GetProjectionParameters());
}

void OTERRAIN::ProcessCamera(SCENE& scene, const MATRIX4& camera, CAM_PARAMS* parameters) {
    // Undone before any check, so the old frame also disappears when there are no parameters or
    // the terrain is empty.
    UndoFrame(scene);
    if (parameters != nullptr && !IsEmpty()) {
        const RENDER::RENDER_VARIABLES& render = RENDER::GetRenderVariables();
        if (render.terrain)
            FrustumPass(scene, camera, *parameters);
        if (render.objects)
            ObjectPass(scene, camera, parameters->farDistance);
    }
    PeriodicStep();
}

void OTERRAIN::UndoFrame(SCENE& scene) {
    for (SCENE::OBJECT_LIST::NODE* node : camDependedNodes) scene.RemoveCamDependedNode(node);
    camDependedNodes.Clear();
    for (SCENE::OBJECT_LIST::NODE* node : objectNodes) scene.RemoveObjectNode(node);
    objectNodes.Clear();
    // Only the cells recorded in the last frame are reset, which spares a walk over the whole
    // grid. The lists hold wrapped indices, so they address both arrays directly.
    for (const V2& cell : activatedMain) squares[cell.x + width * cell.y].activated = 0;
    for (const V2& cell : activatedShadow) shadowSquares[cell.x + width * cell.y].activated = 0;
    activatedMain.Clear();
    activatedShadow.Clear();
}

void OTERRAIN::FrustumPass(SCENE& scene, const MATRIX4& camera, CAM_PARAMS& parameters) {
    MATRIX4 projection;
    parameters.GetProjection(projection);
    const VECTOR3 p = Row(camera, 3), f = Row(camera, 2);
    VECTOR3 r = Row(camera, 0), u = Row(camera, 1);
    // Dividing by the projection scale makes r and u the half width and half height of the view at
    // depth 1: a scale of 2 gives 0.5.
    VectorScaled(r, r, 1.0f / projection.m[0][0]);
    VectorScaled(u, u, 1.0f / projection.m[1][1]);
    const float n = parameters.nearDistance, fa = parameters.farDistance;
    // {d, a, b} of each face's corners c0..c3.
    static const float kFaces[6][4][3] = {
        {{0, -1, 1}, {0, -1, -1}, {0, 1, -1}, {0, 1, 1}},    // near
        {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}},    // far
        {{1, -1, 1}, {1, -1, -1}, {0, -1, -1}, {0, -1, 1}},  // left
        {{1, -1, -1}, {1, 1, -1}, {0, 1, -1}, {0, -1, -1}},  // lower
        {{0, 1, 1}, {0, 1, -1}, {1, 1, -1}, {1, 1, 1}},      // right
        {{0, -1, 1}, {0, 1, 1}, {1, 1, 1}, {1, -1, 1}},      // upper
    };
    for (const auto& face : kFaces) {
        VECTOR3 c[4];
        for (int k = 0; k < 4; ++k)
            c[k] = Corner(p, f, r, u, face[k][0] != 0 ? fa : n, face[k][1], face[k][2]);
        // This is the z part of the cross product of two face edges. Only faces whose corners run
        // clockwise in x and y pass; the faces turned the other way would cover the same ground
        // again. Faces seen edge-on give 0 and are skipped, as are NaN corners.
        if (!((c[2].y - c[0].y) * (c[1].x - c[0].x) - (c[1].y - c[0].y) * (c[2].x - c[0].x) < 0))
            continue;
        float gx[4], gy[4];
        for (int k = 0; k < 4; ++k) WorldToGrid(c[k], gx[k], gy[k]);
        const auto activate = [&](int i, int j) { ActivateSquare({i, j}, scene); };
        // The face is split along c1-c3. Cells on that diagonal can be reported by both triangles,
        // which ActivateSquare's flag absorbs.
        const float x1[3] = {gx[1], gx[2], gx[3]}, y1[3] = {gy[1], gy[2], gy[3]};
        TERRAIN_GRID::CoverTriangle(x1, y1, activate);
        const float x2[3] = {gx[0], gx[1], gx[3]}, y2[3] = {gy[0], gy[1], gy[3]};
        TERRAIN_GRID::CoverTriangle(x2, y2, activate);
    }
}

void OTERRAIN::ActivateSquare(V2 cell, SCENE& scene) {
    const bool inside = cell.x >= 0 && cell.x < width && cell.y >= 0 && cell.y < height;
    const V2 wrapped = inside ? cell : V2{WrapIndex(cell.x, width), WrapIndex(cell.y, height)};
    SQUARE& square = inside ? squares[cell.x + width * cell.y] : shadowSquares[wrapped.x + width * wrapped.y];
    // Several outside cells can share one shadow square: with width 64, columns -1 and -65 both
    // wrap to 63. The first one reached fixes its place for this frame.
    if (square.activated)
        return;
    // Flag and list entry are set before the model is checked, so UndoFrame also resets squares
    // that have no model.
    square.activated = 1;
    (inside ? activatedMain : activatedShadow).Add(wrapped);
    square.BuildModel(inside ? folder : shadowFolder);
    if (!square.model)
        return;
    camDependedNodes.Add(scene.AddCamDepended(square.model.get()));
    if (inside)
        return;
    MATRIX4 local = square.model->localMatrix;
    // Column -1 of 64 divides to -1 and moves the square one box width back; column 70 gives 1.
    // The position is worked out from square.matrix each time, so shifts do not add up over
    // frames.
    local.m[3][0] = static_cast<float>(FloorDivide(cell.x, width)) * (max.x - min.x) + square.matrix.m[3][0];
    local.m[3][1] = static_cast<float>(FloorDivide(cell.y, height)) * (max.y - min.y) + square.matrix.m[3][1];
    local.m[3][2] = square.matrix.m[3][2];
    square.model->SetLocalMatrix(local);
}

void OTERRAIN::ObjectPass(SCENE& scene, const MATRIX4& camera, float farDistance) {
    const float r = 1.4f * farDistance;
    const VECTOR3 p = Row(camera, 3);
    float x0, y0, x1, y1;
    WorldToGrid({p.x - r, p.y - r, 0}, x0, y0);
    WorldToGrid({p.x + r, p.y + r, 0}, x1, y1);
    // Cells outside the box have no objects: the range is held inside it.
    const int first = std::max(0, TERRAIN_GRID::TruncateToInt(x0));
    // Truncation goes toward zero, so an end at -0.5 still counts as column 0, while -3.84 becomes
    // -3 and leaves the range empty.
    const int last = std::min(width - 1, TERRAIN_GRID::TruncateToInt(x1));
    const int bottom = std::max(0, TERRAIN_GRID::TruncateToInt(y0));
    const int top = std::min(height - 1, TERRAIN_GRID::TruncateToInt(y1));
    for (int x = first; x <= last; ++x) {
        for (int y = bottom; y <= top; ++y) ShowSquareObjects({x, y}, scene, camera);
    }
}

void OTERRAIN::ShowSquareObjects(V2 cell, SCENE& scene, const MATRIX4& camera) {
    if (cell.x < 0 || cell.x >= width || cell.y < 0 || cell.y >= height)
        return;
    SQUARE& square = squares[cell.x + width * cell.y];
    // Marks the square as shown, so the next periodic step passes over its controllers.
    square.due = 0;
    square.BuildObjects(folder, enabledTags, *this);
    const VECTOR3 eye = Row(camera, 3), view = Row(camera, 2);
    const OTERRAIN_VARIABLES& v = GetTerrainVariables();
    for (TW_OBJECT* object : square.objects) {
        OBJECT* model = object->model.get();
        if (model == nullptr)
            continue;
        const VECTOR3 position = Row(model->localMatrix, 3);
        VECTOR3 offset;
        VectorDifference(offset, position, eye);
        // The signed distance along the view direction, negative behind the camera. Both limits
        // are exclusive.
        const float d = VectorDot(offset, view);
        if (!(v.backwardHideObjectDistance < d && d < v.forwardHideObjectDistance))
            continue;
        // Bit 0 picks the scene list, and the node goes to the matching list here because
        // UndoFrame removes the two kinds by different calls.
        if (object->flags & 1)
            objectNodes.Add(scene.AddObject(model));
        else
            camDependedNodes.Add(scene.AddCamDepended(model));
    }
}

void OTERRAIN::PeriodicStep() {
    const double now = g_EngineClock.time;
    // At most one step is made per call, however much time has passed.
    if (!(now - lastStep > GetTerrainVariables().shadowProcessDelay))
        return;
    lastStep = now;
    for (int i = squares.Count() - 1; i >= 0; --i) {
        SQUARE& square = squares[i];
        // A square is still due only if it was not shown since the previous step. In ProcessCamera
        // the object pass comes first, so squares just shown are skipped.
        if (square.due) {
            for (TW_OBJECT* object : square.objects) {
                if (object->model)
                    object->model->ProcessControllers();
            }
        }
        // Set on all main squares, due or not; only being shown clears it before the next step.
        square.due = 1;
    }
}
