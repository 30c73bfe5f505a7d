// The description reader: sections and keys by prefix without case, the
// defaults of records a number skips, the brace lists, the switches, the
// trailing blank of three keys, CRLF and blank lines, and every fault that
// ends the reader with the file and line.

#include <gtest/gtest.h>

#include "effects_test_support.h"

namespace {

using EFFECTS::VEX_PARTICLE_SYSTEM_PARAM;
using EFFECTS_TESTING::Read;

// Number is a place counted from 1, not a label: pattern 3 goes to index 2, and the list grows to
// the highest number, filling index 1 with a default record.
TEST(EffectDescription, PatternsNumberedOneAndThreeLeaveTheSecondWithTheDefaults) {
    VEX_PARTICLE_SYSTEM_PARAM d;
    // Read returns the fault's message, so an empty string means the whole text was accepted.
    ASSERT_EQ(Read("[Stream pattern]\nNumber 1\nBirthRate 7\n[Stream pattern]\nNumber 3\nBirthRate 9\n", d),
              "");
    ASSERT_EQ(d.streamPatterns.size(), 3u);
    EXPECT_EQ(d.streamPatterns[0].birthRate, 7.0f);
    EXPECT_EQ(d.streamPatterns[2].birthRate, 9.0f);
    const EFFECTS::STREAM_PATTERN& gap = d.streamPatterns[1];
    // The skipped record holds -1 in its ranges, which tells a value that was never given from a
    // real 0.
    EXPECT_EQ(gap.beginGenerate[0], -1.0f);
    EXPECT_EQ(gap.velocity[1], -1.0f);
    EXPECT_EQ(gap.particleLife[0], -1.0f);
    EXPECT_EQ(gap.sizeOriginal[1], -1.0f);
    // One sum checks four switches at once; it is 0 when all are off.
    EXPECT_EQ(gap.velocityBySize + gap.gravityBySize + gap.viscosityBySize + gap.smoke, 0);
    EXPECT_TRUE(gap.diffuseSteps.empty());
    EXPECT_TRUE(gap.sizeSteps.empty());
}

TEST(EffectDescription, DiffuseStepsReadTimeAlphaRedGreenBlue) {
    VEX_PARTICLE_SYSTEM_PARAM d;
    // Alpha comes second in the file, before the colours: {0.5 0.5 1 0.5 0} is time 0.5, alpha
    // 0.5, red 1, green 0.5, blue 0. The middle group has differing colours so that a swapped
    // order shows.
    ASSERT_EQ(Read("[Stream pattern]\nNumber 1\nDiffuseSteps {0 1 1 1 1} {0.5 0.5 1 0.5 0} {1 0 0 0 0}\n"
                   "SizeModifier {0 1} {1 3\n",
                   d),
              "");
    const auto& steps = d.streamPatterns[0].diffuseSteps;
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[1].time, 0.5f);
    EXPECT_EQ(steps[1].red, 1.0f);
    EXPECT_EQ(steps[1].green, 0.5f);
    EXPECT_EQ(steps[1].blue, 0.0f);
    EXPECT_EQ(steps[1].alpha, 0.5f);
    // A last group without its closing brace runs to the end of the line.
    const auto& sizes = d.streamPatterns[0].sizeSteps;
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[1].factor, 3.0f);
}

TEST(EffectDescription, KeysAndSwitchesIgnoreCaseAndCarriageReturnsAndBlankLinesAreSkipped) {
    VEX_PARTICLE_SYSTEM_PARAM d;
    // The blank lines come both empty and filled with spaces, each ending in a carriage return. If
    // that character stayed on the line, the switches and the texture name below would not match.
    ASSERT_EQ(Read("[stream PATTERN]\r\n\r\nNumber 1\r\n   \r\nvelocityissizedepended 0.5 2\r\n"
                   "LocalCoordinateSystem yes\r\nAffectedByWind NO\r\nSizeModifier 0 1\r\n"
                   "TextureName fx_puff.tga\r\n",
                   d),
              "");
    const EFFECTS::STREAM_PATTERN& p = d.streamPatterns[0];
    // One key does two things: its presence turns the switch on, and its two numbers become the
    // factors.
    EXPECT_EQ(p.velocityBySize, 1);
    EXPECT_EQ(p.velocityFactors[1], 2.0f);
    EXPECT_EQ(p.localCoordinates, 1);
    EXPECT_EQ(p.affectedByWind, 0);
    EXPECT_TRUE(p.sizeSteps.empty());  // no braces: no steps, no fault
    EXPECT_EQ(p.textureName, "fx_puff.tga");
}

// Keys match by prefix, and the stream pattern's Velocity includes a blank after the word, so a
// tab there makes the line unknown. The emitter pattern's key has no such blank and takes the same
// line.
TEST(EffectDescription, VelocityWithATabIsReadByEmitterPatternsOnly) {
    VEX_PARTICLE_SYSTEM_PARAM d;
    ASSERT_EQ(Read("[Emitter pattern]\nNumber 1\nVelocity\t1 2\nEmitterType bomb\n", d), "");
    EXPECT_EQ(d.emitterPatterns[0].velocity[1], 2.0f);
    EXPECT_EQ(d.emitterPatterns[0].type, 1);
    // A second description, so that nothing read by the first half can affect this one.
    VEX_PARTICLE_SYSTEM_PARAM s;
    EXPECT_EQ(Read("[Stream pattern]\nNumber 1\nVelocity\t1 2\n", s),
              "StreamPatternReader: Wrong string 'Velocity\t1 2' (fixture.txt, line 3)");
}

TEST(EffectDescription, FaultsEndTheReaderNamingFileAndLine) {
    // One character over the longest name allowed, 127.
    const std::string longName(128, 'a');
    // The numbers inside are a valid step; the 256 spaces alone push the group past 255
    // characters, so length is the sole reason to refuse it.
    const std::string longGroup = "{" + std::string(256, ' ') + "0 1}";
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"single letter switch", "[Emitter pattern]\nNumber 1\nAffectedByWind Y\n",
         "EmitterPatternReader: Wrong string 'AffectedByWind Y' (fixture.txt, line 3)"},
        {"unknown emitter key", "[Emitter]\nNumber 1\nPattern 1\n",
         "EmitterReader: Wrong string 'Pattern 1' (fixture.txt, line 3)"},
        {"unknown stream key", "[Stream]\nEmiter 1\n",
         "StreamReader: Wrong string 'Emiter 1' (fixture.txt, line 2)"},
        {"four colour values", "[Stream pattern]\nNumber 1\nDiffuseSteps {0 1 1 1}\n",
         "StreamPatternReader: Wrong string 'DiffuseSteps {0 1 1 1}' (fixture.txt, line 3)"},
        {"unknown type", "[Stream pattern]\nNumber 1\nStreamType SPARKS\n",
         "StreamPatternReader: Wrong string 'StreamType SPARKS' (fixture.txt, line 3)"},
        {"unknown header", "[Streams]\n",
         "Unknown string in VEX_PARTICLE_SYSTEM_PARAM::SetupReaderProcedure( [Streams] ) (fixture.txt, line "
         "1)"},
        {"text before a header", "Number 1\n",
         "VEX_PARTICLE_SYSTEM_PARAM: Wrong string 'Number 1' (fixture.txt, line 1)"},
        {"no number", "\n[Stream pattern]\nBirthRate 1\n",
         "[Stream pattern] without a Number from 1 to 255 (fixture.txt, line 2)"},
        {"number 0", "[Emitter]\nNumber 0\n",
         "[Emitter] without a Number from 1 to 255 (fixture.txt, line 1)"},
        {"number past the limit", "[Emitter pattern]\nNumber 100000\n",
         "[Emitter pattern] without a Number from 1 to 255 (fixture.txt, line 1)"},
        {"missing emitter pattern", "[Emitter]\nNumber 1\nEmitterPattern 2\n",
         "[Emitter] names a missing emitter pattern (fixture.txt, line 1)"},
        {"missing emitter",
         "[Emitter pattern]\nNumber 1\n[Emitter]\nNumber 1\nEmitterPattern 1\n[Stream pattern]\nNumber 1\n"
         "[Stream]\nEmitter 2\nStreamPattern 1\n",
         "[Stream] names a missing emitter (fixture.txt, line 8)"},
        {"missing stream pattern",
         "[Emitter pattern]\nNumber 1\n[Emitter]\nNumber 1\nEmitterPattern 1\n[Stream pattern]\nNumber 3\n"
         "[Stream]\nEmitter 1\nStreamPattern 2\n",
         "[Stream] names a missing stream pattern (fixture.txt, line 8)"},
        {"name over 127", "[Stream pattern]\nNumber 1\nTextureName " + longName + "\n",
         "StreamPatternReader: Wrong string 'TextureName " + longName + "' (fixture.txt, line 3)"},
        {"group over 255", "[Stream pattern]\nNumber 1\nSizeModifier " + longGroup + "\n",
         "StreamPatternReader: Wrong string 'SizeModifier " + longGroup + "' (fixture.txt, line 3)"},
    };
    // Each case reads into a fresh description, so sections accepted in one can't satisfy a
    // reference in the next.
    for (const auto& c : cases) {
        VEX_PARTICLE_SYSTEM_PARAM d;
        EXPECT_EQ(Read(c.text, d), c.message) << c.name;
    }
}

TEST(EffectDescription, AStreamOfAGoodFileNamesItsEmitterAndPattern) {
    VEX_PARTICLE_SYSTEM_PARAM d;
    // Two blanks stand between key and value; the reader must skip both to see YES.
    ASSERT_EQ(Read(EFFECTS_TESTING::OneStream("IsSmoke  YES\n"), d), "");
    ASSERT_EQ(d.streams.size(), 1u);
    // A stream keeps the numbers as written, counted from 1, so emitter 1 and pattern 1 mean the
    // records at index 0. Code that uses them as an index has to subtract 1.
    EXPECT_EQ(d.streams[0].emitter, 1);
    EXPECT_EQ(d.streams[0].pattern, 1);
    EXPECT_EQ(d.streamPatterns[0].smoke, 1);
    EXPECT_EQ(d.streamPatterns[0].additive, 1);
}

}  // namespace
