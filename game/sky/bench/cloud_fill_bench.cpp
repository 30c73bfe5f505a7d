// The fill-rate cost of a particle cloud round the camera: a frame of the
// renderer on OpenGL (llvmpipe here) at 1920 x 1080, the camera at the
// centre of a cloud at half its life, so that its layers of blended
// billboards cover the screen, against the same frame with the clouds off
// (the clear and the frame's end alone). The headless device is given the
// frame's size itself; the display-mode list stays as it is.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "render_d8/d8_interface.h"
#include "render_d8/testing/headless_renderer.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "scene/view/scene.h"
#include "sky/clouds/cloud_hash.h"
#include "sky/clouds/particle_cloud_drawing.h"
#include "testing/engine_start.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr std::uint32_t kClear = 0xFF8090A0u;

// The renderer at the frame's size in the run folder (the clouds' pictures
// are its files), one cloud round the camera; gone with the object.
class CLOUD_FILL_FRAME {
public:
    explicit CLOUD_FILL_FRAME(bool withCloud) {
        TESTING::StartEngineOnce();
        folder_ = std::filesystem::current_path();
        std::filesystem::current_path(OXLIN_RUN_FOLDER);
        d8_ = D8_TESTING::SetUpSizedRenderer(kWidth, kHeight);
        if (d8_ == nullptr)
            return;
        parameters_ = new CAM_PARAMS_PROJECTED;
        parameters_->ownSettings = 1;
        parameters_->nearDistance = 1.0f, parameters_->farDistance = 20000.0f;
        // Looking north, level (rows right, up, back).
        MATRIX4 camera = MATRIX4::Identity;
        camera.m[1][1] = 0.0f, camera.m[1][2] = 1.0f;
        camera.m[2][1] = -1.0f, camera.m[2][2] = 0.0f;
        camera.m[3][2] = 2000.0f;
        scene_.SetCamera(camera, parameters_.Get());
        if (!withCloud)
            return;
        const SKY::CLOUD_GENERATOR generator({2, 1.0f, SKY::kCloudSeed}, 1500.0f, 2500.0f);
        for (int slot = 0; !cloud_; slot += 10)
            for (int cell = 0; cell < 64 && !cloud_; ++cell)
                if (auto c = generator.Generate(slot, cell % 8, cell / 8, 5000.0f))
                    cloud_ = std::move(c);
        cloud_->age = 0.5f;
        object_ = new OBJECT();
        object_->clipFlag = 0;
        object_->SetRenderObject(new SKY::R_GENERAL_CLOUDS(*cloud_, std::make_shared<SKY::CLOUD_SHADERS>()));
        MATRIX4 place = MATRIX4::Identity;  // the cloud's centre is the camera's place
        place.m[3][2] = camera.m[3][2];
        object_->SetLocalMatrix(place);
        scene_.AddCamDepended(object_);
    }
    ~CLOUD_FILL_FRAME() {
        if (object_ != nullptr) {
            SCENE::QueueDeleteObject(object_);
            SCENE::FlushPendingChanges(scene_);
        }
        if (d8_ != nullptr) {
            TEXTURE_ANIMATION::ClearPrototypes();
            D8_TESTING::EndSizedRenderer();
        }
        std::filesystem::current_path(folder_);
    }
    bool Ready() const { return d8_ != nullptr; }
    // The frame's size and the share of its pixels the cloud changed.
    double Covered(int& width, int& height) const {
        CORE::ARRAY<std::uint32_t> pixels;
        d8_->ReadFrameBuffer(width, height, pixels);
        int changed = 0;
        for (int i = 0; i < pixels.Count(); ++i) changed += (pixels[i] & 0xFFFFFFu) != (kClear & 0xFFFFFFu);
        return pixels.Count() > 0 ? static_cast<double>(changed) / pixels.Count() : 0.0;
    }
    void Frame() {
        RENDER::BeginScene();
        RENDER::CLEAR_PARAMS clear;
        clear.clearTarget = clear.clearDepth = 1;
        clear.color = kClear;
        clear.depth = 1.0f;
        RENDER::Clear(&clear);
        scene_.Render(0);
        RENDER::EndScene();
        D8_TESTING::FinishDrawing();
    }

private:
    std::filesystem::path folder_;
    RENDER::D8_INTERFACE* d8_ = nullptr;
    GCPTR<CAM_PARAMS_PROJECTED> parameters_;
    SCENE scene_;
    std::unique_ptr<SKY::CLOUD_RECORD> cloud_;
    OBJECT* object_ = nullptr;
};

void CloudFill(benchmark::State& state, bool withCloud) {
    CLOUD_FILL_FRAME frame(withCloud);
    if (!frame.Ready()) {
        state.SkipWithError("no headless OpenGL 3.3 renderer");
        return;
    }
    for (auto _ : state) frame.Frame();
    state.counters["layers"] = static_cast<double>(SKY::R_GENERAL_CLOUDS::TakeDrawnLayers()) /
                               static_cast<double>(state.iterations());
    int width = 0, height = 0;
    state.counters["covered"] = frame.Covered(width, height);
    state.SetLabel(std::to_string(width) + " x " + std::to_string(height));
}

void BM_CloudFillFrame(benchmark::State& state) {
    CloudFill(state, true);
}
BENCHMARK(BM_CloudFillFrame)->Unit(benchmark::kMillisecond);

void BM_StdCloudFillFrame(benchmark::State& state) {
    CloudFill(state, false);
}
BENCHMARK(BM_StdCloudFillFrame)->Unit(benchmark::kMillisecond);

}  // namespace
