/*
 * Reorders the triangles for the vertex cache, joins them into strips and cuts the result at the
 * restart marks. Long pieces become strip runs; short ones are unrolled into a single list run
 * added last.
 */
#include "xobject/triangle_strips.h"

#include <meshoptimizer.h>

#include <vector>

#include "render/device/render_interface.h"

namespace {

// Lies outside the 16-bit vertex numbers, so no index can be mistaken for it.
constexpr unsigned kRestart = ~0u;

// The triangles of a strip piece appended to a list, degenerate ones left out.
void UnrollInto(const unsigned* piece, int count, CORE::ARRAY<std::uint16_t>& list) {
    for (int i = 0; i + 2 < count; ++i) {
        // Every odd triangle of a strip has its first two corners swapped, which keeps the
        // winding. At i = 1 the corners are pieces 2, 1 and 3.
        const unsigned a = piece[i + (i & 1)];
        const unsigned b = piece[i + 1 - (i & 1)];
        const unsigned c = piece[i + 2];
        if (a == b || b == c || a == c)
            continue;
        for (unsigned v : {a, b, c}) list.Add(static_cast<std::uint16_t>(v));
    }
}

}  // namespace

// The count must be a multiple of three and each index below vertexCount, as the library requires.
CORE::ARRAY<XPRIMITIVE_RUN> GenerateRuns(const std::uint16_t* indices, int count, int vertexCount,
                                         const XSTRIP_SETTINGS& settings) {
    CORE::ARRAY<XPRIMITIVE_RUN> runs;
    if (count < 3)
        return runs;
    const std::size_t n = static_cast<std::size_t>(count);
    const std::size_t vertices = static_cast<std::size_t>(vertexCount);
    std::vector<unsigned> list(indices, indices + n);
    std::vector<unsigned> ordered(n);
    meshopt_optimizeVertexCacheFifo(ordered.data(), list.data(), n, vertices,
                                    static_cast<unsigned>(settings.cacheSize));
    std::vector<unsigned> strip(meshopt_stripifyBound(n));
    strip.resize(meshopt_stripify(strip.data(), ordered.data(), n, vertices, kRestart));

    XPRIMITIVE_RUN shortOnes;
    shortOnes.contentType = RENDER::PRIMITIVE_TRIANGLE_LIST;
    std::size_t start = 0;
    while (start < strip.size()) {
        std::size_t end = start;
        while (end < strip.size() && strip[end] != kRestart) ++end;
        const int length = static_cast<int>(end - start);
        if (length >= 3) {
            // A piece of 5 indices holds 3 triangles; with a minimum of 4 it is unrolled into up
            // to 9 list indices.
            if (length - 2 < settings.minimumStripLength) {
                UnrollInto(strip.data() + start, length, shortOnes.indices);
            } else {
                XPRIMITIVE_RUN& run = runs.Add(XPRIMITIVE_RUN());
                run.contentType = RENDER::PRIMITIVE_TRIANGLE_STRIP;
                run.indices.Reserve(length);
                for (std::size_t i = start; i < end; ++i)
                    run.indices.Add(static_cast<std::uint16_t>(strip[i]));
            }
        }
        start = end + 1;
    }
    if (!shortOnes.indices.IsEmpty())
        runs.Add(std::move(shortOnes));
    return runs;
}
