// Point and segment tests against a collision definition of 50 boxes (the
// boxes grouped by the sign of x, integer point tests), against a plain slab
// test over the same boxes in a std::vector of floats (the peer). Both walk
// one set of points and segments spread over the object.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/collision/collision_defs.h"
#include "world/collision/collision_file_writer.h"

namespace {

constexpr int kBoxes = 50;

// Moves the caller's seed on and returns a value from 0 up to but not including 1; the order of
// the calls therefore decides the data.
float Next(std::uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
}

// The fixed seed gives the definition and the peer the same 50 boxes at each call.
std::vector<COLLISION_FILE::BOX> Boxes() {
    std::vector<COLLISION_FILE::BOX> boxes;
    std::uint32_t seed = 7;
    for (int i = 0; i < kBoxes; ++i) {
        const float x = Next(seed) * 20 - 10, y = Next(seed) * 20 - 10, z = Next(seed) * 4;
        // Bounds are minimum and maximum pairs for x, y and z. A braced list is evaluated left to
        // right, so the three draws keep their order; sides come out 1 to 4 long in x and y, 1 to
        // 2 in z.
        boxes.push_back({i, {x, x + 1 + Next(seed) * 3, y, y + 1 + Next(seed) * 3, z, z + 1 + Next(seed)}});
    }
    return boxes;
}

// Writes the boxes as a collision file in memory and reads it back, so the queries run on a
// definition filled by Read and not by hand.
std::unique_ptr<COLLISION_OBJECT::OBJECT_DEF> Definition() {
    const auto boxes = Boxes();
    const std::string bytes = COLLISION_FILE::Write(COLLISION_FILE::RootAround(boxes), boxes, {});
    auto def = std::make_unique<COLLISION_OBJECT::OBJECT_DEF>();
    def->Read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return def;
}

struct SEGMENT {
    float s[3], e[3];
};

// Ends lie between -20 and 20 on each axis, wider than the boxes, so the set mixes hits and
// misses. The point tests reuse the starts.
std::vector<SEGMENT> Segments() {
    std::vector<SEGMENT> segments(256);
    std::uint32_t seed = 11;
    for (SEGMENT& g : segments)
        for (int k = 0; k < 3; ++k) g.s[k] = Next(seed) * 40 - 20, g.e[k] = Next(seed) * 40 - 20;
    return segments;
}

// The peer: the slab test of each box, nearest entry kept.
bool SlabHit(const std::vector<COLLISION_FILE::BOX>& boxes, const SEGMENT& g, float& nearest) {
    bool hit = false;
    // Beyond the 0 to 1 range of a segment, so the first box hit is taken whatever its entry.
    nearest = 2.0f;
    for (const COLLISION_FILE::BOX& box : boxes) {
        // Starting the entry at 0 makes a segment that begins inside a box hit it at 0.
        float t0 = 0.0f, t1 = 1.0f;
        bool inside = true;
        for (int k = 0; k < 3 && inside; ++k) {
            const float d = g.e[k] - g.s[k];
            // A segment parallel to the slab has no crossing to divide out: it is inside for its
            // whole length or not at all.
            if (d == 0.0f) {
                inside = g.s[k] >= box.bounds[2 * k] && g.s[k] <= box.bounds[2 * k + 1];
                continue;
            }
            // Entry and exit as fractions of the segment: from -20 to 20 against a slab of 0 to 4
            // gives 0.5 and 0.6.
            float a = (box.bounds[2 * k] - g.s[k]) / d, b = (box.bounds[2 * k + 1] - g.s[k]) / d;
            // Running towards lower values meets the maximum bound first, which would leave entry
            // and exit the wrong way round.
            if (a > b)
                std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            // The latest entry over the axes must not come after the earliest exit; once it does,
            // the box is missed and the remaining axes are skipped.
            inside = t0 <= t1;
        }
        if (inside && t0 < nearest) {
            nearest = t0;
            hit = true;
        }
    }
    return hit;
}

void CollisionDefinitionSegments(benchmark::State& state) {
    const auto def = Definition();
    const auto segments = Segments();
    COLLISION_QUERY q;
    for (auto _ : state) {
        int hits = 0;
        for (const SEGMENT& g : segments) {
            std::copy(g.s, g.s + 3, q.start);
            std::copy(g.e, g.e + 3, q.end);
            hits += def->FindNearestSegmentHit(q, nullptr) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}

void PeerSlabSegments(benchmark::State& state) {
    const auto boxes = Boxes();
    const auto segments = Segments();
    for (auto _ : state) {
        int hits = 0;
        float nearest;
        for (const SEGMENT& g : segments) hits += SlabHit(boxes, g, nearest) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}

void CollisionDefinitionPoints(benchmark::State& state) {
    const auto def = Definition();
    const auto segments = Segments();
    for (auto _ : state) {
        int hits = 0;
        for (const SEGMENT& g : segments) {
            // Points in hundredths, the same ones the peer tests in units: a start of (8, -6, 4)
            // gives 400, -300, 350 here and 4, -3, 3.5 there. The factors in both places must
            // change together.
            const std::int32_t p[3] = {static_cast<std::int32_t>(g.s[0] * 50),
                                       static_cast<std::int32_t>(g.s[1] * 50),
                                       static_cast<std::int32_t>(g.s[2] * 25 + 250)};
            hits += def->FindBoxAt(p) != nullptr ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}

void PeerPlainPoints(benchmark::State& state) {
    const auto boxes = Boxes();
    const auto segments = Segments();
    for (auto _ : state) {
        int hits = 0;
        for (const SEGMENT& g : segments) {
            const float p[3] = {g.s[0] / 2, g.s[1] / 2, g.s[2] / 4 + 2.5f};
            // Stops at the first box holding the point, so a point counts once however many boxes
            // overlap there. The upper z bound is exclusive, the other five inclusive.
            for (const COLLISION_FILE::BOX& box : boxes)
                if (p[0] >= box.bounds[0] && p[0] <= box.bounds[1] && p[1] >= box.bounds[2] &&
                    p[1] <= box.bounds[3] && p[2] >= box.bounds[4] && p[2] < box.bounds[5]) {
                    ++hits;
                    break;
                }
        }
        benchmark::DoNotOptimize(hits);
    }
}

BENCHMARK(CollisionDefinitionSegments);
BENCHMARK(PeerSlabSegments);
BENCHMARK(CollisionDefinitionPoints);
BENCHMARK(PeerPlainPoints);

}  // namespace
