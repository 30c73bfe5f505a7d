/*
 * Draws a geometric from one of two sources and adds the result to the frame counters. A shared
 * buffer in the description takes precedence, and the geometric's own buffers are then not looked
 * at, even if the shared one cannot be drawn. Both paths end in DrawVertexSegments, whose
 * primitive counts are summed here.
 */
#include "render_d8/geometry/d8_geometric_draw.h"

#include "console/output/performance_counters.h"
#include "render/frontend/render_frontend.h"
#include "render_d8/d8_interface.h"
#include "render_d8/geometry/d8_vertex_buffer.h"

namespace RENDER {

int RenderDVB(D8_INTERFACE& owner, BGEOMETRIC& geometric, bool countAsObject, std::uint32_t vertexProgram) {
    CONSOLE::PERF_SCOPE timer(CONSOLE::GetPerfCounter(CONSOLE::PERF_D8_RENDER_DVB));
    int primitives = 0;
    if (vertexProgram)
        owner.GetDevice()->SetVertexShader(vertexProgram);
    const GEOMETRIC_DESCRIPTION& description = geometric.GetDescription();
    if (description.sharedBuffer) {
        // A buffer of another class casts to null and draws nothing.
        auto* shared = dynamic_cast<D8_VERTEX_BUFFER*>(description.sharedBuffer.Get());
        if (shared && shared->IsValid()) {
            if (description.segments.Count() > 0) {
                primitives = DrawVertexSegments(owner, *shared, &description.segments[0],
                                                description.segments.Count());
            } else {
                // The segment covers the vertices held, not the capacity: 90 held vertices of kind
                // 1 in a buffer for 300 give 30 triangles.
                const VERTEX_SEGMENT whole{shared->GetKind(), 0, shared->GetCount()};
                primitives = DrawVertexSegments(owner, *shared, &whole, 1);
            }
        }
    } else {
        const VERTEX_BUFFER_LIST& buffers = geometric.GetVertexBuffers();
        for (int i = 0; i < buffers.Count(); ++i) {
            auto* buffer = dynamic_cast<D8_VERTEX_BUFFER*>(buffers[i].Get());
            if (!buffer || !buffer->IsValid())
                continue;
            const VERTEX_SEGMENT whole{buffer->GetKind(), 0, buffer->GetCount()};
            primitives += DrawVertexSegments(owner, *buffer, &whole, 1);
        }
    }
    // Reached even when nothing was drawn, so the program cannot carry over into the next draw.
    if (vertexProgram)
        owner.GetDevice()->SetVertexShader(0);
    int* counters = GetFrameCounters();
    counters[1] += primitives;
    if (countAsObject)
        counters[0] += primitives;
    return primitives;
}

}  // namespace RENDER
