/*
 * Tests the billboard writer on plain memory, then the draw path on the recording device. The
 * writer tests compare the six vertices of a particle with corners and colours worked out by hand.
 * The device tests read the vertex buffer's capacity and the logged calls instead. Drawing depends
 * on the scene: before BeginScene nothing is drawn and no buffer is made, so the tests check both
 * sides of that call.
 */
#include <cstring>
#include <vector>

#include "d8_test_support.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_variables.h"
#include "render/particles/particle_budget.h"
#include "render_d8/geometry/d8_particle_billboards.h"
#include "render_d8/geometry/d8_particle_system.h"
#include "render_d8/geometry/d8_vertex_buffer.h"

namespace {

// Matches the bytes the writer puts out: 12 for the position, 4 for the packed colour and 8 for
// the texture coordinates, 24 in all. The tests pass its storage as raw bytes, so the order and
// size of the fields must stay those of the writer.
struct VERTEX {
    float x, y, z;
    std::uint32_t color;
    float u, v;
};

// Puts the scale into the matrix diagonal as well as into sx and sy, so the two agree. The other
// fields keep their defaults.
RENDER::PARTICLE_FRAME ScaledFrame(float sx, float sy) {
    RENDER::PARTICLE_FRAME frame;
    frame.matrix.m[0][0] = sx;
    frame.matrix.m[1][1] = sy;
    frame.sx = sx;
    frame.sy = sy;
    return frame;
}

TEST(ParticleBillboards, CornersUvsAndOrderAtAngleZero) {
    RENDER::PARTICLE_RECORD record;
    record.z = 10.0f;
    record.size = 2.0f;
    record.sizeFactor = 0.5f;  // s = 1
    std::vector<VERTEX> out(6);
    ASSERT_EQ(RENDER::WriteParticleBillboards(&record, 1, ScaledFrame(2.0f, 3.0f), {},
                                              reinterpret_cast<std::uint8_t*>(out.data())),
              1);
    // With s = 1 the half extents are the frame's scales, so x is 2 either way and y is 3 either
    // way. The two triangles share the corners (2, 3) and (-2, -3), and v is 1 along the upper
    // edge.
    const float expected[6][4] = {{-2, 3, 0, 1}, {2, 3, 1, 1},   {-2, -3, 0, 0},
                                  {2, 3, 1, 1},  {-2, -3, 0, 0}, {2, -3, 1, 0}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(out[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(out[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(out[i].z, 10.0f);
        EXPECT_EQ(out[i].u, expected[i][2]) << i;
        EXPECT_EQ(out[i].v, expected[i][3]) << i;
    }
}

// The budget callback captures nothing, so its count has to live outside the test.
int accounted = 0;

TEST(ParticleBillboards, SkippedParticlesAreNotBudgetedAndColoursClamp) {
    RENDER::PARTICLE_RECORD records[4];
    for (auto& r : records) r.z = 5.0f;
    // The first three records each fail for one reason: zero alpha, a depth next to zero, not
    // alive. Only the fourth is written and accounted, hence the 1 in both checks.
    records[0].alpha = 0.0f;
    records[1].z = 0.00001f;
    records[2].alive = 0;
    records[3].red = 200.0f;
    records[3].alpha = 127.6f;
    RENDER::PARTICLE_FRAME frame = ScaledFrame(1.0f, 1.0f);
    frame.light[0] = 2.0f;
    frame.light[1] = 0.5f;
    RENDER::PARTICLE_CLIP budget;
    budget.account = [](float, float, float, float) {
        ++accounted;
        return true;
    };
    accounted = 0;
    std::vector<VERTEX> out(24);
    EXPECT_EQ(RENDER::WriteParticleBillboards(records, 4, frame, budget,
                                              reinterpret_cast<std::uint8_t*>(out.data())),
              1);
    EXPECT_EQ(accounted, 1);
    // Skipped records leave no gap, so the first vertex belongs to the fourth record. Its red of
    // 200 times 2 is 400 and clamps to FF, the halved green gives 80, and alpha 127.6 rounds up to
    // 128, which is 80 in hex.
    EXPECT_EQ(out[0].color, 0x80FF80FFu);
}

class ParticleTest : public D8Test {};

TEST_F(ParticleTest, BufferGrowsKeepsItsSizeAndMatricesComeBack) {
    Open();
    MATRIX4 projection = MATRIX4::Identity;
    // The 1.5 is a marker that can be found again in the logged transforms.
    projection.m[0][0] = 1.5f;
    projection.m[1][1] = 2.0f;
    d8->SetProjectionMatrix(&projection);
    d8->BeginScene();
    std::vector<RENDER::PARTICLE_RECORD> records(150);
    for (auto& r : records) r.z = 4.0f;
    GCPTR<RENDER::VERTEX_BUFFER4> buffer;
    RENDER::PARTICLE_DRAW draw;
    draw.records = records.data();
    draw.count = 100;
    EXPECT_EQ(RENDER::DrawParticleBillboards(*d8, draw, buffer), 100);
    // Capacity counts vertices, six to a particle: 100 particles need 600, and 150 need 900.
    EXPECT_EQ(buffer->GetCapacity(), 600);
    draw.count = 150;
    RENDER::DrawParticleBillboards(*d8, draw, buffer);
    EXPECT_EQ(buffer->GetCapacity(), 900);
    const RENDER::VERTEX_BUFFER4* grown = buffer.Get();
    draw.count = 100;
    RENDER::DrawParticleBillboards(*d8, draw, buffer);
    EXPECT_EQ(buffer.Get(), grown) << "shrinking keeps the buffer";
    // Two triangles for each of the 100 particles make 200 primitives, and 24 is the vertex size
    // in bytes. The buffer's larger capacity does not change what is drawn.
    EXPECT_TRUE(Log().Contains("DrawPrimitive(4, 0, 200, 24, 0x142)"));

    // The draw sends a projection of its own and then the stored one again. The last transform
    // must therefore hold the marker and the one before it must not.
    const std::vector<std::string> projections = Log().StartingWith("SetTransform(3,");
    ASSERT_GE(projections.size(), 2u);
    EXPECT_NE(projections.back().find("1.5"), std::string::npos) << "the stored projection is back";
    EXPECT_EQ(projections[projections.size() - 2].find("1.5"), std::string::npos);
    EXPECT_EQ(d8->GetRenderStateCached(D8::RS_DESTBLEND), D8::BLEND_INVSRCALPHA);
    d8->EndScene();
}

TEST_F(ParticleTest, NothingOutsideAScene) {
    Open();
    RENDER::PARTICLE_RECORD record;
    record.z = 4.0f;
    GCPTR<RENDER::VERTEX_BUFFER4> buffer;
    RENDER::PARTICLE_DRAW draw;
    draw.records = &record;
    draw.count = 1;
    EXPECT_EQ(RENDER::DrawParticleBillboards(*d8, draw, buffer), 0);
    EXPECT_FALSE(buffer);
}

// The interface's particle system draws the scene's particles under the
// front-end's budget, its clone starts without a buffer, and "particles" off
// draws nothing.
TEST_F(ParticleTest, SceneSystemDrawsThroughTheInterfaceAndBudget) {
    Open();
    GCPTR<RENDER::PARTICLE_SYSTEM> system(d8->CreateParticleSystem());
    auto* device = dynamic_cast<RENDER::D8_PARTICLE_SYSTEM*>(system.Get());
    ASSERT_NE(device, nullptr);
    TPARTICLE<float> particle{};
    particle.position = {0, 0, 20};
    particle.alive = 1;
    particle.alpha = 255;
    particle.color = {255, 255, 255};
    particle.size = 1;
    particle.birthScale = 1;
    system->particles.particles.Add(particle);
    particle.alpha = 0;  // transparent: skipped
    system->particles.particles.Add(particle);

    d8->RenderParticleSystem(system.Get());
    EXPECT_EQ(device->GetBuffer(), nullptr) << "outside a scene";
    d8->BeginScene();
    // The budget stands at zero when the scene begins, so the positive amount further down comes
    // from the draw in between.
    EXPECT_EQ(RENDER::GetParticleBudget().accumulated, 0.0f);
    d8->RenderParticleSystem(system.Get());
    ASSERT_NE(device->GetBuffer(), nullptr);
    // Room is made for both particles, 2 x 6 = 12 vertices, but only the visible one is written,
    // which leaves a count of 6.
    EXPECT_EQ(device->GetBuffer()->GetCapacity(), 12);
    EXPECT_EQ(static_cast<RENDER::D8_VERTEX_BUFFER*>(device->GetBuffer())->GetCount(), 6);
    EXPECT_GT(RENDER::GetParticleBudget().accumulated, 0.0f) << "the drawn particle is accounted";

    GCPTR<RENDER::PARTICLE_SYSTEM> copy(system->Clone());
    auto* copied = dynamic_cast<RENDER::D8_PARTICLE_SYSTEM*>(copy.Get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetBuffer(), nullptr);
    EXPECT_EQ(copy->particles.particles.Count(), 2);

    RENDER::GetRenderVariables().particles = 0;
    d8->RenderParticleSystem(copy.Get());
    // Switched on again before the check, because the variable is shared and later draws read it.
    RENDER::GetRenderVariables().particles = 1;
    EXPECT_EQ(copied->GetBuffer(), nullptr) << "particles off";
    d8->EndScene();
}

}  // namespace
