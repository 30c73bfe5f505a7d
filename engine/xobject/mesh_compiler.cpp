// The mesh compiler: a geometry's primitive buffers are unrolled into a
// soup of full vertices (three a triangle), welded batch by batch (16-bit
// vertex numbers inside a batch) by a hash of the distance from the origin,
// degenerate triangles dropped, the first edges of the triangles checked for
// use by more than two triangles, and each batch rebuilt as strips (when it
// is large enough and manifold) or as one list.
//
// The soup and the two edge tables are kept for the whole program (the
// tables grow to the largest batch met, never shrink): the library
// compiles one geometry at a time.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/base/fatal_error.h"
#include "core/maths/fast_math.h"
#include "xobject/mesh12_nodes.h"
#include "xobject/reader_host.h"
#include "xobject/triangle_strips.h"

namespace {

// Bytes by which the soup grows at a time, unless one triangle needs more.
constexpr int kSoupStep = 2097152;
// Three times this is 65,535, so the highest vertex number in a batch is 65,534 and fits 16 bits.
constexpr int kMaxBatchTriangles = 21845;  // 65,535 vertices at most
// The table size is clamped to these bounds because it also indexes kPrimes, whose entries 0 and 1
// are zero and would make the modulo divide by zero.
constexpr int kMinBits = 2;
constexpr int kMaxBits = 24;

// Entry b is a prime below 2 to the power b, so a hash reduced by it fits a table of b bits: entry
// 4 is 13, for 16 buckets.
constexpr std::uint32_t kPrimes[kMaxBits + 1] = {
    0,    0,     3,     7,     13,     31,     61,     127,     251,     509,     1021,    2039,    4093,
    8191, 16381, 32749, 65521, 131071, 262139, 524287, 1048573, 2097143, 4194301, 8388593, 16777213};

// Appends a range, growing the array by half again when it is full (a plain
// range append grows it to the exact size).
template <class T>
void Append(CORE::ARRAY<T>& array, const T* first, const T* last) {
    // The added 64 keeps small arrays from growing in tiny steps: a full array of 1000 gets room
    // for 564 more.
    const int n = static_cast<int>(last - first);
    if (array.Count() + n > array.Capacity())
        array.Reserve(std::max(n, array.Count() / 2 + 64));
    array.AppendRange(first, last);
}

// Both 0 and 1 give 0; 4500 gives 12, since 4096 is the largest power of two within it.
int FloorLog2(std::uint32_t n) {
    int bits = 0;
    while (n > 1) {
        n >>= 1;
        ++bits;
    }
    return bits;
}

// Chained buckets over one node array; the table is emptied by resetting
// only the buckets it used.
template <class NODE>
class BUCKETS {
public:
    // Makes a power-of-two table so that the mask can pick the bucket, with -1 as the empty mark.
    // Everything held is dropped, so it may be called only between uses.
    void Size(int bits) {
        heads_.Resize(1 << bits);
        std::fill(heads_.begin(), heads_.end(), -1);
        mask_ = (1u << bits) - 1;
        nodes_.Clear();
        used_.Clear();
    }
    int Bits() const { return FloorLog2(static_cast<std::uint32_t>(heads_.Count())); }
    std::uint32_t Mask() const { return mask_; }
    int Head(std::uint32_t hash) const { return heads_[static_cast<int>(hash & mask_)]; }
    NODE& Node(int index) { return nodes_[index]; }
    void Push(std::uint32_t hash, const NODE& node) {
        const int bucket = static_cast<int>(hash & mask_);
        // A bucket is noted when its chain is empty. One emptied by RemoveFirst and filled again
        // is noted twice, which only makes Empty reset it twice.
        if (heads_[bucket] < 0)
            used_.Add(bucket);
        NODE& added = nodes_.Add(node);
        // The new node goes to the front of its chain, and the next value the caller passed is
        // overwritten.
        added.next = heads_[bucket];
        heads_[bucket] = nodes_.Count() - 1;
    }
    // Unlinks the first node of the hash's bucket that matches.
    template <class MATCH>
    void RemoveFirst(std::uint32_t hash, MATCH match) {
        // Points at the index that leads to the current node, be it the head or a next field, so
        // both are unlinked the same way. The node itself stays in the array until Empty, which
        // keeps the other indices valid.
        int* link = &heads_[static_cast<int>(hash & mask_)];
        while (*link >= 0) {
            if (match(nodes_[*link])) {
                *link = nodes_[*link].next;
                return;
            }
            link = &nodes_[*link].next;
        }
    }
    // Costs only as much as the buckets used, which matters when a small batch meets a table sized
    // for a large one.
    void Empty() {
        for (int bucket : used_) heads_[bucket] = -1;
        used_.Clear();
        nodes_.Clear();
    }

private:
    CORE::ARRAY<int> heads_;
    CORE::ARRAY<NODE> nodes_;
    CORE::ARRAY<int> used_;
    std::uint32_t mask_ = 0;
};

// A welded vertex: its number in the batch and the soup offset of the first vertex that got it,
// against which later ones are compared.
struct WELD_NODE {
    int number;
    int soupOffset;
    std::uint32_t hash;
    int next;
};

// An edge by its two batch vertex numbers, in the direction first met; lookups accept both
// directions.
struct EDGE {
    std::uint16_t a;
    std::uint16_t b;
    int next;
};

// edges1 holds the edges met at least once, edges2 those met at least twice. The soup holds raw
// vertex bytes in the buffer format.
struct COMPILER_STATE {
    CORE::ARRAY<std::uint8_t> soup;
    BUCKETS<EDGE> edges1;
    BUCKETS<EDGE> edges2;
};

COMPILER_STATE& State() {
    static COMPILER_STATE state;
    return state;
}

// Positions may differ by less than the tolerance on each axis, while the bytes after them must
// match exactly. The stride must be at least 12, the size of the position.
bool VertexWeldEqual(const std::uint8_t* a, const std::uint8_t* b, int stride, float tolerance) {
    for (int axis = 0; axis < 3; ++axis) {
        float fa, fb;
        std::memcpy(&fa, a + 4 * axis, 4);
        std::memcpy(&fb, b + 4 * axis, 4);
        // Written as a negation so that a NaN coordinate counts as different. The comparison is
        // strict: with a tolerance of 0 not even equal positions match.
        if (!(std::fabs(fa - fb) < tolerance))
            return false;
    }
    return std::memcmp(a + 12, b + 12, static_cast<std::size_t>(stride - 12)) == 0;
}

// The distance from the origin in thousandths, cut to a whole number: (3, 4, 0) gives about 5000.
// Positions in other directions can share a key, so callers must still compare the vertices.
std::uint32_t WeldKey(const std::uint8_t* vertex) {
    float p[3];
    std::memcpy(p, vertex, 12);
    const float distance = 1000.0f * FastSqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    // Far or broken positions share the last key.
    if (!(distance < 4294967040.0f))
        return distance >= 0.0f ? 0xFFFFFF00u : 0u;
    return static_cast<std::uint32_t>(distance);
}

// Compares the leading byte and then 13 groups of three bytes. A group whose first byte is zero in
// both formats counts as equal whatever its other two hold.
bool SameFormat(const RENDER::VERTEX_FORMAT& a, const RENDER::VERTEX_FORMAT& b) {
    if (a.bytes[0] != b.bytes[0])
        return false;
    for (int group = 1; group < 40; group += 3) {
        if ((a.bytes[group] != 0) != (b.bytes[group] != 0))
            return false;
        if (a.bytes[group] != 0 &&
            (a.bytes[group + 1] != b.bytes[group + 1] || a.bytes[group + 2] != b.bytes[group + 2]))
            return false;
    }
    return true;
}

// Every buffer's triangles as full vertices, three a triangle.
void Unroll(const XGEOMETRIC2& geometry, const CORE::STRING& owner, CORE::ARRAY<std::uint8_t>& soup) {
    const int stride = geometry.bufferFormat.GetStride();
    auto append = [&](const std::uint8_t* vertices, int a, int b, int c) {
        if (soup.Count() + 3 * stride > soup.Capacity())
            soup.Reserve(std::max(kSoupStep, 3 * stride));  // room for that much more
        for (int i : {a, b, c}) soup.AppendRange(vertices + i * stride, vertices + (i + 1) * stride);
    };
    for (const GCPTR<XVERTEX_BUFFER2>& buffer : geometry.buffers) {
        const int count = buffer->vertexCount;
        // Skipped before the type is looked at, so an empty buffer of an unknown type does not end
        // the program.
        if (count <= 0)
            continue;
        const std::uint8_t* v = buffer->vertices.begin();
        switch (buffer->contentType) {
            case RENDER::PRIMITIVE_TRIANGLE_LIST:
                // Vertices left over at the end are ignored: 7 vertices give 2 triangles.
                for (int i = 0; i + 2 < count; i += 3) append(v, i, i + 1, i + 2);
                break;
            case RENDER::PRIMITIVE_TRIANGLE_STRIP:
                for (int i = 0; i + 2 < count; ++i) {
                    // Odd triangles swap their first two vertices to keep the winding of the even
                    // ones: four vertices give (0, 1, 2) and (2, 1, 3).
                    if (i % 2 == 0)
                        append(v, i, i + 1, i + 2);
                    else
                        append(v, i + 1, i, i + 2);
                }
                break;
            case RENDER::PRIMITIVE_TRIANGLE_FAN:
                for (int i = 0; i + 2 < count; ++i) append(v, 0, i + 1, i + 2);
                break;
            default:
                CORE::FatalError("%s: Invalid vertex buffer content type: %d\n", owner.c_str(),
                                 buffer->contentType);
        }
    }
}

// One batch of the soup welded into new vertex numbers.
struct WELDED_BATCH {
    // The position in this array is the vertex number, so the array and the numbers in the table
    // must stay in step.
    CORE::ARRAY<int> unique;  // soup offsets of the new vertices
    CORE::ARRAY<std::uint16_t> indices;
};

// Expects an empty table sized with the same bits, and an empty result. A vertex takes the number
// of a match in its chain or the next free one, and the triangle is judged once its three numbers
// are known.
void Weld(const std::uint8_t* soup, int first, int count, int stride, int bits, float tolerance,
          BUCKETS<WELD_NODE>& table, WELDED_BATCH& out) {
    const std::uint32_t prime = kPrimes[bits];
    int committed = 0;
    std::uint16_t triangle[3];
    for (int k = 0; k < count; ++k) {
        const int offset = (first + k) * stride;
        const std::uint8_t* v = soup + offset;
        const std::uint32_t hash = WeldKey(v) % prime;
        int number = -1;
        for (int node = table.Head(hash); node >= 0; node = table.Node(node).next) {
            const WELD_NODE& entry = table.Node(node);
            if (entry.hash == hash && VertexWeldEqual(soup + entry.soupOffset, v, stride, tolerance)) {
                number = entry.number;
                break;
            }
        }
        if (number < 0) {
            // The count before the Add is the new number, so numbers run from 0 without gaps.
            number = out.unique.Count();
            out.unique.Add(offset);
            table.Push(hash, WELD_NODE{number, offset, hash, -1});
        }
        triangle[k % 3] = static_cast<std::uint16_t>(number);
        if (k % 3 != 2)
            continue;
        if (triangle[0] != triangle[1] && triangle[1] != triangle[2] && triangle[0] != triangle[2]) {
            Append(out.indices, triangle, triangle + 3);
            // Vertices below this count are used by a kept triangle; those above came with the
            // current one and can still be taken back.
            committed = out.unique.Count();
            continue;
        }
        // A degenerate triangle takes back the vertices it introduced.
        for (int i = committed; i < out.unique.Count(); ++i) {
            const std::uint8_t* dropped = soup + out.unique[i];
            // With 7 vertices committed, a triangle numbered 7, 8, 7 gives back 7 and 8. Their
            // nodes must leave the table too, or a later vertex could match a number that has
            // since gone to another vertex.
            table.RemoveFirst(WeldKey(dropped) % prime, [&](const WELD_NODE& entry) {
                return VertexWeldEqual(soup + entry.soupOffset, dropped, stride, tolerance);
            });
        }
        out.unique.Resize(committed);
    }
}

// Whether some first edge is used by more than two triangles.
bool HasCrowdedEdge(const CORE::ARRAY<std::uint16_t>& indices, int bits) {
    COMPILER_STATE& state = State();
    const std::uint32_t prime = kPrimes[bits];
    auto holds = [](BUCKETS<EDGE>& table, std::uint32_t hash, std::uint16_t a, std::uint16_t b) {
        for (int node = table.Head(hash); node >= 0; node = table.Node(node).next) {
            const EDGE& edge = table.Node(node);
            if ((edge.a == a && edge.b == b) || (edge.a == b && edge.b == a))
                return true;
        }
        return false;
    };
    bool crowded = false;
    for (int t = 0; t + 2 < indices.Count() && !crowded; t += 3) {
        const std::uint16_t a = indices[t];
        const std::uint16_t b = indices[t + 1];
        // The product is the same for both directions of an edge, so they meet in one bucket.
        // Unsigned arithmetic holds the largest case, 65,534 squared, which a signed int would
        // not.
        const std::uint32_t hash = (static_cast<std::uint32_t>(a) * b) % prime;
        if (!holds(state.edges1, hash, a, b))
            state.edges1.Push(hash, EDGE{a, b, -1});
        else if (!holds(state.edges2, hash, a, b))
            state.edges2.Push(hash, EDGE{a, b, -1});
        else
            crowded = true;
    }
    // The tables outlive the call, so they are emptied on every way out; this is why the loop ends
    // through its condition and not by a return.
    state.edges1.Empty();
    state.edges2.Empty();
    return crowded;
}

}  // namespace

// Replaces the primitive buffers by rebuilt ones and fills the compiled mesh beside them.
// Triangles pass from the soup through welding into both results, batch by batch, so that vertex
// numbers in a batch fit 16 bits.
int XGEOMETRIC2::Compile(int stripify, const CORE::STRING& owner) {
    const XREADER_SETTINGS& settings = ReaderHost().settings;
    const bool noStrips = stripify == 0 || settings.noStrips != 0;
    // Already compiled: nothing is rebuilt, and the answer is 1 only if there are buffers and none
    // of them is empty.
    if (compiledFlag) {
        if (buffers.IsEmpty())
            return 0;
        for (const GCPTR<XVERTEX_BUFFER2>& buffer : buffers)
            if (buffer->vertexCount < 1)
                return 0;
        return 1;
    }
    COMPILER_STATE& state = State();
    compiled.vertices.Clear();
    compiled.vertexCount = 0;
    state.soup.Clear();
    Unroll(*this, owner, state.soup);
    // The soup now holds copies of the vertices, so the old buffers can go and make room for the
    // rebuilt ones.
    buffers.Clear();
    const int stride = bufferFormat.GetStride();
    const int soupVertices = stride > 0 ? state.soup.Count() / stride : 0;
    if (soupVertices == 0)
        return 0;

    compiled.vertices.Reserve(std::max(settings.compiledVertexReserve, 0) * compiled.format.GetStride());
    compiled.triangles.Reserve(std::max(settings.triangleReserve, 0));
    compiled.triangles.Clear();
    const int batchTriangles = std::clamp(settings.stripBatchTriangles, 1, kMaxBatchTriangles);
    // A multiple of three either way, so no triangle is split between batches. Without strips the
    // batch is as large as 16-bit numbers allow.
    const int batchSize = std::min(noStrips ? 3 * kMaxBatchTriangles : 3 * batchTriangles, soupVertices);
    // Aims at up to one and a half buckets per vertex: a batch of 3000 gives 4500, hence 12 bits
    // or 4096 buckets when tableSizeReduction is 0.
    const int bits = std::clamp(
        FloorLog2(static_cast<std::uint32_t>(batchSize + batchSize / 2)) - settings.tableSizeReduction,
        kMinBits, kMaxBits);
    BUCKETS<WELD_NODE> weldTable;
    weldTable.Size(bits);
    // The edge tables grow to the largest batch met so far (a small first
    // geometry would otherwise leave long chains for every large one).
    const int edgeBits = std::min(bits + 1, kMaxBits);
    if (state.edges1.Bits() < edgeBits) {
        // Sizing wipes a table, which is harmless here because HasCrowdedEdge leaves both empty.
        // The two are sized together, so testing one is enough.
        state.edges1.Size(edgeBits);
        state.edges2.Size(edgeBits);
    }
    compiled.ResetBox();
    const bool sameFormat = SameFormat(compiled.format, bufferFormat);

    for (int first = 0; first < soupVertices; first += batchSize) {
        const int count = std::min(batchSize, soupVertices - first);
        WELDED_BATCH batch;
        Weld(state.soup.begin(), first, count, stride, bits, settings.weldTolerance, weldTable, batch);
        // Numbers and offsets in the table belong to this batch alone. A vertex used in two
        // batches therefore appears twice in the compiled mesh.
        weldTable.Empty();
        if (!batch.indices.IsEmpty()) {
            // Turns batch numbers into mesh numbers: after 500 earlier vertices, number 3 becomes
            // 503. It must be taken before vertexCount grows below.
            const std::uint32_t base = static_cast<std::uint32_t>(compiled.vertexCount);
            for (int offset : batch.unique) {
                const std::uint8_t* v = state.soup.begin() + offset;
                // When the formats differ, only the leading 12 bytes, the position, go into the
                // compiled mesh.
                Append(compiled.vertices, v, v + (sameFormat ? stride : 12));
                compiled.Grow(LoadPosition(v));
            }
            compiled.vertexCount += batch.unique.Count();
            for (int t = 0; t + 2 < batch.indices.Count(); t += 3) {
                XTRIANGLE& triangle = compiled.triangles.Add(XTRIANGLE());
                for (int i = 0; i < 3; ++i) triangle.v[i] = base + batch.indices[t + i];
            }
            CORE::ARRAY<XPRIMITIVE_RUN> runs;
            // The edge check comes last because it walks the whole batch; it is skipped when
            // strips are off or the batch is too small. A minimum of 100 triangles means 300
            // indices.
            const bool strips = !noStrips && batch.indices.Count() >= 3 * settings.minimumStripTriangles &&
                                !HasCrowdedEdge(batch.indices, bits);
            if (strips) {
                XSTRIP_SETTINGS strip;
                strip.cacheSize = settings.largeCache ? 24 : 16;
                strip.minimumStripLength = settings.minimumStripLength;
                runs =
                    GenerateRuns(batch.indices.begin(), batch.indices.Count(), batch.unique.Count(), strip);
            } else {
                XPRIMITIVE_RUN& list = runs.Add(XPRIMITIVE_RUN());
                // Empties batch.indices, which is not read again; batch.unique is still needed to
                // find the vertices.
                list.indices = std::move(batch.indices);
            }
            for (const XPRIMITIVE_RUN& run : runs) {
                if (run.indices.IsEmpty())
                    continue;
                GCPTR<XVERTEX_BUFFER2> buffer = CreateBuffer(run.contentType, run.indices.Count());
                // Unlock discards the owner's compiled mesh unless this is set, and that mesh is
                // just being built. It is cleared afterwards so that later edits do discard it.
                buffer->keep = 1;
                std::uint8_t* to = buffer->LockForWrite();
                // The buffers are not indexed: each index is expanded into a full vertex, so 6
                // indices at a stride of 32 take 192 bytes.
                for (int i = 0; i < run.indices.Count(); ++i)
                    std::memcpy(to + i * stride, state.soup.begin() + batch.unique[run.indices[i]],
                                static_cast<std::size_t>(stride));
                buffer->Unlock();
                buffer->keep = 0;
                buffers.Add(std::move(buffer));
            }
        }
        // Counted by the triangles that went in, so a batch that lost all of them to welding still
        // adds its share.
        ReaderHost().AddCost(static_cast<float>(count / 3) * 0.001f * settings.costPerThousandPrimitives);
    }

    state.soup.Clear();
    if (settings.compact) {
        state.soup.ReleaseArrayStorage();
        compiled.vertices.ShrinkToFit();
        compiled.triangles.ShrinkToFit();
    }
    // The centre is known only once the box has taken in every batch, so the radius needs this
    // second pass over the vertices.
    const VECTOR3 centre = BoxCentre(compiled.boxMin, compiled.boxMax);
    compiled.radius = std::sqrt(compiled.FarthestSquared(centre));
    // Set even when no triangle survived; the buffers are then empty too, so a repeated call also
    // returns 0.
    compiledFlag = 1;
    // A geometry whose triangles all fell away has nothing to draw.
    return compiled.triangles.IsEmpty() ? 0 : 1;
}
