/*
 * Fills one dynamic vertex buffer with camera-facing squares for the live particles and draws it
 * as a single triangle list. The drawing first folds the stored matrices into a PARTICLE_FRAME,
 * then sets the device states, then locks the buffer and lets one templated loop cull, transform,
 * light and rotate the particles on the CPU. Because the vertices reach the device already in view
 * space, the device's matrices are replaced for the draw and put back afterwards from the stored
 * ones.
 */
#include "render_d8/geometry/d8_particle_billboards.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "console/output/performance_counters.h"
#include "render/frontend/render_frontend.h"
#include "render/particles/particle_budget.h"
#include "render_d8/d8_interface.h"
#include "render_d8/geometry/d8_vertex_buffer.h"

namespace RENDER {

namespace {

constexpr int kSineEntries = 8192;

// Sine of k / 8192 of a turn.
float Sine(int k) {
    // Built once, at the first call, and kept for the life of the program. The index is not
    // checked, so k must lie in 0..8191.
    static const auto table = [] {
        auto* values = new float[kSineEntries];
        for (int i = 0; i < kSineEntries; ++i)
            values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineEntries));
        return values;
    }();
    return table[k];
}

// Rounds an angle in radians to the nearest table entry. The fmod comes before the integer cast so
// that large angles still fit, and adding a full turn makes negative ones valid: -pi/2 gives
// -2048, then 6144, whose sine is -1.
int SineIndex(float angle) {
    const double turns = std::nearbyint(static_cast<double>(angle) * kSineEntries / (2.0 * std::numbers::pi));
    const long long k = static_cast<long long>(std::fmod(turns, static_cast<double>(kSineEntries)));
    return static_cast<int>((k + kSineEntries) % kSineEntries);
}

// Rounds first and clamps after, so overbright light saturates instead of spilling into the next
// channel: 1.5 x 200 = 300 becomes 255.
std::uint32_t Channel(float value) {
    return static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L));
}

struct PARTICLE_VERTEX {
    float x, y, z;
    std::uint32_t color;
    float u, v;
};
// The writer steps through the raw buffer in these units, so the size must equal the stride of
// MakeParticleLayout.
static_assert(sizeof(PARTICLE_VERTEX) == 24);

D8::MATRIX ToDevice(const MATRIX4& matrix) {
    D8::MATRIX out;
    std::memcpy(out.m, matrix.m, sizeof out.m);
    return out;
}

}  // namespace

// Positions are row vectors, so columns 0 and 1 yield view x and y. World-space particles skip the
// world matrix because their positions already include it.
PARTICLE_FRAME MakeParticleFrame(const MATRIX4& world, const MATRIX4& view, const MATRIX4& projection,
                                 bool worldSpace, std::uint32_t ambient, const float (&addedLight)[3]) {
    PARTICLE_FRAME frame;
    if (worldSpace)
        frame.matrix = view;
    else
        MatrixMultiply(frame.matrix, world, view);
    // All four rows are scaled, so the translation in row 3 gets the projection's scales as well.
    for (auto& row : frame.matrix.m) {
        row[0] *= projection.m[0][0];
        row[1] *= projection.m[1][1];
    }
    const MATRIX4& m = frame.matrix;
    // Column lengths are taken after the scaling above, so they hold both the matrix's own scale
    // and the projection's: a uniform world scale of 2 under a pure rotation with a projection x
    // scale of 1.5 gives sx = 3.
    frame.sx = std::sqrt(m.m[0][0] * m.m[0][0] + m.m[1][0] * m.m[1][0] + m.m[2][0] * m.m[2][0]);
    frame.sy = std::sqrt(m.m[0][1] * m.m[0][1] + m.m[1][1] * m.m[1][1] + m.m[2][1] * m.m[2][1]);
    // The shift runs 16, 8, 0 and so picks red, green and blue from the packed ambient colour. A
    // byte of 128 gives about 0.5 before the added light, and the sum may exceed 1.
    for (int c = 0; c < 3; ++c)
        frame.light[c] = static_cast<float>((ambient >> (16 - 8 * c)) & 0xFF) / 255.0f + addedLight[c];
    return frame;
}

namespace {

const PARTICLE_RECORD& AsRecord(const PARTICLE_RECORD& record) {
    return record;
}

// The scene's particle seen as the fields drawn; its size factor is the
// birth scale.
PARTICLE_RECORD AsRecord(const TPARTICLE<float>& particle) {
    PARTICLE_RECORD record;
    record.x = particle.position.x;
    record.y = particle.position.y;
    record.z = particle.position.z;
    record.alive = particle.alive;
    record.alpha = particle.alpha;
    record.red = particle.color.r;
    record.green = particle.color.g;
    record.blue = particle.color.b;
    record.angle = particle.angle;
    record.size = particle.size;
    record.sizeFactor = particle.birthScale;
    return record;
}

// One loop serves both particle types through the AsRecord overloads. The result can be smaller
// than count, and the vertices written are packed from the start of out without gaps for skipped
// particles.
template <class RECORD>
int WriteBillboards(const RECORD* records, int count, const PARTICLE_FRAME& frame,
                    const PARTICLE_CLIP& budget, std::uint8_t* out) {
    const MATRIX4& m = frame.matrix;
    auto* vertex = reinterpret_cast<PARTICLE_VERTEX*>(out);
    int drawn = 0;
    for (int i = count - 1; i >= 0; --i) {
        // A PARTICLE_RECORD is bound directly, while a scene particle is converted to a temporary
        // that this reference keeps alive for the iteration.
        const PARTICLE_RECORD& p = AsRecord(records[i]);
        if (p.alive == 0 || (budget.keep && !budget.keep(p)))
            continue;
        float v[3];
        for (int c = 0; c < 3; ++c) v[c] = p.x * m.m[0][c] + p.y * m.m[1][c] + p.z * m.m[2][c] + m.m[3][c];
        const float s = p.size * p.sizeFactor;
        // The account call stands last in the chain, so only particles that passed the other tests
        // are charged to the budget.
        if (p.alpha <= 0.0f || v[2] <= 0.00001f ||
            (budget.account && !budget.account(s, frame.sx, frame.sy, v[2])))
            continue;
        const int k = SineIndex(p.angle);
        // The cosine is the sine a quarter turn (2048 entries) further on, wrapped at the table's
        // end.
        const float sine = Sine(k), cosine = Sine((k + 2048) % kSineEntries);
        // Packed as alpha, red, green, blue from the top byte down. Light scales the three colours
        // but not alpha.
        const std::uint32_t color = Channel(p.alpha) << 24 | Channel(frame.light[0] * p.red) << 16 |
                                    Channel(frame.light[1] * p.green) << 8 | Channel(frame.light[2] * p.blue);
        // s is half the side of the square. The two triangles share the diagonal from (s, s) to
        // (-s, -s) and wind in opposite directions.
        const struct {
            float a, b, u, v;
        } corners[6] = {{-s, s, 0, 1}, {s, s, 1, 1},   {-s, -s, 0, 0},
                        {s, s, 1, 1},  {-s, -s, 0, 0}, {s, -s, 1, 0}};
        for (const auto& corner : corners) {
            // Positive angles turn clockwise with y up: at a quarter turn (-s, s) goes to (s, s).
            // Rotation happens before sx and sy are applied, so the square is turned first and
            // then stretched with the projection.
            const float x = corner.a * cosine + corner.b * sine;
            const float y = corner.b * cosine - corner.a * sine;
            *vertex++ = {v[0] + x * frame.sx, v[1] + y * frame.sy, v[2], color, corner.u, corner.v};
        }
        ++drawn;
    }
    return drawn;
}

}  // namespace

int WriteParticleBillboards(const PARTICLE_RECORD* records, int count, const PARTICLE_FRAME& frame,
                            const PARTICLE_CLIP& budget, std::uint8_t* out) {
    return WriteBillboards(records, count, frame, budget, out);
}

int WriteParticleBillboards(const TPARTICLE<float>* particles, int count, const PARTICLE_FRAME& frame,
                            const PARTICLE_CLIP& budget, std::uint8_t* out) {
    return WriteBillboards(particles, count, frame, budget, out);
}

PARTICLE_CLIP SceneParticleClip() {
    PARTICLE_CLIP clip;
    // Lambdas without captures convert to the plain function pointers PARTICLE_CLIP holds. The
    // keep test ignores the record.
    clip.keep = [](const PARTICLE_RECORD&) { return ParticleRandomKeep(); };
    clip.account = [](float s, float sx, float sy, float depth) {
        return ParticleClipTest(s, sx, sy, depth);
    };
    return clip;
}

namespace {

void SetParticleStates(D8_INTERFACE& d8, const PARTICLE_DRAW& draw) {
    using namespace D8;
    d8.SetRenderStateCached(RS_STENCILENABLE, 0);
    d8.SetRenderStateCached(RS_ZFUNC, CMP_LESSEQUAL);
    // Depth is tested but not written: nearer scene geometry hides particles, yet they do not cut
    // holes in one another.
    d8.SetRenderStateCached(RS_ZWRITEENABLE, 0);
    d8.SetStageTexture(0, draw.texture);
    const struct {
        TEXTURESTAGESTATE type;
        std::uint32_t value;
    } stage0[] = {
        {TSS_ADDRESSU, TADDRESS_WRAP}, {TSS_ADDRESSV, TADDRESS_WRAP},
        {TSS_TEXCOORDINDEX, 0},        {TSS_COLORARG1, TA_TEXTURE},
        {TSS_COLORARG2, TA_DIFFUSE},   {TSS_ALPHAARG1, TA_TEXTURE},
        {TSS_ALPHAARG2, TA_DIFFUSE},   {TSS_COLOROP, TOP_MODULATE},
        {TSS_ALPHAOP, TOP_MODULATE},   {TSS_MAGFILTER, TEXF_LINEAR},
        {TSS_MINFILTER, TEXF_LINEAR},  {TSS_MIPFILTER, TEXF_POINT},
        {TSS_MIPMAPLODBIAS, 0},        {TSS_TEXTURETRANSFORMFLAGS, TTFF_DISABLE},
    };
    for (const auto& state : stage0) d8.SetTextureStageStateCached(0, state.type, state.value);
    // Disabling stage 1 ends the texture cascade, leaving texture times vertex colour as the
    // result.
    d8.SetTextureStageStateCached(1, TSS_ALPHAOP, TOP_DISABLE);
    d8.SetTextureStageStateCached(1, TSS_COLOROP, TOP_DISABLE);
    d8.SetRenderStateCached(RS_ALPHABLENDENABLE, 1);
    d8.SetRenderStateCached(RS_SRCBLEND, BLEND_SRCALPHA);
    // Additive particles add their alpha-weighted colour to the target; the others blend over it.
    d8.SetRenderStateCached(RS_DESTBLEND, draw.additive ? BLEND_ONE : BLEND_INVSRCALPHA);
    d8.SetRenderStateCached(RS_LIGHTING, 0);
    // Needed because the two triangles of a square wind in opposite directions, so any culling
    // would drop half of it.
    d8.SetRenderStateCached(RS_CULLMODE, CULL_NONE);

    MATRIX4 projection = d8.GetStoredProjection();
    // The x and y scales are already in the vertices, so leaving them here would apply them twice.
    // The depth terms stay in use.
    projection.m[0][0] = projection.m[1][1] = 1.0f;
    d8.GetDevice()->SetTransform(TS_PROJECTION, ToDevice(projection));
    d8.GetDevice()->SetTransform(TS_VIEW, ToDevice(MATRIX4::Identity));
    d8.GetDevice()->SetTransform(TS_WORLD, ToDevice(MATRIX4::Identity));
}

}  // namespace

int DrawParticleBillboards(D8_INTERFACE& d8, const PARTICLE_DRAW& draw, GCPTR<VERTEX_BUFFER4>& buffer) {
    if (d8.GetSceneDepth() < 1 || !d8.GetDevice())
        return 0;
    CONSOLE::PERF_SCOPE timer(CONSOLE::GetPerfCounter(CONSOLE::PERF_D7_RENDER_PARTICLES));
    const PARTICLE_FRAME frame =
        MakeParticleFrame(d8.GetStoredWorld(), d8.GetStoredView(), d8.GetStoredProjection(), draw.worldSpace,
                          d8.GetRenderStateCached(D8::RS_AMBIENT), draw.addedLight);
    SetParticleStates(d8, draw);
    const int vertices = 6 * draw.count;
    // A null pointer or a buffer of another class fails the cast and is replaced, which also makes
    // the static_cast below valid.
    if (!dynamic_cast<D8_VERTEX_BUFFER*>(buffer.Get()) || buffer->GetCapacity() < vertices)
        buffer = CreateD8VertexBuffer(d8, 1, MakeParticleLayout(), vertices, true, true);
    auto& target = static_cast<D8_VERTEX_BUFFER&>(*buffer);
    // Must come before the lock, which answers null for a count of 0. With no particles the fill
    // is therefore skipped and drawn stays 0.
    target.SetCount(vertices);
    int drawn = 0;
    if (auto* out = static_cast<std::uint8_t*>(target.Lock(1))) {
        drawn = draw.particles ? WriteParticleBillboards(draw.particles, draw.count, frame, draw.budget, out)
                               : WriteParticleBillboards(draw.records, draw.count, frame, draw.budget, out);
        target.Unlock();
    }
    // Cut down to what was written: 10 particles with 7 drawn lock 60 vertices and keep 42.
    target.SetCount(6 * drawn);
    if (drawn > 0) {
        const VERTEX_SEGMENT segment{1, 0, 6 * drawn};
        DrawVertexSegments(d8, target, &segment, 1);
    }
    GetFrameCounters()[0] += 2 * drawn;
    // Runs even when nothing was drawn, since SetParticleStates has already replaced the matrices.
    // The render and stage states are left as set.
    d8.GetDevice()->SetTransform(D8::TS_PROJECTION, ToDevice(d8.GetStoredProjection()));
    d8.GetDevice()->SetTransform(D8::TS_VIEW, ToDevice(d8.GetStoredView()));
    d8.GetDevice()->SetTransform(D8::TS_WORLD, ToDevice(d8.GetStoredWorld()));
    return drawn;
}

}  // namespace RENDER
