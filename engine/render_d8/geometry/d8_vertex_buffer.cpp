/*
 * Keeps vertices in CPU memory and submits them to the device straight from there, segment by
 * segment. A buffer derives its FVF and stride from the layout once, at construction, and its
 * storage then follows the device: lost with it, and reallocated on the restore event or by
 * Restore. Writers set a count, lock, fill and unlock; DrawVertexSegments then turns each
 * segment's kind and vertex count into a device primitive, expanding quads on the way.
 */
#include "render_d8/geometry/d8_vertex_buffer.h"

#include <algorithm>
#include <cstring>

#include "core/base/fatal_error.h"
#include "render/device/vertex_format.h"
#include "render_d8/d8_interface.h"
#include "render_d8/d8_memory_retry.h"
#include "render_d8/d8_variables.h"

namespace RENDER {

namespace {

constexpr std::uint32_t kFvfXyz = 0x002;
constexpr std::uint32_t kFvfBlend[5] = {0x006, 0x008, 0x00A, 0x00C, 0x00E};
constexpr std::uint32_t kFvfNormal = 0x010;
constexpr std::uint32_t kFvfDiffuse = 0x040;
constexpr std::uint32_t kFvfSpecular = 0x080;

bool Present(const VERTEX_FORMAT& layout, int group) {
    return layout.bytes[group] != 0;
}

// A group takes three bytes: the first is zero when the attribute is absent, and the third is the
// type code that decides its size.
int EntrySize(const VERTEX_FORMAT& layout, int group) {
    return VertexAttributeSize(layout.bytes[group + 2]);
}

}  // namespace

// The position is assumed present as three floats, hence the starting 12 bytes. Diffuse plus one
// two-float texture set gives 0x002 | 0x040 | 0x100 = 0x142.
std::uint32_t MakeFvfFromLayout(const VERTEX_FORMAT& layout, int& vertexSize) {
    std::uint32_t fvf = kFvfXyz;
    vertexSize = 12;
    for (int k = 0; k < 5; ++k) {
        const int group = 1 + 3 * k;
        if (Present(layout, group)) {
            fvf |= kFvfBlend[k];
            vertexSize += EntrySize(layout, group);
        }
    }
    const struct {
        int group;
        std::uint32_t bit;
    } plain[] = {{16, kFvfNormal}, {19, kFvfDiffuse}, {22, kFvfSpecular}};
    for (const auto& entry : plain) {
        if (Present(layout, entry.group)) {
            fvf |= entry.bit;
            vertexSize += EntrySize(layout, entry.group);
        }
    }
    int sets = 0;
    for (int s = 0; s < 4; ++s) {
        const int group = 25 + 3 * s;
        if (!Present(layout, group))
            continue;
        vertexSize += EntrySize(layout, group);
        const int type = layout.bytes[group + 2];
        // Each set has two format bits from bit 16 up: 3 means one float, 1 means three, and 0,
        // left for other types, means two.
        if (type == 0)
            fvf |= 3u << (16 + 2 * s);
        else if (type == 2)
            fvf |= 1u << (16 + 2 * s);
        // Counts only the unbroken run from set 0. With sets 0 and 2 present it stays at 1,
        // although the vertex size includes both.
        if (sets == s)
            ++sets;
    }
    fvf |= static_cast<std::uint32_t>(sets) << 8;
    return fvf;
}

VERTEX_FORMAT MakeParticleLayout() {
    VERTEX_FORMAT layout;
    layout.bytes[0] = 24;
    layout.SetGroup(VERTEX_FORMAT::kColor0, 12, 3);
    layout.SetGroup(VERTEX_FORMAT::kTexture0, 16, 1);
    return layout;
}

// Integer division drops incomplete primitives, and the max keeps short strips and fans from going
// negative: a strip of 5 vertices gives 3 triangles, a strip of 1 gives 0.
PRIMITIVE_DRAW GetPrimitiveDraw(int kind, int n) {
    switch (kind) {
        case 1:
            return {D8::PT_TRIANGLELIST, n / 3};
        case 2:
            return {D8::PT_TRIANGLESTRIP, std::max(0, n - 2)};
        case 3:
            return {D8::PT_LINELIST, n / 2};
        case 4:
            return {D8::PT_LINESTRIP, std::max(0, n - 1)};
        case 5:
            return {D8::PT_POINTLIST, std::max(0, n)};
        case 6:
            // Ten vertices hold two whole quads and so give 4 triangles; the last two vertices are
            // ignored.
            return {D8::PT_TRIANGLELIST, (n / 4) * 2};
        case 7:
            return {D8::PT_TRIANGLEFAN, std::max(0, n - 2)};
        default:
            // An unknown kind yields no primitives, which makes DrawVertexSegments skip the
            // segment.
            return {D8::PT_TRIANGLELIST, 0};
    }
}

D8_VERTEX_BUFFER::D8_VERTEX_BUFFER(D8_INTERFACE& /*owner*/, int kind, const VERTEX_FORMAT& layout,
                                   int capacity, bool dynamic, bool writeOnly)
    : layout_(layout),
      kind_(kind),
      capacity_(std::max(0, capacity)),
      count_(capacity_),
      dynamic_(dynamic),
      writeOnly_(writeOnly) {
    // Must precede Allocate, which needs the vertex size set by this call.
    fvf_ = MakeFvfFromLayout(layout_, vertexSize_);
    Allocate();
}

D8_VERTEX_BUFFER::~D8_VERTEX_BUFFER() = default;

void D8_VERTEX_BUFFER::Allocate() {
    // Fills the storage with zeros, so earlier vertices do not survive.
    data_.assign(static_cast<size_t>(capacity_) * static_cast<size_t>(vertexSize_), 0);
    valid_ = true;
}

// Leaves a valid buffer untouched. One brought back here holds zeros, and its owner has to fill it
// again.
void D8_VERTEX_BUFFER::Restore() {
    if (!valid_)
        Allocate();
}

void* D8_VERTEX_BUFFER::Lock(int) {
    // A second lock returns the same pointer, but locks are not counted: the first Unlock ends
    // them all.
    if (locked_)
        return data_.data();
    if (count_ <= 0 || !valid_)
        return nullptr;
    locked_ = true;
    return data_.data();
}

void D8_VERTEX_BUFFER::Unlock() {
    if (!locked_)
        return;
    locked_ = false;
    if (!dynamic_)
        written_ = true;
}

void D8_VERTEX_BUFFER::OnEvent(D8DEVICELOST_EVENT* event) {
    if (event->restored == 0) {
        // A lock holder still has a pointer into the storage about to be released.
        if (locked_)
            CORE::FatalError("d8: vertex buffer lost during lock of %d/%d vertices (%p)\n", count_, capacity_,
                             static_cast<void*>(this));
        data_.clear();
        data_.shrink_to_fit();
        valid_ = false;
        return;
    }
    if (dynamic_) {
        Allocate();
        // Lock answers null until SetCount gives a positive count again, so stale sizes are not
        // drawn as if filled.
        count_ = 0;
    }
}

GCPTR<VERTEX_BUFFER4> CreateD8VertexBuffer(D8_INTERFACE& owner, int kind, const VERTEX_FORMAT& layout,
                                           int capacity, bool dynamic, bool writeOnly) {
    return GCPTR<VERTEX_BUFFER4>(new D8_VERTEX_BUFFER(owner, kind, layout, capacity, dynamic, writeOnly));
}

namespace {

// Two triangles per whole quad of four vertices: (0, 1, 2) and (0, 2, 3).
std::vector<std::uint8_t> ExpandQuads(const std::uint8_t* vertices, int quads, int stride) {
    // Indices count from the quad's first vertex, so the second quad copies 4, 5, 6, 4, 6, 7.
    static constexpr int kPattern[6] = {0, 1, 2, 0, 2, 3};
    std::vector<std::uint8_t> out(static_cast<size_t>(quads) * 6 * static_cast<size_t>(stride));
    std::uint8_t* to = out.data();
    for (int q = 0; q < quads; ++q)
        for (int corner : kPattern) {
            std::memcpy(to, vertices + static_cast<size_t>(q * 4 + corner) * static_cast<size_t>(stride),
                        static_cast<size_t>(stride));
            to += stride;
        }
    return out;
}

// A draw whose upload finds no room frees backlog memory and tries again
// while the backlog frees what was asked.
void DrawWithRetry(D8::DEVICE& device, const PRIMITIVE_DRAW& draw, int first, const std::uint8_t* data,
                   int stride, std::uint32_t fvf, int vertices) {
    const auto once = [&] {
        return device.DrawPrimitive(draw.type, static_cast<std::uint32_t>(first),
                                    static_cast<std::uint32_t>(draw.count), data,
                                    static_cast<std::uint32_t>(stride), fvf);
    };
    D8::RESULT result = once();
    // Ends once the draw succeeds, fails for a reason other than memory, or the backlog cannot
    // free enough. The cast widens the byte count before multiplying.
    while (IsOutOfMemory(result) && FreeBacklogFor(static_cast<std::int64_t>(vertices) * stride))
        result = once();
}

}  // namespace

int DrawVertexSegments(D8_INTERFACE& owner, D8_VERTEX_BUFFER& buffer, const VERTEX_SEGMENT* segments,
                       int segmentCount) {
    D8::DEVICE* device = owner.GetDevice();
    if (GetD8Variables().noDeviceGeometrics || !buffer.IsValid() || !device)
        return 0;
    const int stride = buffer.GetVertexSize();
    int total = 0;
    for (int i = 0; i < segmentCount && segments[i].vertexCount != 0; ++i) {
        const VERTEX_SEGMENT& segment = segments[i];
        // A segment must lie inside the buffer's held vertices.
        const int first = std::clamp(segment.firstVertex, 0, buffer.GetCapacity());
        // The limit is the capacity, not the current count: a segment of 30 from vertex 290 in a
        // buffer for 300 is cut to 10, which makes 3 triangles of kind 1.
        const int vertices = std::clamp(segment.vertexCount, 0, buffer.GetCapacity() - first);
        PRIMITIVE_DRAW draw = GetPrimitiveDraw(segment.contentType, vertices);
        draw.count = std::min<int>(draw.count, static_cast<int>(owner.GetDeviceCaps().maxPrimitiveCount));
        if (draw.count <= 0)
            continue;
        owner.MarkFrameTouched();
        const std::uint8_t* base = buffer.Data() + static_cast<size_t>(first) * static_cast<size_t>(stride);
        if (segment.contentType == 6) {
            // The copy starts at the segment's first quad, so the draw begins at vertex 0. Other
            // kinds pass the whole buffer and let first select the start.
            const std::vector<std::uint8_t> triangles = ExpandQuads(base, draw.count / 2, stride);
            DrawWithRetry(*device, draw, 0, triangles.data(), stride, buffer.GetFvf(), vertices);
        } else {
            DrawWithRetry(*device, draw, first, buffer.Data(), stride, buffer.GetFvf(), vertices);
        }
        total += draw.count;
    }
    return total;
}

}  // namespace RENDER
