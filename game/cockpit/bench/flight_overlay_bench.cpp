// One frame's flight overlay with 500 units into the recording screen
// manager: the tags with their placement rules, the distant markers and the
// information text, against issuing the same texts alone (the floor).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cockpit/displays/flight_info_text.h"
#include "cockpit/displays/object_tags.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "screen2d/testing/recording_screen_manager.h"

namespace {

constexpr int kUnits = 500;

// Builds the same units on each call, so both benchmarks draw the same labels. Even indexes are
// planes; distances run from 100 to 2595 and viewX from -0.5 to 0.49.
std::vector<COCKPIT::TAG_SUBJECT> Units() {
    std::vector<COCKPIT::TAG_SUBJECT> units(kUnits);
    for (int i = 0; i < kUnits; ++i) {
        COCKPIT::TAG_SUBJECT& s = units[static_cast<std::size_t>(i)];
        s.plane = i % 2 == 0;
        s.kind = s.plane ? 6 : 2;
        s.distance = static_cast<float>(100 + i * 5);
        s.viewX = static_cast<float>(i % 100) / 100.0f - 0.5f;
        s.viewY = static_cast<float>(i % 50) / 50.0f - 0.5f;
        s.viewScale = static_cast<float>(i % 20) / 400.0f;
        s.topAnchor = {static_cast<float>(i % 800), static_cast<float>(i % 600)};
        // All three anchors share one point, at most 499 in x and y, so each lies within the 800
        // by 600 layout.
        s.sizeAnchor = s.centre = s.topAnchor;
        s.text = "Unit " + std::to_string(i);
    }
    return units;
}

// Times the whole overlay. The units and settings are made before the loop and stay out of the
// measurement.
void Overlay(benchmark::State& state) {
    RecalcLayout(800, 600);
    const std::vector<COCKPIT::TAG_SUBJECT> units = Units();
    SCREEN2D_TESTING::RECORDING_SCREEN_MANAGER screen;
    COCKPIT::TAG_SETTINGS settings;
    settings.tagFlags = COCKPIT::kTagAnyDistance | 1;
    COCKPIT::FLIGHT_INFO_TEXT text;
    COCKPIT::FLIGHT_INFO_SETTINGS info;
    COCKPIT::FLIGHT_INFO_VALUES values;
    values.engineCount = 2;
    for (auto _ : state) {
        screen.Clear();
        // Made anew for each frame, so the time includes filling the markers from nothing.
        COCKPIT::DISTANT_MARKERS markers;
        for (const COCKPIT::TAG_SUBJECT& s : units) {
            COCKPIT::DrawObjectTag(screen, s, settings);
            if (s.plane)
                markers.AddPlane(s, false, 0.02f, settings);
            else
                markers.AddTank(s, settings);
        }
        text.Draw(screen, info, &values, 600);
        benchmark::DoNotOptimize(markers.Vertices().Count());
    }
}
BENCHMARK(Overlay);

// The floor for Overlay: 500 unit labels and 24 fixed texts make 524 DrawText calls a pass, with
// no placement rules or markers.
void TextsAlone(benchmark::State& state) {
    const std::vector<COCKPIT::TAG_SUBJECT> units = Units();
    SCREEN2D_TESTING::RECORDING_SCREEN_MANAGER screen;
    for (auto _ : state) {
        screen.Clear();
        for (const COCKPIT::TAG_SUBJECT& s : units) screen.DrawText(2, s.colour, 1, 1, s.text.c_str());
        for (int i = 0; i < 24; ++i) screen.DrawText(2, 15, 1, 1, "Thr: 100%");
        // Using the count keeps the compiler from treating the recorded result as unused.
        benchmark::DoNotOptimize(screen.texts.size());
    }
}
BENCHMARK(TextsAlone);

}  // namespace
