/*
 * Draws the tracers of bullets and shells in two passes, the same way for live projectiles and for
 * a film's replayed shots. The 3D pass measures each shot's camera distance, draws the tracer
 * model for the near ones and marks them with the frame number. The flat pass then gives the
 * unmarked shots a screen-space streak, so it must come second in a frame: it reads both the mark
 * and the distance. Templates take the two kinds of shot, which need only offer the same
 * accessors, and the public functions at the end choose the list.
 */
#include "mission/weapons/tracer_draw.h"

#include <cmath>

#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "mission/weapons/live_projectiles.h"
#include "mission/weapons/projectile.h"
#include "mission/weapons/replayed_shots.h"
#include "render/drawing/draw2d.h"
#include "render/drawing/draw2d_counts.h"
#include "render/frontend/render_frontend.h"
#include "scene/meshes/mesh.h"
#include "world/objects/object_models.h"

namespace {

// The renderer's switches and matrices around the tracers.
class SAVED_DRAW_STATE {
public:
    // The old state is read in the initialisers, before the body changes anything. The world
    // matrix is saved too, though it is not set here, so it comes back with the rest.
    explicit SAVED_DRAW_STATE(const TRACER_CAMERA& camera)
        : fog_(RENDER::IsFogEnabled()),
          wireframe_(RENDER::IsWireframe()),
          zBuffer_(RENDER::IsZBufferEnabled()),
          sun_(RENDER::IsSunLightEnabled()),
          projection_(RENDER::GetProjectionMatrix()),
          view_(RENDER::GetViewMatrix()),
          world_(RENDER::GetWorldMatrix()) {
        RENDER::EnableFog(1);
        RENDER::SetWireframe(0);
        RENDER::EnableZBuffer(1);
        RENDER::EnableSunLight(1);
        RENDER::SetProjectionMatrix(camera.projection);
        RENDER::SetViewMatrix(camera.view);
    }
    ~SAVED_DRAW_STATE() {
        RENDER::EnableFog(fog_);
        RENDER::SetWireframe(wireframe_);
        RENDER::EnableZBuffer(zBuffer_);
        RENDER::EnableSunLight(sun_);
        RENDER::SetProjectionMatrix(projection_);
        RENDER::SetViewMatrix(view_);
        RENDER::SetWorldMatrix(world_);
    }
    SAVED_DRAW_STATE(const SAVED_DRAW_STATE&) = delete;
    SAVED_DRAW_STATE& operator=(const SAVED_DRAW_STATE&) = delete;

private:
    int fog_, wireframe_, zBuffer_, sun_;
    MATRIX4 projection_, view_, world_;
};

// The 2D pass draws in screen units: no transform while it draws.
class SCREEN_MATRICES {
public:
    // The streak corners have already been through the camera, so a second transform would
    // misplace them. The destructor puts the three matrices back.
    SCREEN_MATRICES()
        : projection_(RENDER::GetProjectionMatrix()),
          view_(RENDER::GetViewMatrix()),
          world_(RENDER::GetWorldMatrix()) {
        RENDER::SetProjectionMatrix(MATRIX4::Identity);
        RENDER::SetViewMatrix(MATRIX4::Identity);
        RENDER::SetWorldMatrix(MATRIX4::Identity);
    }
    ~SCREEN_MATRICES() {
        RENDER::SetProjectionMatrix(projection_);
        RENDER::SetViewMatrix(view_);
        RENDER::SetWorldMatrix(world_);
    }
    SCREEN_MATRICES(const SCREEN_MATRICES&) = delete;
    SCREEN_MATRICES& operator=(const SCREEN_MATRICES&) = delete;

private:
    MATRIX4 projection_, view_, world_;
};

// The traced bullet or shell among the live projectiles (null: none).
PROJECTILE* TracedShot(PROJTILE& projectile) {
    // The kind test is what makes the cast below valid.
    if (projectile.GetKind() != PROJECTILE::kKind)
        return nullptr;
    auto& shot = static_cast<PROJECTILE&>(projectile);
    // Class 0 counts as traced here but gets no model in the 3D pass, so it shows as a streak
    // only; a negative class is not drawn.
    return shot.TracerClass() >= 0 ? &shot : nullptr;
}

// A point through the camera to screen units and depth; false behind the
// eye or outside depth [0, 1).
bool Project(const VECTOR3& p, const MATRIX4& m, VECTOR3& screen) {
    float out[4];
    // The point is a row vector with w = 1. An output of (1, 2, 3, 4) divides to the screen point
    // (0.25, 0.5, 0.75).
    for (int c = 0; c < 4; ++c) out[c] = p.x * m.m[0][c] + p.y * m.m[1][c] + p.z * m.m[2][c] + m.m[3][c];
    // Written as a negation so that a NaN is turned away together with zero and negative values.
    if (!(out[3] > 0.0f))
        return false;
    screen = VECTOR3{out[0] / out[3], out[1] / out[3], out[2] / out[3]};
    return screen.z >= 0.0f && screen.z < 1.0f;
}

RENDER::VERTEX2D StreakVertex(float x, float y, float z) {
    RENDER::VERTEX2D v;
    v.x = x, v.y = y, v.z = z;
    v.color = kTracerStreakColour;
    return v;
}

}  // namespace

bool TRACER_MODEL::Load(const LOADER& loader) {
    // A model already held is kept. After a failure nothing is held, so a later call tries again.
    if (held_ != nullptr)
        return true;
    OBJECT* model = nullptr;
    try {
        if (loader) {
            model = loader(kFileName);
        } else {
            MODEL_LOAD_SCOPE scope(0);
            model = OBJECT_MODELS::Current().Load(kFileName, 0);
        }
    } catch (const CORE::Exception&) {
        model = nullptr;
    }
    // The holder takes the model before the checks, so the early return below lets go of it.
    OBJECT_HOLDER root(model);
    OBJECT* child = nullptr;
    if (root != nullptr)
        for (OBJECT* first : root->children) {
            child = first;
            break;
        }
    auto* mesh = child != nullptr ? dynamic_cast<RMESH*>(child->robject) : nullptr;
    if (mesh == nullptr) {
        DebugLogPrintf(nullptr, "Tracer model missing: %s\n", kFileName);
        return false;
    }
    // The child's matrix comes first and the root's second, which carries the mesh into the
    // model's own space before a shot's matrix is applied.
    MatrixMultiply(matrix_, child->localMatrix, root->localMatrix);
    // A plain pointer into the held model, good only while held_ keeps it; Free therefore clears
    // both.
    mesh_ = mesh;
    held_ = std::move(root);
    DebugLogPrintf(nullptr, "Tracer model kept: %s\n", kFileName);
    return true;
}

void TRACER_MODEL::Free() {
    mesh_ = nullptr;
    held_.reset();
    matrix_ = MATRIX4::Identity;
}

TRACER_MODEL& TRACER_MODEL::Program() {
    // Never destroyed: the scene pool may be gone at exit.
    static TRACER_MODEL* model = new TRACER_MODEL;
    return *model;
}

namespace {

// Builds the model's matrix from a shot: x to its right on the level, y along its flight, z
// upwards. For direction (0, 1, 0), class 1, length 10 and position (0, 0, 100), the side is (1,
// 0, 0), the axes are scaled by 1.9 and the origin is (0, 10, 100).
template <class SHOT>
MATRIX4 TracerMatrixOf(const SHOT& shot) {
    const VECTOR3& d = shot.WorldDirection();
    float level = std::sqrt(d.x * d.x + d.y * d.y);
    // A shot flying almost straight up or down has no level part to divide by.
    if (level < 0.001f)
        level = 1.0f;
    const VECTOR3 side{d.y / level, -d.x / level, 0.0f};
    VECTOR3 up;
    VectorCross(up, side, d);
    const float s = 1.5f + 0.4f * static_cast<float>(shot.TracerClass());
    MATRIX4 m = MATRIX4::Identity;
    const VECTOR3 rows[3] = {side, d, up};
    for (int r = 0; r < 3; ++r)
        m.m[r][0] = rows[r].x * s, m.m[r][1] = rows[r].y * s, m.m[r][2] = rows[r].z * s;
    const VECTOR3& p = shot.WorldPosition();
    const float ahead = shot.TracerLength();
    // The length goes ahead unscaled: the class makes the model larger but does not move it
    // further from the shot.
    m.m[3][0] = p.x + ahead * d.x, m.m[3][1] = p.y + ahead * d.y, m.m[3][2] = p.z + ahead * d.z;
    return m;
}

// The 3D pass over the shots each hands to its visitor.
template <class EACH>
int DrawTracersOf(const EACH& each, const TRACER_MODEL& model, const TRACER_CAMERA& camera,
                  std::uint32_t frame) {
    RMESH* mesh = model.Mesh();
    int drawn = 0;
    const SAVED_DRAW_STATE saved(camera);
    each([&](auto& shot) {
        // A shot already drawn in this frame is not drawn again if the pass runs twice.
        if (shot.LastDrawnFrame() == frame)
            return;
        const float distance = PointDistance(shot.WorldPosition(), camera.position);
        // Stored before the tests below, because the shots they turn away still need their
        // distance for the streak's width and caps.
        shot.SetCameraDistance(distance);
        if (mesh == nullptr || shot.TracerClass() <= 0 || distance >= TRACER_MODEL::kDrawDistance)
            return;
        // Model space first, then the shot's placement, written straight into the mesh's world
        // matrix.
        MatrixMultiply(mesh->worldMatrix, model.Matrix(), TracerMatrixOf(shot));
        int transparent = 0;
        mesh->RenderGroups(0, &transparent);
        // The first call reports through the flag whether there are transparent groups, and only
        // then are they drawn, after the solid ones.
        if (transparent != 0)
            mesh->RenderGroups(1, &transparent);
        // Marked only once really drawn; an unmarked shot is left to the streak pass.
        shot.SetLastDrawnFrame(frame);
        ++drawn;
    });
    return drawn;
}

template <class SHOT>
bool AppendStreakOf(const SHOT& shot, const MATRIX4& viewProjection,
                    CORE::ARRAY<RENDER::VERTEX2D>& vertices) {
    const VECTOR3& p = shot.WorldPosition();
    const VECTOR3& d = shot.WorldDirection();
    const float ahead = shot.TracerLength();
    VECTOR3 head, tail;
    // Both ends must project. A streak with one end behind the eye is dropped whole, not clipped,
    // and adds no vertices.
    if (!Project(p, viewProjection, head) ||
        !Project(VECTOR3{p.x + ahead * d.x, p.y + ahead * d.y, p.z + ahead * d.z}, viewProjection, tail))
        return false;
    const float distance = shot.CameraDistance();
    // Half the streak's width on the screen. Class 1 at distance 1000 gives 0.004 - 0.002 = 0.002;
    // from 1750 on the floor of 0.0005 holds, so far streaks stay visible. Each class adds a fifth
    // of the class 1 width.
    const float h =
        std::max(0.004f - 2e-6f * distance, 0.0005f) * (0.8f + 0.2f * static_cast<float>(shot.TracerClass()));
    // Along the streak on the screen (a shot coming head-on: upwards).
    float ax = tail.x - head.x, ay = tail.y - head.y;
    const float length = std::sqrt(ax * ax + ay * ay);
    // When both ends fall on one screen point there is no direction to normalise, so a fixed one
    // avoids dividing by zero.
    if (length > 1e-6f)
        ax /= length, ay /= length;
    else
        ax = 0.0f, ay = 1.0f;
    // The streak's direction turned by a right angle and scaled to the half width; adding and
    // taking it away gives the two long edges.
    const float sx = -ay * h, sy = ax * h;
    const RENDER::VERTEX2D hl = StreakVertex(head.x + sx, head.y + sy, head.z),
                           hr = StreakVertex(head.x - sx, head.y - sy, head.z),
                           tl = StreakVertex(tail.x + sx, tail.y + sy, tail.z),
                           tr = StreakVertex(tail.x - sx, tail.y - sy, tail.z);
    // Two triangles that share the edge from tl to hr.
    const RENDER::VERTEX2D quad[kTracerStreakFarVertices] = {hl, tl, hr, hr, tl, tr};
    vertices.AppendRange(quad, quad + kTracerStreakFarVertices);
    // A film shot starts with distance -1 until the 3D pass has measured it, and such a shot gets
    // no caps. The caps are one triangle at each end, reaching a half width beyond it.
    if (distance >= 0.0f && distance < kTracerStreakCapDistance) {
        const RENDER::VERTEX2D headTip = StreakVertex(head.x - ax * h, head.y - ay * h, head.z),
                               tailTip = StreakVertex(tail.x + ax * h, tail.y + ay * h, tail.z);
        const RENDER::VERTEX2D caps[kTracerStreakNearVertices - kTracerStreakFarVertices] = {hr, hl, headTip,
                                                                                             tl, tr, tailTip};
        vertices.AppendRange(caps, caps + (kTracerStreakNearVertices - kTracerStreakFarVertices));
    }
    return true;
}

// The flat pass over the shots each hands to its visitor.
template <class EACH>
TRACER_STREAKS DrawStreaksOf(const EACH& each, const TRACER_CAMERA& camera, std::uint32_t frame) {
    MATRIX4 viewProjection;
    // A ready-made screen matrix replaces the product of view and projection.
    if (camera.screen)
        viewProjection = *camera.screen;
    else
        MatrixMultiply(viewProjection, camera.view, camera.projection);
    // Kept between frames: no allocation once it has grown.
    static CORE::ARRAY<RENDER::VERTEX2D> vertices;
    // The static array still holds the last call's streaks, so it must be emptied first.
    vertices.Clear();
    TRACER_STREAKS out;
    each([&](const auto& shot) {
        if (shot.LastDrawnFrame() != frame && AppendStreakOf(shot, viewProjection, vertices))
            ++out.streaks;
    });
    // With nothing to draw the matrices are left untouched and the batch count stays 0.
    if (out.streaks == 0)
        return out;
    // The renderer's counter runs on over other 2D drawing, so the batches are the difference
    // across this call.
    const int before = RENDER::Get2DCounts().drawn;
    {
        const SCREEN_MATRICES screen;
        constexpr int kNoWrap = 0, kDepthTest = 1, kNoDepthWrite = 0, kSourceAlpha = 5,
                      kInverseSourceAlpha = 6, kFilter = 5;
        // All streaks go in one call without a texture. They are tested against the depth buffer,
        // so nearer things hide them, but do not write to it.
        RENDER::DrawVertices2D(nullptr, vertices, kNoWrap, kDepthTest, kNoDepthWrite, kSourceAlpha,
                               kInverseSourceAlpha, kFilter);
    }
    out.batches = RENDER::Get2DCounts().drawn - before;
    return out;
}

// Each traced shot among the mission's live projectiles.
auto LiveShots(LIVE_PROJECTILES& live) {
    // The returned visitor holds the list by reference, so it must not outlive it; here it is used
    // up within the draw call.
    return [&live](const auto& visit) {
        for (const auto& projectile : live.Live())
            if (PROJECTILE* shot = TracedShot(*projectile))
                visit(*shot);
    };
}

auto FilmShots(REPLAYED_SHOTS& shots) {
    return [&shots](const auto& visit) {
        // No filter here, unlike the live list: every shot in the film's list is visited, whatever
        // its class.
        for (REPLAYED_SHOT& shot : shots.Shots()) visit(shot);
    };
}

}  // namespace

MATRIX4 TracerMatrix(const PROJECTILE& shot) {
    return TracerMatrixOf(shot);
}

MATRIX4 TracerMatrix(const REPLAYED_SHOT& shot) {
    return TracerMatrixOf(shot);
}

int DrawTracers(LIVE_PROJECTILES& live, const TRACER_MODEL& model, const TRACER_CAMERA& camera,
                std::uint32_t frame) {
    return DrawTracersOf(LiveShots(live), model, camera, frame);
}

int DrawTracers(REPLAYED_SHOTS& shots, const TRACER_MODEL& model, const TRACER_CAMERA& camera,
                std::uint32_t frame) {
    return DrawTracersOf(FilmShots(shots), model, camera, frame);
}

bool AppendTracerStreak(const PROJECTILE& shot, const MATRIX4& viewProjection,
                        CORE::ARRAY<RENDER::VERTEX2D>& vertices) {
    return AppendStreakOf(shot, viewProjection, vertices);
}

bool AppendTracerStreak(const REPLAYED_SHOT& shot, const MATRIX4& viewProjection,
                        CORE::ARRAY<RENDER::VERTEX2D>& vertices) {
    return AppendStreakOf(shot, viewProjection, vertices);
}

TRACER_STREAKS DrawTracerStreaks(LIVE_PROJECTILES& live, const TRACER_CAMERA& camera, std::uint32_t frame) {
    return DrawStreaksOf(LiveShots(live), camera, frame);
}

TRACER_STREAKS DrawTracerStreaks(REPLAYED_SHOTS& shots, const TRACER_CAMERA& camera, std::uint32_t frame) {
    return DrawStreaksOf(FilmShots(shots), camera, frame);
}
