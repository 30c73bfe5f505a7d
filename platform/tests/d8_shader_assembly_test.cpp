// The reader of program texts and its interpreter: what is refused, and what
// the subset computes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/d8/shader_assembly.h"
#include "platform/d8/shader_interpreter.h"

namespace {

using namespace D8;

SHADER_VECTOR Vec(float x, float y, float z, float w) {
    return SHADER_VECTOR{{x, y, z, w}};
}

// The interpreter works in floats with no 8-bit target between, so the tolerance is just wide
// enough for products such as 0.9f * 0.1f.
void ExpectVec(const SHADER_VECTOR& actual, const SHADER_VECTOR& expected, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual.v[i], expected.v[i], 1e-5) << what << " component " << i;
}

TEST(ShaderAssembly, RefusesWhatLiesOutsideTheSubset) {
    // The second string is a part of the message expected from AssembleShader, so rewording a
    // message there can break a case here. Some limits show indirectly: m4x4 from c30 would read
    // c30 to c33, and c33 is already out of range.
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"", "no version line"},
        {"vs.2.0\nmov oPos,v0\n", "unsupported version"},
        {"vs.1.1\nsge r0,v0,v1\n", "unknown instruction"},
        {"vs.1.1\nmov oPos,c33\n", "out of range"},
        {"vs.1.1\nmov oPos,c99999999\n", "out of range"},
        {"vs.1.1\nmov oPos,v9\n", "out of range"},
        {"vs.1.1\nmov r8,v0\n", "out of range"},
        {"vs.1.1\nmov oT5,v0\n", "out of range"},
        {"vs.1.1\nmov oD2,v0\n", "out of range"},
        {"vs.1.1\nm4x4 oPos,v0,c30\n", "four constant rows"},
        {"vs.1.1\nmov oPos\n", "operands"},
        {"vs.1.1\nmov oPos,v0,v1\n", "operands"},
        {"vs.1.1\nmov oPos,,v1\n", "operands"},
        {"vs.1.1\nmov r0.yx,v0\n", "write mask"},
        {"vs.1.1\nmov r0.xq,v0\n", "write mask"},
        {"vs.1.1\nmov r0,v0.xyzwx\n", "swizzle"},
        {"vs.1.1\nmov r0,v0_bx2\n", "pixel modifiers"},
        {"vs.1.1\nmov r0,oPos\n", "output register"},
        {"vs.1.1\nmov v0,r0\n", "writes r or o"},
        {"vs.1.1\ntex t0\n", "out of range"},
        {"ps.1.1\nmov r2,v0\n", "out of range"},
        {"ps.1.1\ntex t4\n", "out of range"},
        {"ps.1.1\nmov r0,c8\n", "out of range"},
        {"ps.1.1\nmov r0,v2\n", "out of range"},
        {"ps.1.1\nmov r0,v0\ntex t0\n", "texture instructions come first"},
        {"ps.1.1\ntex t0\ntexm3x3vspec t3,t0_bx2\n", "follows two texm3x3pad"},
        {"ps.1.1\ntex t0\ntexm3x3pad t1,t0_bx2\ntexm3x3vspec t3,t0_bx2\n", "follows two texm3x3pad"},
        {"ps.1.1\n+mov r0,v0\n", "pairs two"},
        {"ps.1.1\nmov r0.rgb,v0\n+mov r0.rgb,v1\n", "same components"},
        {"ps.1.1\nphase\n", "ps.1.4"},
        {"ps.1.1\nrsq r0,v0\n", "not a ps.1.1"},
        {"ps.1.1\nmov oPos,v0\n", "writes r or t"},
        {"ps.1.4\ntex t0\n", "not a ps.1.4"},
        {"ps.1.4\ntexld r0,t0\nphase\nphase\n", "second"},
        {"ps.1.4\nmov r0,v0\nphase\ntexld r1,r0\n", "last phase"},
        {"ps.1.4\ntexld r0,r1\n", "second phase"},
        {"ps.1.4\ntexld r5,t0\n", "no texture stage"},
        {"ps.1.4\ntexcrd r0,t0\n", "rgb at most"},
        {"ps.1.4\nmov r0,t0\n", "cannot read"},
        {"ps.1.4\nmov r6,c0\n", "out of range"},
        {"ps.1.1\nmov r0,v0\x00\n", "zero byte"},
    };
    for (const auto& c : cases) {
        // A C string length stops at the embedded zero, so that case adds 3 bytes by hand: the
        // zero, the newline after it and the literal's own terminator. Adding more would read past
        // the literal.
        const std::string text(
            c.text, std::char_traits<char>::length(c.text) + (std::string(c.why) == "zero byte" ? 3 : 0));
        SHADER_CODE code;
        std::string error;
        EXPECT_FALSE(AssembleShader(text, code, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
        // A refused text must leave no half-read program behind.
        EXPECT_TRUE(code.instructions.empty());
    }
    std::string many = "vs.1.1\n";
    // The <= makes one instruction more than the limit.
    for (int i = 0; i <= kShaderMaxInstructions; ++i) many += "mov r0,v0\n";
    SHADER_CODE code;
    std::string error;
    EXPECT_FALSE(AssembleShader(many, code, &error));
    EXPECT_NE(error.find("too many"), std::string::npos);
}

TEST(ShaderAssembly, ReadsModifiersMasksAndSwizzles) {
    SHADER_CODE code;
    std::string error;
    // The text mixes both comment styles, stray blanks and modifiers on either side of an
    // instruction, to show that none of them disturbs the reading.
    ASSERT_TRUE(
        AssembleShader("ps.1.4\n// comment\ntexld r0,t0\n  dp3_x2  r3.rgb, -r5, r1_bx2 ; note\n"
                       "phase\ntexld r2,r2\nmul_sat r0.rgb,r2,1-c0.a\n+mov r0.a,v0.a\n",
                       code, &error))
        << error;
    // Two texld, dp3, mul and the paired mov; the comment line and phase add no instruction of
    // their own.
    ASSERT_EQ(code.instructions.size(), 5u);
    const SHADER_INSTRUCTION& dp3 = code.instructions[1];
    EXPECT_EQ(dp3.op, OPCODE::DP3);
    EXPECT_EQ(dp3.dest.scale, 2.0f);
    // One bit per component from x upwards, so rgb is 1 + 2 + 4.
    EXPECT_EQ(dp3.dest.mask, 0x7);
    EXPECT_TRUE(dp3.sources[0].negate);
    EXPECT_TRUE(dp3.sources[1].bias2x);
    // Phases count from 0; this is the first instruction after the phase line.
    EXPECT_EQ(code.instructions[2].phase, 1);
    EXPECT_TRUE(code.instructions[3].dest.saturate);
    EXPECT_TRUE(code.instructions[3].sources[1].complement);
    // The component a is index 3, the same as w.
    EXPECT_EQ(code.instructions[3].sources[1].swizzle[0], 3);
    EXPECT_TRUE(code.instructions[4].coissue);
    EXPECT_EQ(code.textureStagesUsed, 0x5);  // stages 0 and 2

    // The same code object is used again, so a successful read has to replace the earlier program
    // rather than add to it.
    ASSERT_TRUE(AssembleShader("vs.1.1\nmov oT4.xyz,r4.xzy\nmov oFog,r3.z\n", code, &error)) << error;
    const std::uint8_t expected[4] = {0, 2, 1, 1};  // a short swizzle repeats its last
    for (int i = 0; i < 4; ++i) EXPECT_EQ(code.instructions[0].sources[0].swizzle[i], expected[i]);
    EXPECT_TRUE(code.writesFog);
}

// A sampler answering a fixed colour per stage and keeping the coordinates
// it was asked for.
struct FIXED_SAMPLER {
    // Both arrays are indexed by stage. A later lookup on a stage overwrites the coordinate kept
    // from an earlier one.
    SHADER_VECTOR colors[kShaderTexCoords];
    SHADER_VECTOR asked[kShaderTexCoords];
    // The returned function holds a pointer to this object, so the sampler must outlive it and
    // must not be moved in between. Callers can change colors, and read asked, after taking the
    // function.
    SHADER_SAMPLER Function() {
        return [this](int stage, const SHADER_VECTOR& coordinate) {
            asked[stage] = coordinate;
            return colors[stage];
        };
    }
};

TEST(ShaderInterpreter, PixelProgramsComputeTheSubset) {
    struct CASE {
        const char* what;
        const char* text;
        // Here t0 is the colour the sampler answers for stage 0, not a texture coordinate.
        SHADER_VECTOR v0, c0, c1, t0;
        SHADER_VECTOR result;
    };
    // In the dp3 case _bx2 turns 0.75 into 0.5 and 0.5 into 0, and the scalar fills all four
    // components. The lrp takes 0.25 of t0 and 0.75 of v0. In the clamp cases 0.9 is doubled and
    // then scaled by 0.1 to make the limit visible: ps.1.1 stops at 1 and gives 0.1, ps.1.4 goes
    // 1.8, 3.6, 7.2, then 8 instead of 14.4 and gives 0.8. The negative case gives -1 + 1 = 0,
    // where an unclamped -1.8 would leave -0.8.
    const CASE cases[] = {
        {"terrain", "ps.1.1\ntex t0\nadd r1,v0,c0\nmul r0,r1,t0\nmul r0.w,t0.w,c0.w\n",
         Vec(0.5f, 0.5f, 0.5f, 1), Vec(0.1f, 0.1f, 0.1f, 0.5f), Vec(0, 0, 0, 0), Vec(1, 0.5f, 0.25f, 0.8f),
         Vec(0.6f, 0.3f, 0.15f, 0.4f)},
        {"dp3_sat of _bx2 vectors", "ps.1.1\ntex t0\ndp3_sat r0,t0_bx2,v0_bx2\n", Vec(0.75f, 0.5f, 0.5f, 1),
         Vec(0, 0, 0, 0), Vec(0, 0, 0, 0), Vec(1, 0.5f, 0.5f, 1), Vec(0.5f, 0.5f, 0.5f, 0.5f)},
        {"dp3_sat clamps below", "ps.1.1\ntex t0\ndp3_sat r0,t0_bx2,v0_bx2\n", Vec(0, 0.5f, 0.5f, 1),
         Vec(0, 0, 0, 0), Vec(0, 0, 0, 0), Vec(1, 0.5f, 0.5f, 1), Vec(0, 0, 0, 0)},
        {"complement and _x2", "ps.1.1\ntex t0\nmul_x2 r0,v0,1-t0.w\n", Vec(0.25f, 0.5f, 0.1f, 0.4f),
         Vec(0, 0, 0, 0), Vec(0, 0, 0, 0), Vec(0, 0, 0, 0.75f), Vec(0.125f, 0.25f, 0.05f, 0.2f)},
        {"lrp", "ps.1.1\ntex t0\nlrp r0,c0.w,t0,v0\n", Vec(0, 0, 1, 1), Vec(0, 0, 0, 0.25f), Vec(0, 0, 0, 0),
         Vec(1, 0, 0, 0), Vec(0.25f, 0, 0.75f, 0.75f)},
        // The pair reads r0 before either writes: r0.a gets the old blue.
        {"co-issued pair", "ps.1.4\nmov r0,c0\nmul r0.rgb,r0,c1\n+mov r0.a,r0.b\n", Vec(0, 0, 0, 0),
         Vec(0.2f, 0.4f, 0.6f, 1), Vec(0.5f, 0.5f, 0.5f, 0.5f), Vec(0, 0, 0, 0), Vec(0.1f, 0.2f, 0.3f, 0.6f)},
        // ps.1.1 keeps every value within [-1, 1], ps.1.4 within [-8, 8].
        {"ps.1.1 clamp", "ps.1.1\nadd r0,c0,c0\nadd r0,r0,r0\nmul r0,r0,c1\n", Vec(0, 0, 0, 0),
         Vec(0.9f, 0.9f, 0.9f, 0.9f), Vec(0.1f, 0.1f, 0.1f, 0.1f), Vec(0, 0, 0, 0),
         Vec(0.1f, 0.1f, 0.1f, 0.1f)},
        {"ps.1.4 clamp", "ps.1.4\nadd r0,c0,c0\nadd r0,r0,r0\nadd r0,r0,r0\nadd r0,r0,r0\nmul r0,r0,c1\n",
         Vec(0, 0, 0, 0), Vec(0.9f, 0.9f, 0.9f, 0.9f), Vec(0.1f, 0.1f, 0.1f, 0.1f), Vec(0, 0, 0, 0),
         Vec(0.8f, 0.8f, 0.8f, 0.8f)},
        {"ps.1.1 negative clamp", "ps.1.1\nadd r0,-c0,-c0\nadd r0,r0,c1\n", Vec(0, 0, 0, 0),
         Vec(0.9f, 0.9f, 0.9f, 0.9f), Vec(1, 1, 1, 1), Vec(0, 0, 0, 0), Vec(0, 0, 0, 0)},
    };
    for (const CASE& c : cases) {
        SHADER_CODE code;
        std::string error;
        // ASSERT ends the whole test, so cases after a text that fails to assemble do not run.
        ASSERT_TRUE(AssembleShader(c.text, code, &error)) << c.what << ": " << error;
        SHADER_VECTOR constants[kPixelConstantSlots];
        constants[0] = c.c0;
        constants[1] = c.c1;
        // Input and sampler are made anew for each case, so no value carries over from the one
        // before.
        PIXEL_SHADER_INPUT input;
        input.colors[0] = c.v0;
        FIXED_SAMPLER sampler;
        sampler.colors[0] = c.t0;
        ExpectVec(RunPixelShader(code, constants, input, sampler.Function()), c.result, c.what);
    }
}

TEST(ShaderInterpreter, TwoPhasesSampleAtACoordinateWorkedOutInTheFirst) {
    SHADER_CODE code;
    std::string error;
    ASSERT_TRUE(AssembleShader(
        "ps.1.4\ntexcrd r1.rgb,t0\nadd r1.rgb,r1,c0\nphase\ntexld r1,r1\nmul r0,r1,v0\n", code, &error))
        << error;
    SHADER_VECTOR constants[kPixelConstantSlots];
    constants[0] = Vec(0.5f, -0.25f, 2.0f, 0);
    PIXEL_SHADER_INPUT input;
    // The w of 7 is a marker: texcrd writes rgb alone, so it must not show up in the coordinate
    // that is sampled.
    input.texCoords[0] = Vec(0.25f, 0.5f, 0.0f, 7.0f);
    input.colors[0] = Vec(1, 1, 1, 0.5f);
    FIXED_SAMPLER sampler;
    sampler.colors[1] = Vec(0.2f, 0.4f, 0.6f, 0.8f);
    // White leaves the texel's rgb as it is, and alpha is 0.8 * 0.5 = 0.4.
    ExpectVec(RunPixelShader(code, constants, input, sampler.Function()), Vec(0.2f, 0.4f, 0.6f, 0.4f),
              "result");
    // (0.25, 0.5, 0) + (0.5, -0.25, 2) gives this coordinate. The 2 survives because ps.1.4 does
    // not clamp registers to 1.
    ExpectVec(sampler.asked[1], Vec(0.75f, 0.25f, 2.0f, 0.0f), "coordinate of stage 1");
}

TEST(ShaderInterpreter, Texm3x3vspecReflectsTheEyeVectorAboutTheBumpNormal) {
    SHADER_CODE code;
    std::string error;
    ASSERT_TRUE(
        AssembleShader("ps.1.1\ntex t0\ntexm3x3pad   t1,t0_bx2\ntexm3x3pad   t2,t0_bx2\n"
                       "texm3x3vspec t3,t0_bx2\nmul r0,t3,c0.w\nmov r0.w,v0.w\n",
                       code, &error))
        << error;
    SHADER_VECTOR constants[kPixelConstantSlots];
    constants[0] = Vec(0, 0, 0, 0.5f);
    PIXEL_SHADER_INPUT input;
    // Rows of the identity with the eye vector (1, 0, 1) in the w parts.
    input.texCoords[1] = Vec(1, 0, 0, 1);
    // The w parts of sets 1, 2 and 3 are read together as x, y and z of the eye vector.
    input.texCoords[2] = Vec(0, 1, 0, 0);
    input.texCoords[3] = Vec(0, 0, 1, 1);
    input.colors[0] = Vec(0, 0, 0, 0.7f);
    FIXED_SAMPLER sampler;
    sampler.colors[0] = Vec(0.5f, 0.5f, 1.0f, 1.0f);  // normal (0, 0, 1)
    // The lookup is halved by c0.w, and alpha comes from v0.w instead, hence (0.4, 0.3, 0.2, 0.7).
    sampler.colors[3] = Vec(0.8f, 0.6f, 0.4f, 1.0f);
    ExpectVec(RunPixelShader(code, constants, input, sampler.Function()), Vec(0.4f, 0.3f, 0.2f, 0.7f),
              "result");
    // Reflection is 2 (N . E) N - E for a unit normal: 2 * 1 * (0, 0, 1) - (1, 0, 1) = (-1, 0, 1).
    // The direction is passed on without being normalised.
    ExpectVec(sampler.asked[3], Vec(-1, 0, 1, 0), "reflected direction");
}

TEST(ShaderInterpreter, VertexProgramsTransformAndLight) {
    SHADER_CODE code;
    std::string error;
    ASSERT_TRUE(
        AssembleShader("vs.1.1\nm4x4 oPos, v0, c0\ndp3 r1.w,v3,v3\nrsq r1.w,r1.w\nmul r1.xyz,v3,r1.w\n"
                       "dp3 r2.w,r1,-c16\nmax r2.w,r2.w,c16.w\nmul oD0,c17.xyz,r2.www\nmov oT4.xyz,v7.yxz\n",
                       code, &error))
        << error;
    SHADER_VECTOR constants[kVertexConstantSlots];
    constants[0] = Vec(2, 0, 0, 0);  // rows of the transposed transform
    constants[1] = Vec(0, 3, 0, 0);
    constants[2] = Vec(0, 0, 1, 0);
    constants[3] = Vec(0, 0, 0, 1);
    // The light travels along -Z and the program negates it, so a normal along +Z is fully lit.
    // The w part is the floor of the diffuse term.
    constants[16] = Vec(0, 0, -1, 0.25f);
    constants[17] = Vec(1, 0.5f, 0.25f, 1);
    SHADER_VECTOR inputs[kShaderInputs];
    inputs[0] = Vec(1, 2, 3, 1);
    // Length 4 on purpose: without the dp3, rsq and mul steps the diffuse term would be 4 instead
    // of 1.
    inputs[3] = Vec(0, 0, 4, 0);
    inputs[7] = Vec(0.25f, 0.75f, 0, 0);
    VERTEX_SHADER_OUTPUT out;
    RunVertexShader(code, constants, inputs, out);
    // Each row gives one component: 2 * 1, 3 * 2, 1 * 3 and 1.
    ExpectVec(out.position, Vec(2, 6, 3, 1), "position");
    // Alpha is 0.25, not 1, because the short swizzle c17.xyz repeats z into the fourth component.
    ExpectVec(out.colors[0], Vec(1, 0.5f, 0.25f, 0.25f), "lit colour");
    // The swizzle swaps the first two components; w is outside the write mask and stays 0.
    ExpectVec(out.texCoords[4], Vec(0.75f, 0.25f, 0, 0), "swizzled coordinates");
    EXPECT_EQ(out.fog, 1.0f);             // no oFog: the position's w
    constants[16] = Vec(0, 0, 1, 0.25f);  // facing away: the floor
    RunVertexShader(code, constants, inputs, out);
    // The dot product is now -1, so max picks 0.25 and each component of the lit colour is a
    // quarter of its former value.
    ExpectVec(out.colors[0], Vec(0.25f, 0.125f, 0.0625f, 0.0625f), "floor of the diffuse term");
}

}  // namespace
