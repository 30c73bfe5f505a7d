// The sky's costs. The particle clouds: the controller's step round a camera flying
// on at a view distance of 30000 (a grid of 18 x 18 cells, 256 of them in
// use), and the billboards of 1,000 clouds; each against a plain
// std::vector loop doing the same work (the same field, moves and ageing;
// the same particles and quads); and a frame of 1,000 clouds as scene
// objects against building all their billboards. The horizon haze's pixels made again for a
// moved sun against a plain fill of the same 256 x 64 words, and a world's
// frame with the sky stack against the same frame without it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/small_utilities.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "scene/view/scene.h"
#include "sky/clouds/cloud_hash.h"
#include "sky/clouds/particle_cloud_drawing.h"
#include "sky/clouds/particle_clouds.h"
#include "sky/clouds/weather_controller.h"
#include "sky/haze/horizon_haze.h"
#include "sky/sky_objects.h"
#include "sky/sky_scenes_stack.h"
#include "sky/stars/star_catalogue.h"
#include "testing/engine_start.h"

namespace {

constexpr std::int32_t kBenchStart = 1300000000;
constexpr float kView = 30000.0f;
constexpr float kCell = 5000.0f;

std::unique_ptr<SKY::WIND> BenchWind() {
    return SKY::CreateWindByName("Constant", "(Speed=8,Dir=45)");
}

// A second of world time a step, the camera 200 m further east.
void BM_WeatherControllerStep(benchmark::State& state) {
    TESTING::StartEngineOnce();
    const auto wind = BenchWind();
    SKY::VEX_WEATHER_CONTROLLER clouds({2, 1.0f, SKY::kCloudSeed}, 1500.0f, 2500.0f, *wind);
    std::int32_t t = kBenchStart;
    float x = 0.0f;
    clouds.Step(x, 0.0f, kView, t);
    for (auto _ : state) {
        ++t;
        x += 200.0f;
        clouds.Step(x, 0.0f, kView, t);
        benchmark::DoNotOptimize(clouds.CloudCount());
    }
    state.counters["clouds"] = clouds.CloudCount();
}
BENCHMARK(BM_WeatherControllerStep)->Unit(benchmark::kMicrosecond);

struct PLAIN_CELL {
    int x = 0, y = 0;
    std::int32_t slot = 0;
    std::vector<SKY::CLOUD_RECORD> clouds;
};

// The same grid as plain vectors: cells in the circle kept by place, new
// ones generated over the last 30 slots, every cloud moved by the constant
// wind at each slot, aged and dropped after 300 s.
void BM_StdWeatherControllerStep(benchmark::State& state) {
    const SKY::CLOUD_GENERATOR generator({2, 1.0f, SKY::kCloudSeed}, 1500.0f, 2500.0f);
    const auto wind = BenchWind();
    wind->Update(0);
    const int n = static_cast<int>(std::ceil(kView / kCell)) + 2;
    std::vector<PLAIN_CELL> cells;
    std::int32_t t = kBenchStart;
    float x = 0.0f;
    const auto step = [&] {
        const std::int32_t slot = t - t % 10;
        const int cx = static_cast<int>(x / kCell);
        std::vector<PLAIN_CELL> next;
        for (int j = 0; j < 2 * n; ++j)
            for (int i = 0; i < 2 * n; ++i) {
                const float di = static_cast<float>(i - n) + 0.5f, dj = static_cast<float>(j - n) + 0.5f;
                if (!(static_cast<float>((n - 1) * (n - 1)) > di * di + dj * dj))
                    continue;
                const int gx = i + cx - n, gy = j - n;
                auto found = std::find_if(cells.begin(), cells.end(),
                                          [&](const PLAIN_CELL& c) { return c.x == gx && c.y == gy; });
                PLAIN_CELL cell;
                if (found != cells.end()) {
                    cell = std::move(*found);
                } else {
                    cell.x = gx, cell.y = gy, cell.slot = slot;
                    for (std::int32_t s = slot - 300; s < slot; s += 10)
                        if (auto c = generator.Generate(s, gx, gy, kCell)) {
                            const float d = static_cast<float>(slot - s);
                            c->position[0] += d * wind->vector[0], c->position[1] += d * wind->vector[1];
                            cell.clouds.push_back(*c);
                        }
                }
                for (; cell.slot < slot; cell.slot += 10)
                    for (SKY::CLOUD_RECORD& c : cell.clouds)
                        c.position[0] += 10.0f * wind->vector[0], c.position[1] += 10.0f * wind->vector[1];
                std::erase_if(cell.clouds, [&](SKY::CLOUD_RECORD& c) {
                    const std::int32_t since = t - c.birthTime;
                    c.age = std::clamp(static_cast<float>(since) * c.reciprocalLifetime, 0.0f, 1.0f);
                    return since < 0 || since >= 300;
                });
                next.push_back(std::move(cell));
            }
        cells = std::move(next);
    };
    step();
    for (auto _ : state) {
        ++t;
        x += 200.0f;
        step();
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_StdWeatherControllerStep)->Unit(benchmark::kMicrosecond);

std::vector<SKY::CLOUD_RECORD> BenchClouds(int count) {
    std::vector<SKY::CLOUD_RECORD> clouds;
    const SKY::CLOUD_GENERATOR generator({2, 1.0f, SKY::kCloudSeed}, 1500.0f, 2500.0f);
    for (int slot = 0; static_cast<int>(clouds.size()) < count; slot += 10)
        for (int cell = 0; cell < 64 && static_cast<int>(clouds.size()) < count; ++cell)
            if (auto c = generator.Generate(slot, cell % 8, cell / 8, kCell))
                clouds.push_back(*c);
    return clouds;
}

// The particles of each cloud laid out from its seed and their quads built
// facing the camera.
void BM_CloudBillboards(benchmark::State& state) {
    const std::vector<SKY::CLOUD_RECORD> clouds = BenchClouds(static_cast<int>(state.range(0)));
    std::vector<RENDER::VERTEX2D> out(6 * 64);
    for (auto _ : state) {
        int vertices = 0;
        for (const SKY::CLOUD_RECORD& c : clouds) {
            const SKY::CLOUD_LAYERS layers = SKY::GenerateCloudParticles(c.description, c.shapeSeed);
            const VECTOR3 centre{c.position[0], c.position[1], c.position[2]};
            for (const auto* layer : {&layers.big, &layers.medium, &layers.small})
                vertices += SKY::CloudLayerVertices(*layer, centre, VECTOR3{1, 0, 0}, VECTOR3{0, 0, 1},
                                                    0xFFFFFFFFu, out.data(), static_cast<int>(out.size()));
        }
        benchmark::DoNotOptimize(vertices);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CloudBillboards)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same particles and quads through plain vectors and the same draws.
void BM_StdCloudBillboards(benchmark::State& state) {
    const std::vector<SKY::CLOUD_RECORD> clouds = BenchClouds(static_cast<int>(state.range(0)));
    std::vector<float> quads;
    for (auto _ : state) {
        quads.clear();
        for (const SKY::CLOUD_RECORD& c : clouds) {
            GAME::TABLE_RANDOM_RING ring;
            ring.Seed(c.shapeSeed);
            const auto unit = [&ring] {
                return static_cast<float>((ring.Next() & 0x7FFFFFFFu) / 2147483648.0);
            };
            const float w = c.description.width, l = c.description.length, h = c.description.height;
            const int n = c.description.particles;
            const float spans[3] = {0.4f, 0.9f, 1.0f};
            const float sizes[3] = {1.0f, 0.6f, 0.35f};
            for (int layer = 0; layer < 3; ++layer) {
                for (int k = 0; k < (layer == 2 ? n / 2 : n); ++k) {
                    float px = 0, py = 0;
                    do {
                        px = spans[layer] * w * (2.0f * unit() - 1.0f);
                        py = spans[layer] * l * (2.0f * unit() - 1.0f);
                    } while (!((px / (spans[layer] * w)) * (px / (spans[layer] * w)) +
                                   (py / (spans[layer] * l)) * (py / (spans[layer] * l)) <
                               1.0f));
                    const float s = (0.75f + static_cast<float>((ring.Next() & 0x7FFFFFFFu) / 8589934592.0)) *
                                    sizes[layer] * h;
                    const float pz = h * unit();
                    for (int corner = 0; corner < 6; ++corner) {
                        quads.push_back(c.position[0] + px + ((corner & 1) ? s : -s));
                        quads.push_back(c.position[1] + py);
                        quads.push_back(c.position[2] + pz + ((corner & 2) ? s : -s));
                    }
                }
            }
        }
        benchmark::DoNotOptimize(quads.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdCloudBillboards)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A frame of the clouds as the world draws them, each a scene object with
// its render object (the recording renderer): the scene's sort and frustum
// tests, the billboards of a third of the clouds rebuilt into their
// buffers, the draws; the camera looks up from under the field with a wide
// view, so that nearly all are in it. Against BM_CloudBillboards, which
// builds every cloud's billboards each time.
void BM_CloudObjectsFrame(benchmark::State& state) {
    TESTING::StartEngineOnce();
    RENDER_TESTING::FAKE_RENDERER_CONFIG config;
    config.name = "Cloud bench renderer";
    auto factory = std::make_unique<RENDER_TESTING::FAKE_RENDERER_FACTORY>(
        std::vector<RENDER_TESTING::FAKE_RENDERER_CONFIG>{config});
    RENDER::EnumerateInterfaces();
    RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
    {
        GCPTR<CAM_PARAMS_PROJECTED> parameters = new CAM_PARAMS_PROJECTED;
        parameters->ownSettings = 1, parameters->scale = 0.05f;
        parameters->nearDistance = 1.0f, parameters->farDistance = kView;
        MATRIX4 camera = MATRIX4::Identity;
        camera.m[3][0] = camera.m[3][1] = 4.0f * kCell;
        SCENE scene;
        scene.SetCamera(camera, parameters.Get());
        const auto shaders = std::make_shared<SKY::CLOUD_SHADERS>();
        std::vector<OBJECT*> objects;
        for (SKY::CLOUD_RECORD& c : BenchClouds(static_cast<int>(state.range(0)))) {
            c.age = 0.5f;
            auto* object = new OBJECT();
            object->clipFlag = 0;
            object->SetRenderObject(new SKY::R_GENERAL_CLOUDS(c, shaders));
            MATRIX4 place = MATRIX4::Identity;
            place.m[3][0] = c.position[0], place.m[3][1] = c.position[1], place.m[3][2] = c.position[2];
            object->SetLocalMatrix(place);
            scene.AddCamDepended(object);
            objects.push_back(object);
        }
        for (auto _ : state) {
            RENDER_TESTING::CallLog().Clear();
            scene.Render(0);
        }
        state.counters["layers"] = static_cast<double>(SKY::R_GENERAL_CLOUDS::TakeDrawnLayers()) /
                                   static_cast<double>(state.iterations());
        for (OBJECT* object : objects) SCENE::QueueDeleteObject(object);
        SCENE::FlushPendingChanges(scene);
    }
    RENDER::Shutdown();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CloudObjectsFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The horizon haze's pixels made again for a sun that moved (its height
// changes the fade each time).
void BM_HazeRegeneration(benchmark::State& state) {
    std::vector<std::uint32_t> pixels;
    float z = 0.0f;
    for (auto _ : state) {
        z = z > 0.3f ? 0.0f : z + 0.001f;
        SKY::MakeHazePixels(SKY::HazeIntensity(z), 0x9090A0u, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * SKY::kHazeWidth * SKY::kHazeHeight);
}
BENCHMARK(BM_HazeRegeneration)->Unit(benchmark::kMicrosecond);

// The same 256 x 64 words filled by a plain std::vector.
void BM_StdHazeRegeneration(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(SKY::kHazeWidth) * SKY::kHazeHeight);
    std::uint32_t word = 0x009090A0u;
    for (auto _ : state) {
        word ^= 0x01000000u;
        std::fill(pixels.begin(), pixels.end(), word);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * SKY::kHazeWidth * SKY::kHazeHeight);
}
BENCHMARK(BM_StdHazeRegeneration)->Unit(benchmark::kMicrosecond);

// A world's frame with the sky stack and the drawn models (the recording
// renderer: the cost of the scenes, controllers and draws the stack makes),
// against the same frame without the sky.
class SKY_FRAME {
public:
    explicit SKY_FRAME(bool withSky) {
        TESTING::StartEngineOnce();
        folder_ = std::filesystem::current_path();
        std::filesystem::current_path(OXLIN_RUN_FOLDER);
        RENDER_TESTING::FAKE_RENDERER_CONFIG config;
        config.name = "Sky bench renderer";
        factory_ = std::make_unique<RENDER_TESTING::FAKE_RENDERER_FACTORY>(
            std::vector<RENDER_TESTING::FAKE_RENDERER_CONFIG>{config});
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
        ASTROLOGY::OBSERVER observer;
        observer.latitude = 45.0, observer.hour = 22;
        sky_ = std::make_unique<ASTROLOGY::PROTO_SKY>(CORE::STRING(ASTROLOGY::kStarCatalogueName));
        sky_->Update(observer);
        pointer_ = sky_.get();
        SKY::SKY_VIEW view;
        sun_.Refresh(sky_->Sun(), view);
        moon_.Refresh(sky_->Moon(), view);
        moon_.visible = sun_.visible = 1;
        parameters_ = new CAM_PARAMS_PROJECTED;
        parameters_->ownSettings = 1;
        world_.SetCamera(MATRIX4::Identity, parameters_.Get());
        if (withSky) {
            stack_ = std::make_unique<SKY::VEX_SKY_SCENES_STACK>(&pointer_, sun_, moon_);
            world_.AddCamDependedPart(stack_.get());
        }
    }
    ~SKY_FRAME() {
        if (stack_)
            world_.RemoveCamDependedPart(stack_.get());
        stack_.reset();
        RENDER::Shutdown();
        factory_.reset();
        std::filesystem::current_path(folder_);
    }
    void Frame() {
        RENDER_TESTING::CallLog().Clear();
        world_.Render(0);
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<RENDER_TESTING::FAKE_RENDERER_FACTORY> factory_;
    std::unique_ptr<ASTROLOGY::PROTO_SKY> sky_;
    const ASTROLOGY::PROTO_SKY* pointer_ = nullptr;
    SKY::VEX_SUN sun_;
    SKY::VEX_MOON moon_;
    GCPTR<CAM_PARAMS_PROJECTED> parameters_;
    SCENE world_;
    std::unique_ptr<SKY::VEX_SKY_SCENES_STACK> stack_;
};

void BM_SkyStackFrame(benchmark::State& state) {
    SKY_FRAME frame(true);
    for (auto _ : state) frame.Frame();
}
BENCHMARK(BM_SkyStackFrame)->Unit(benchmark::kMicrosecond);

void BM_StdSkyStackFrame(benchmark::State& state) {
    SKY_FRAME frame(false);
    for (auto _ : state) frame.Frame();
}
BENCHMARK(BM_StdSkyStackFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
