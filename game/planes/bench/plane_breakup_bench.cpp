// A whole break-up of the game data's fighter flying over flat ground: its
// model (three level meshes of 60, 30 and 10 % of the triangles) and its
// shadow (a tenth of them) cut at every section's innermost break, the
// pieces made and flung, over 2.5k to 20k model triangles. The peer
// ("peer_ms") copies the same meshes once (every group's vertices and
// triangles into new geometry); "cut_ms" is the engine's share, the nine
// sections' innermost cuts by CloneObjectPart alone. Manual time, so
// building and freeing the meshes is left out of all three.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "base/interfaces.h"
#include "base/testing/scoped_interface.h"
#include "bench_plane_types.h"
#include "planes/core/plane.h"
#include "planes/core/plane_scene.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/plane_world.h"
#include "planes/damage/plane_break_levels.h"
#include "planes/damage/plane_part.h"
#include "planes/testing/fake_plane_scene.h"
#include "planes/testing/fake_plane_world.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"
#include "scene/testing/triangle_mesh_builder.h"
#include "testing/engine_start.h"
#include "world/objects/object_models.h"
#include "worldfx/mesh_cut.h"
#include "worldfx/stencil_shadow_object.h"

namespace {

using CLOCK = std::chrono::steady_clock;

// A flat sheet of about n triangles over the plane's span and length.
OBJECT* Sheet(int n) {
    const int side = std::max(1, static_cast<int>(std::sqrt(n / 2.0)));
    std::vector<VECTOR3> corners;
    corners.reserve(static_cast<std::size_t>(side * side * 6));
    const float dx = 10.0f / side, dy = 8.0f / side;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            const float x = -5.0f + i * dx, y = -5.0f + j * dy;
            const VECTOR3 a{x, y, 0}, b{x + dx, y, 0}, c{x + dx, y + dy, 0}, d{x, y + dy, 0};
            for (const VECTOR3& v : {a, b, c, a, c, d}) corners.push_back(v);
        }
    auto* object = new OBJECT;
    object->SetRenderObject(SCENE_TESTING::MakeTriangleMesh(corners));
    return object;
}

// The plane model: one child per level of detail.
OBJECT* Model(int triangles) {
    auto* root = new OBJECT;
    for (const double share : {0.6, 0.3, 0.1}) root->AdoptChild(Sheet(static_cast<int>(triangles * share)));
    return root;
}

struct BENCH_MODELS : OBJECT_MODELS {
    OBJECT* Load(const char*, int) override { return Model(triangles); }
    int triangles = 0;
};

struct FIXTURE {
    FIXTURE() { table.LoadPlanesList(); }
    GAME_TESTING::FAKE_PLANE_SCENE scene;
    GAME_TESTING::FAKE_PLANE_WORLD world;
    BENCH_MODELS models;
    PLANES::PLANE_TYPE_TABLE table{&PLANES_BENCH::SourceFile};
};

// The fixture's services in place of the program's others for one run.
struct INSTALLED {
    explicit INSTALLED(FIXTURE& f) : scene(f.scene), world(f.world), models(&OBJECT_MODELS::Current()) {
        OBJECT_MODELS::SetCurrent(&f.models);
    }
    ~INSTALLED() { OBJECT_MODELS::SetCurrent(models); }
    INSTALLED(const INSTALLED&) = delete;
    INSTALLED& operator=(const INSTALLED&) = delete;
    GAME_TESTING::SCOPED_INTERFACE<PLANE_SCENE> scene;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_WORLD> world;
    OBJECT_MODELS* models;
};

FIXTURE& Fixture() {
    static FIXTURE fixture;
    return fixture;
}

MESH_CUT::PLANE Cut(float a, float b, float c, float d) {
    MESH_CUT::PLANE p;
    p.a = a, p.b = b, p.c = c, p.d = d;
    return p;
}

// The nine sections' cuts at their innermost levels, as the break-up makes them.
std::vector<MESH_CUT::PLANE> InnermostCuts(const PLANES::PLN_BREAK_LEVELS& levels) {
    const auto innermost = [&levels](int group) -> const PLANES::PLN_BREAK_LEVEL& {
        const int n = std::max(1, static_cast<int>(levels.counts[group]));
        return levels.Group(group)[n - 1];
    };
    const PLANES::PLN_BREAK_LEVEL& wing = innermost(PLANES::kWingGroup);
    const PLANES::PLN_BREAK_LEVEL& stab = innermost(PLANES::kStabiliserGroup);
    const PLANES::PLN_BREAK_LEVEL& fin = innermost(PLANES::kFinGroup);
    const PLANES::PLN_BREAK_LEVEL& body = innermost(PLANES::kFuselageGroup);
    return {Cut(0, 0, -1, fin.lower),  Cut(0, 0, -1, fin.lower),  Cut(0, 0, -1, fin.lower),
            Cut(1, 0, 0, stab.inner),  Cut(-1, 0, 0, stab.inner), Cut(0, 1, 0, -body.rear),
            Cut(0, -1, 0, body.front), Cut(1, 0, 0, wing.inner),  Cut(-1, 0, 0, wing.inner)};
}

double CutAlone(OBJECT& model, const std::vector<MESH_CUT::PLANE>& cuts) {
    static const float kCap[4] = {0.22f, 0.24f, 0.20f, 1.0f};
    const MESH_CUT::PLANES none;
    const CLOCK::time_point start = CLOCK::now();
    std::vector<OBJECT*> pieces;
    for (const MESH_CUT::PLANE& cut : cuts)
        if (OBJECT* piece = CloneObjectPart(model, cut, none, none, kCap))
            pieces.push_back(piece);
    const double seconds = std::chrono::duration<double>(CLOCK::now() - start).count();
    for (OBJECT* piece : pieces) DeleteSceneObject(piece);
    return seconds;
}

// Copies of every group's geometry of the tree, kept in out.
void CopyMeshes(const OBJECT& object, std::vector<GCPTR<RMESH::GEOMDATA>>& out) {
    if (const auto* mesh = dynamic_cast<const RMESH*>(object.robject); mesh != nullptr && mesh->groups)
        for (const RMESH::MATERIAL_GEOM& group : mesh->groups->groups) {
            const RMESH::GEOMDATA& from = *group.geometry;
            GCPTR<RMESH::GEOMDATA> copy(new RMESH::GEOMDATA());
            copy->format = from.format;
            copy->vertexCount = from.vertexCount;
            copy->vertices = from.vertices;
            copy->triangles = from.triangles;
            out.push_back(copy);
        }
    for (const OBJECT* child : object.children) CopyMeshes(*child, out);
}

double CopyAlone(const OBJECT& model, const OBJECT& shadow) {
    std::vector<GCPTR<RMESH::GEOMDATA>> copies;
    copies.reserve(64);
    const CLOCK::time_point start = CLOCK::now();
    CopyMeshes(model, copies);
    CopyMeshes(shadow, copies);
    return std::chrono::duration<double>(CLOCK::now() - start).count();
}

void BM_PlaneBreakUp(benchmark::State& state) {
    TESTING::StartEngineOnce();
    FIXTURE& f = Fixture();
    const INSTALLED installed(f);
    const int triangles = static_cast<int>(state.range(0));
    f.models.triangles = triangles;
    const int typeId = f.table.ByIndex(0)->record.typeId;
    double peer = 0.0, cut = 0.0, ours = 0.0;
    for (auto _ : state) {
        auto plane = std::make_unique<PLANES::PLANE>(f.table, typeId, false, false, 0);
        const VECTOR3 point{0.0f, 0.0f, 2000.0f};
        plane->PlaceForStart(false, &point, nullptr);
        plane->AttachShadow(STENCIL_SHADOW_OBJECT(OBJECT_HOLDER(Sheet(triangles / 10)), 1.0f));
        const CLOCK::time_point start = CLOCK::now();
        plane->BreakUp(0.0f, 0);
        const double seconds = std::chrono::duration<double>(CLOCK::now() - start).count();
        state.SetIterationTime(seconds);
        ours += seconds;
        const std::vector<MESH_CUT::PLANE> cuts = InnermostCuts(plane->BreakTable().model);
        plane.reset();
        PLANES::DeleteAllPlaneParts();
        OBJECT_HOLDER model(Model(triangles)), shadow(Sheet(triangles / 10));
        peer += CopyAlone(*model, *shadow);
        cut += CutAlone(*model, cuts) + CutAlone(*shadow, cuts);
    }
    const double count = static_cast<double>(state.iterations());
    state.counters["peer_ms"] = 1e3 * peer / count;
    state.counters["ratio"] = ours / peer;
    state.counters["cut_ms"] = 1e3 * cut / count;
    state.SetLabel("peer: one copy of the meshes");
}

BENCHMARK(BM_PlaneBreakUp)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
