/*
 * Keeps one tracer mesh and draws it again for each tracer shot in flight. TRACER_MODEL::Load has
 * to succeed first; until then DrawTracers draws nothing and answers 0. Each shot's matrix from
 * TracerMatrix is combined with the model's own and written into the shared mesh just before it is
 * drawn.
 */
#include "mission/tracer_draw.h"

#include <cmath>

#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "mission/live_projectiles.h"
#include "mission/projectile.h"
#include "render/frontend/render_frontend.h"
#include "scene/meshes/mesh.h"
#include "world/object_models.h"

namespace {

// The renderer's switches and matrices around the tracers.
class SAVED_DRAW_STATE {
public:
    // The initialisers read the renderer's state before the body changes it, so the destructor
    // puts back what the caller had.
    SAVED_DRAW_STATE()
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
    // A copy would restore the same state a second time, at the end of its own life.
    SAVED_DRAW_STATE(const SAVED_DRAW_STATE&) = delete;
    SAVED_DRAW_STATE& operator=(const SAVED_DRAW_STATE&) = delete;

private:
    int fog_, wireframe_, zBuffer_, sun_;
    MATRIX4 projection_, view_, world_;
};

float DistanceSquared(const VECTOR3& a, const VECTOR3& b) {
    const VECTOR3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return d.VectorLengthSquared();
}

}  // namespace

bool TRACER_MODEL::Load(const LOADER& loader) {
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
        // A failed load goes on as a null model and ends in the same log line and false as a model
        // without a mesh.
        model = nullptr;
    }
    // The holder takes the root before the checks, so the failure return below does not leave it
    // behind.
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
    MatrixMultiply(matrix_, child->localMatrix, root->localMatrix);
    mesh_ = mesh;
    // mesh_ is a bare pointer into the tree that held_ keeps, so the two are set together and
    // cleared together in Free().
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

// A shot along (0, 1, 0) gets the side (1, 0, 0); with tracer class 2 the three rows are scaled by
// 1.5 + 0.8 = 2.3. The offset ahead uses the unscaled direction, so the scale does not move the
// tracer.
MATRIX4 TracerMatrix(const PROJECTILE& shot) {
    const VECTOR3& d = shot.WorldDirection();
    float level = std::sqrt(d.x * d.x + d.y * d.y);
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
    m.m[3][0] = p.x + ahead * d.x, m.m[3][1] = p.y + ahead * d.y, m.m[3][2] = p.z + ahead * d.z;
    return m;
}

int DrawTracers(const LIVE_PROJECTILES& live, const TRACER_MODEL& model, const VECTOR3& camera) {
    RMESH* mesh = model.Mesh();
    if (mesh == nullptr)
        return 0;
    // Compared with squared distances, which spares a root per shot: 400 x 400 = 160000. A shot at
    // exactly 400 is left out.
    constexpr float kReach = TRACER_MODEL::kDrawDistance * TRACER_MODEL::kDrawDistance;
    int drawn = 0;
    const SAVED_DRAW_STATE saved;
    for (const auto& projectile : live.Live()) {
        // The kind has to be checked first, since the static_cast below does no check of its own.
        if (projectile->GetKind() != PROJECTILE::kKind)
            continue;
        const auto& shot = static_cast<const PROJECTILE&>(*projectile);
        if (shot.TracerClass() <= 0 || DistanceSquared(shot.WorldPosition(), camera) >= kReach)
            continue;
        // The mesh has a single world matrix, so each shot must be rendered before the next one
        // overwrites it.
        MatrixMultiply(mesh->worldMatrix, model.Matrix(), TracerMatrix(shot));
        int transparent = 0;
        mesh->RenderGroups(0, &transparent);
        // The second pass runs only when the first left the flag nonzero; the flag starts at 0
        // again for each shot.
        if (transparent != 0)
            mesh->RenderGroups(1, &transparent);
        ++drawn;
    }
    return drawn;
}
