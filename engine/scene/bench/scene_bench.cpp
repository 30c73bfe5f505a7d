// SCENE::Render over many roots of five objects (one in five a mesh of two
// groups, the rest dummies) on the quiet mesh test renderer, with the world-matrix
// products of an unchanged frame counted (there should be none); and the
// parsing of RMESH10 to RMESH13 records with the device data read at once
// (backlog mode 0) or skipped (mode 1). Sizes sweep so that a cost above
// linear shows. No peer library reads these records or keeps such a scene,
// so there is no ratio to print.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine_start.h"
#include "render/device/geometry_backlog.h"
#include "render/frontend/render_frontend.h"
#include "scene/meshes/mesh.h"
#include "scene/meshes/mesh_records.h"
#include "scene/objects/dummy_object.h"
#include "scene/objects/scene_object.h"
#include "scene/testing/mesh_record_builder.h"
#include "scene/testing/mesh_test_renderer.h"
#include "scene/view/camera.h"
#include "scene/view/scene.h"
#include "vfs/vfs.h"

namespace {

// The engine and the quiet mesh test renderer, once.
void StartEngine() {
    static const bool started = [] {
        SCENE_BENCH::StartEngine();
        static SCENE_TESTING::MESH_TEST_RENDERER_FACTORY factory(true);
        SCENE_TESTING::SetUpMeshTestRenderer(factory);
        std::atexit(RENDER::Shutdown);
        return true;
    }();
    (void)started;
}

const char kFolder[] = "!MEM\\bench\\meshes.o6";

// A mesh record of the generation: groups of `vertices` positions each.
SCENE_TESTING::MESH_RECORD MeshRecord(int generation, int groups, int vertices) {
    SCENE_TESTING::MESH_RECORD record;
    record.generation = generation;
    record.boxMin = VECTOR3{-1, -1, -1};
    record.boxMax = VECTOR3{1, 1, 1};
    record.radius = 1.7f;
    for (int g = 0; g < groups; ++g) {
        SCENE_TESTING::MESH_GROUP group = SCENE_TESTING::TriangleGroup(static_cast<char>('a' + g), g == 1);
        group.positions.resize(static_cast<std::size_t>(vertices), VECTOR3{0.5f, 0.5f, 0.5f});
        group.triangles.resize(static_cast<std::size_t>(vertices / 3), {0, 1, 2});
        group.buffers[0].count = vertices;
        group.segments[0].vertexCount = vertices;
        record.groups.push_back(group);
    }
    return record;
}

// Writes the record once under its name and answers the entry's path.
CORE::STRING MeshEntry(int generation, int vertices) {
    const std::string name = "mesh" + std::to_string(generation) + "_" + std::to_string(vertices);
    const CORE::STRING path = (std::string(kFolder) + "\\" + name).c_str();
    static std::vector<std::string> written;
    for (const std::string& done : written)
        if (done == name)
            return path;
    SCENE_TESTING::OBJECT_FILE file(kFolder);
    SCENE_TESTING::AddVertexBufferFile(file, "", SCENE_TESTING::MESH_GROUP::PositionFormat(), vertices);
    SCENE_TESTING::AddMesh(file, name, MeshRecord(generation, 2, vertices));
    written.push_back(name);
    return path;
}

RMESH* ReadMesh(const CORE::STRING& path, int generation) {
    GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(path);
    return ReadMeshRecord(stream, generation, "mesh");
}

// roots x 5 objects, roots spread ahead of a camera looking down -z.
struct BENCH_SCENE {
    explicit BENCH_SCENE(int roots) {
        auto* parameters = new CAM_PARAMS_PROJECTED();
        parameters->nearDistance = 1.0f;
        parameters->farDistance = 5000.0f;
        parameters->ownSettings = 1;
        camera.reset(new OBJECT());
        camera->SetRenderObject(new RCAMERA("camera", parameters));
        scene.AddObject(camera.get());
        mesh.reset(ReadMesh(MeshEntry(12, 3), 12));
        for (int i = 0; i < roots; ++i) {
            OBJECT* root = new OBJECT(MATRIX4::Identity);
            MATRIX4 place = MATRIX4::Identity;
            place.SetTranslation({static_cast<float>(i % 100) - 50.0f,
                                  static_cast<float>(i / 100 % 100) - 50.0f,
                                  -100.0f - static_cast<float>(i % 37)});
            root->SetLocalMatrix(place);
            root->SetRenderObject(new RDUMMY("root"));
            for (int c = 0; c < 4; ++c) {
                OBJECT* child = root->AdoptChild(new OBJECT(MATRIX4::Identity));
                child->SetRenderObject(c == 0 ? mesh->Clone() : new RDUMMY("part"));
            }
            root->boundsValid = 1;
            root->radius = 2.0f;
            roots_.emplace_back(root);
            scene.AddObject(root);
        }
    }
    ~BENCH_SCENE() {
        for (OBJECT_HOLDER& root : roots_) scene.RemoveObject(root.get());
        scene.RemoveObject(camera.get());
    }

    SCENE scene;
    OBJECT_HOLDER camera;
    std::unique_ptr<RMESH> mesh;
    std::vector<OBJECT_HOLDER> roots_;
};

void BM_SceneRender(benchmark::State& state) {
    StartEngine();
    BENCH_SCENE bench(static_cast<int>(state.range(0)));
    bench.scene.Render(0);  // the first frame computes every world matrix
    const long long before = SCENE::GetStatistics().matrixProducts;
    for (auto _ : state) {
        bench.scene.Render(0);
        state.PauseTiming();
        RENDER_TESTING::CallLog().Clear();
        state.ResumeTiming();
    }
    state.counters["matrix_products_per_frame"] =
        static_cast<double>(SCENE::GetStatistics().matrixProducts - before) /
        static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(state.range(0) * 5);
}
BENCHMARK(BM_SceneRender)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Mesh records of two groups of N vertices: generation, N, backlog mode.
void BM_ReadMeshRecord(benchmark::State& state) {
    StartEngine();
    const int generation = static_cast<int>(state.range(0));
    const int vertices = static_cast<int>(state.range(1));
    const CORE::STRING path = MeshEntry(generation, vertices);
    RENDER::SetBacklogMode(static_cast<int>(state.range(2)));
    long long bytes = 0;
    for (auto _ : state) {
        GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(path);
        std::unique_ptr<RMESH> mesh(ReadMeshRecord(stream, generation, "mesh"));
        bytes += stream->Tell();
        benchmark::DoNotOptimize(mesh.get());
        state.PauseTiming();
        mesh.reset();
        RENDER_TESTING::CallLog().Clear();
        state.ResumeTiming();
    }
    RENDER::SetBacklogMode(0);
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadMeshRecord)
    ->ArgsProduct({{10, 11, 12, 13}, {1000, 30000}, {0, 1}})
    ->ArgNames({"rmesh", "vertices", "mode"});

}  // namespace
