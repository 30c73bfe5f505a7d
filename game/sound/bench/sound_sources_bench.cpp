// The per-frame sound update: ranking N active sources onto the 16 channels
// (one square root each, a sort, channel hand-over) while the sources move,
// against a plain first-come channel allocation without ranking.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "sound/sound_sources.h"

namespace {

using namespace GAME::SOUND;

class NULL_CHANNEL : public CHANNEL_BASE {
public:
    int Start(const WAVE&, int, int) override { return holding = true, 1; }
    void Stop() override { holding = false; }
    int IsStopped() const override { return holding ? 0 : 1; }
    int HasBuffer() const override { return holding ? 1 : 0; }
    void SetVolume(float level) override { benchmark::DoNotOptimize(level); }
    void SetPan(int value) override { benchmark::DoNotOptimize(value); }
    void SetFrequency(int hertz) override { benchmark::DoNotOptimize(hertz); }
    bool holding = false;
};

struct SCENE {
    explicit SCENE(int count) {
        for (int i = 0; i < kChannelCount; ++i) {
            pointers[i] = &channels[i];
        }
        UseChannels(pointers);
        ResetListener();
        static const unsigned char kBytes[4] = {};
        DefineSound(1, DEFINITION{10.0f, 3000.0f, 1.0f / 2990.0f, 1, 0, 1.0f}, WAVE{kBytes, 4});
        for (int i = 0; i < count; ++i) {
            owners.push_back(std::make_unique<OBJECT_OWN_ORG>());
            Place(i, 0);
            CreateSource(owners.back().get(), i, 1, SOURCE_DYNAMIC | kDoppler, 0, nullptr);
        }
    }
    ~SCENE() {
        owners.clear();
        ClearSounds();
        UseChannels(nullptr);
    }
    // Sources circle at spread distances, so their order changes every frame.
    void Place(int i, int frame) {
        const float angle = 0.01f * static_cast<float>(frame) * static_cast<float>(1 + i % 7);
        const float radius = 20.0f + static_cast<float>((i * 37) % 2500);
        owners[static_cast<std::size_t>(i)]->origin =
            VECTOR3{radius * std::cos(angle), radius * std::sin(angle), 0.0f};
    }
    void Move(int frame) {
        for (int i = 0; i < static_cast<int>(owners.size()); ++i) {
            Place(i, frame);
        }
    }

    NULL_CHANNEL channels[kChannelCount];
    CHANNEL_BASE* pointers[kChannelCount] = {};
    std::vector<std::unique_ptr<OBJECT_OWN_ORG>> owners;
};

void BM_UpdateSources(benchmark::State& state) {
    SCENE scene(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        scene.Move(++frame);
        UpdateSources();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateSources)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The plain allocation: the same movement and one distance per source, the
// first 16 sources in range keep the channels, no ranking.
void BM_StdUpdateSources(benchmark::State& state) {
    SCENE scene(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        scene.Move(++frame);
        int held = 0;
        for (SOURCE* s = FirstSource(); s != nullptr; s = s->next) {
            const VECTOR3& p = *s->owner->Position();
            s->distance = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (held < kChannelCount && s->distance < s->definition->silenceDistance) {
                scene.channels[held].SetVolume(1.0f - s->distance * s->definition->slope);
                ++held;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdUpdateSources)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
