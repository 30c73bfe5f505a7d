#pragma once

// A toolkit host that records nothing and answers no picture, so that the
// heap allocations counted while dialogs run are the dialogs' own (the
// allocation test and the options bench).

#include <cstdint>

#include "dialogs/testing/recording_toolkit_host.h"

namespace ARENA_SETUP_TESTS {

class QUIET_HOST : public UI_TESTING::RECORDING_HOST {
public:
    TEXTURE_ANIMATION* LoadPicture(const char*, const char*) override { return nullptr; }
    void DrawVertices(const CORE::ARRAY<RENDER::VERTEX2D>&) override {}
    void DrawQuad(float, float, float, float, TEXTURE_ANIMATION*, std::uint32_t, const float[4][2]) override {
    }
    void DrawText(int, int, int, int, const char*) override {}
    void FillPixels(int, int, int, int, int) override {}
    void DrawLinePixels(int, int, int, int, int) override {}
    void DrawQueuedDrawing() override {}
    void FireDueTimedEvents(std::uint32_t) override {}
    void UpdateSounds() override {}
    void Trace(const char*) override {}
};

}  // namespace ARENA_SETUP_TESTS
