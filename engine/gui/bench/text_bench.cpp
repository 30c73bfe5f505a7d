// Text drawing on the recording renderer (recording off): glyphs through the
// bitmap font's deferred batches, and a 4 KB console page laid out in a box
// and drawn. The peer is a plain loop writing the same glyph quads (six
// vertices from a glyph table) into a buffer: what the text code costs
// beyond the vertices it must write.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "core/runtime/events.h"
#include "gui/fonts/bitmap_font.h"
#include "gui/fonts/text_layout.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/material_renderer.h"
#include "render/textures/texture_animation.h"
#include "scene/testing/bytes_stream.h"
#include "testing/engine_start.h"
#include "vfs/search_folders.h"

namespace {

constexpr char kFolder[] = "!MEM\\gui_bench\\";

void PutWord(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A font2 file: every glyph 8 pixels wide and visible, lines 16 pixels.
std::string FontBytes() {
    std::string out;
    for (std::uint32_t word : {0u, 0u, 16u, 1u, 8u, 0u, 1u}) PutWord(out, word);
    for (int code = 0; code < 256; ++code) {
        PutWord(out, 0);
        PutWord(out, 0);
        PutWord(out, 8);
        PutWord(out, 1);
        for (float f : {0.0f, 0.0f, 0.5f, 0.5f}) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, 4);
            PutWord(out, bits);
        }
    }
    return out;
}

class FOLDER_STREAM : public SCENE_TESTING::BYTES_ISTREAM {
public:
    FOLDER_STREAM() : BYTES_ISTREAM(FontBytes(), {"c.tga", "a.tga"}) {}
    CORE::STRING GetFullName() const override { return CORE::STRING(kFolder) + "font2"; }
};

struct ENGINE_STARTED {
    ENGINE_STARTED() { TESTING::StartEngineOnce(); }
};

// The engine, a recording renderer on a 1024 x 768 window and the font.
class TEXT_SETUP : ENGINE_STARTED {
public:
    TEXT_SETUP() : factory_(config_) {
        SCENE_TESTING::WriteSolidPicture(std::string(kFolder) + "c.tga", 64, 64, 0xFFFFFFFFu);
        SCENE_TESTING::WriteSolidPicture(std::string(kFolder) + "a.tga", 64, 64, 0xFFFFFFFFu);
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config_.name, -1, nullptr, RENDER::SETTINGS());
        RENDER::Resize(RENDER::SCREEN_RECT{0, 0, 1024, 768});
        SCENE_TESTING::MATERIAL_RENDERER::Current().recording = false;
        FOLDER_STREAM stream;
        style.font = new RENDER_TEXT::DEFAULT_FONT2(stream);
        style.clip = 1;
    }
    ~TEXT_SETUP() {
        style.font.Release();
        RENDER::Shutdown();
        TEXTURE_ANIMATION::ClearPrototypes();
    }
    TEXT_SETUP(const TEXT_SETUP&) = delete;
    TEXT_SETUP& operator=(const TEXT_SETUP&) = delete;

    RENDER_TEXT::TEXT_STYLE style;

private:
    SCENE_TESTING::MATERIAL_RENDERER_CONFIG config_;
    SCENE_TESTING::MATERIAL_RENDERER_FACTORY factory_;
};

void FlushFrame() {
    RENDER_TEXT::FLUSH_BUFFERS flush;
    subscriber2<RENDER_TEXT::FLUSH_BUFFERS>::Send(flush);
}

std::string Printable(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(33 + i % 90);
    return text;
}

// The plain loop: six vertices a character from the glyph table; answers
// nanoseconds a pass over the text.
double PlainQuadsNs(const RENDER_TEXT::FONT2_DATA& data, const std::string& text, int passes) {
    std::vector<RENDER::VERTEX2D> out(text.size() * 6);
    const auto start = std::chrono::steady_clock::now();
    for (int p = 0; p < passes; ++p) {
        float x = -1;
        RENDER::VERTEX2D* v = out.data();
        for (char c : text) {
            const RENDER_TEXT::FONT2_GLYPH& g = data.glyphs[static_cast<unsigned char>(c)];
            const float x1 = x + static_cast<float>(g.advance) * 0.002f;
            v[0] = {x, 1, 0, 0xFFFFFFFFu, g.u0, g.v0};
            v[1] = {x1, 1, 0, 0xFFFFFFFFu, g.u1, g.v0};
            v[2] = {x, 0.9f, 0, 0xFFFFFFFFu, g.u0, g.v1};
            v[3] = v[1];
            v[4] = {x1, 0.9f, 0, 0xFFFFFFFFu, g.u1, g.v1};
            v[5] = v[2];
            v += 6;
            x = x1;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / passes;
}

void Report(benchmark::State& state, const RENDER_TEXT::TEXT_STYLE& style, const std::string& text,
            double elapsedNs) {
    const auto* font = static_cast<const RENDER_TEXT::DEFAULT_FONT2*>(style.font.Get());
    const double perPass = elapsedNs / static_cast<double>(state.iterations());
    const double peer = PlainQuadsNs(font->Data(), text, 200);
    state.counters["glyphs/ms"] = static_cast<double>(text.size()) / (perPass / 1e6);
    state.counters["peer_ns"] = peer;
    state.counters["ratio"] = perPass / peer;
}

void BM_DeferredGlyphs(benchmark::State& state) {
    TEXT_SETUP setup;
    setup.style.clip = 0;  // every glyph written, as in the plain loop
    const std::string text = Printable(static_cast<int>(state.range(0)));
    const RENDER_TEXT::TEXT_RECT rect{-1, 1, 1, -1, 0};
    double elapsed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        setup.style.font->DrawText(text.c_str(), static_cast<int>(text.size()), rect, setup.style, rect);
        FlushFrame();
        elapsed += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, setup.style, text, elapsed);
}
BENCHMARK(BM_DeferredGlyphs)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ConsolePageLayout(benchmark::State& state) {
    TEXT_SETUP setup;
    // Lines of 80 characters with a colour escape now and then, 4 KB in all.
    std::string page;
    for (int line = 0; page.size() < 4096; ++line)
        page += (line % 4 == 0 ? "^d0xFFFFFF00;" : "") + Printable(79) + "\n";
    const RENDER_TEXT::TEXT_RECT box{-1, 1, 1, -1, 0};
    double elapsed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        RENDER_TEXT::DrawTextInRect(page.c_str(), box, setup.style);
        FlushFrame();
        elapsed += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, setup.style, page, elapsed);
}
BENCHMARK(BM_ConsolePageLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
