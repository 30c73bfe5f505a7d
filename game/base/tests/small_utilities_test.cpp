/*
 * Exercises the small helpers one by one: tokenizer, number and character formatting, line ring,
 * table random numbers and memory probe. TABLE_RANDOM and the probe's source of available memory
 * are static and shared by the whole process, so the tests seed the one before drawing and put the
 * other back at the end. TABLE_RANDOM_RING keeps its state per object, which lets two rings be
 * compared draw by draw.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/small_utilities.h"

namespace {

using namespace GAME;

TEST(SmallUtilities, TokenizerSkipsEmptyTokens) {
    char text[] = ",,a,,b,";
    STRING_TOKENIZER tokens(text);
    EXPECT_STREQ(tokens.Next(","), "a");
    EXPECT_STREQ(tokens.Next(","), "b");
    EXPECT_EQ(tokens.Next(","), nullptr);
    // Asking again after the end stays at the end.
    EXPECT_EQ(tokens.Next(","), nullptr);
    char last[] = "x y";
    STRING_TOKENIZER words(last);
    EXPECT_STREQ(words.Next(" "), "x");
    EXPECT_STREQ(words.Next(" "), "y");
    EXPECT_EQ(words.Next(" "), nullptr);
}

TEST(SmallUtilities, FormatThousands) {
    struct CASE {
        std::int32_t value;
        const char* text;
    };
    for (const CASE& c : {CASE{1234567, "1,234,567"},
                          {-1000, "-1,000"},
                          {999, "999"},
                          {0, "0"},
                          {INT_MIN, "-2,147,483,648"},
                          {INT_MAX, "2,147,483,647"},
                          {100000, "100,000"}}) {
        // The longest result, -2,147,483,648, takes 14 characters and the terminator. The returned
        // pointer is at that terminator, so a caller can append there.
        char out[16];
        char* end = FormatThousands(c.value, out, ',');
        EXPECT_STREQ(out, c.text);
        EXPECT_EQ(end, out + std::string(c.text).size());
    }
}

TEST(SmallUtilities, TranslateCharsAndBuffer) {
    char text[] = "a_b-c";
    TranslateChars(text, "_-", "  ");
    EXPECT_STREQ(text, "a b c");
    CHAR_BUFFER buffer(4);
    // Five characters already exceed the initial capacity of 4, so the buffer must grow and keep
    // its contents.
    buffer.Append("hello", 5);
    buffer.Append(" world", 6);
    EXPECT_EQ(std::string(buffer.Data(), static_cast<std::size_t>(buffer.Length())), "hello world");
    EXPECT_GE(buffer.Capacity(), 11);
}

TEST(SmallUtilities, LineRingKeepsTheNewestAndItsThumb) {
    // The first argument is a power of two: 3 gives 8 lines, so of the ten added, 0 and 1 are
    // overwritten. The second is the number of prefix bytes per line.
    LINE_RING ring(3, 2);
    for (int i = 0; i < 10; ++i) {
        const unsigned char prefix[2] = {static_cast<unsigned char>(i), 0xAB};
        ring.Add(std::to_string(i).c_str(), prefix);
    }
    EXPECT_EQ(ring.Count(), 8);
    EXPECT_STREQ(ring.Line(0), "9");
    EXPECT_STREQ(ring.Line(7), "2");
    EXPECT_EQ(ring.Line(8), nullptr);
    EXPECT_EQ(ring.Prefix(0)[0], 9);
    EXPECT_EQ(ring.RemoveNewest(), 1);
    EXPECT_STREQ(ring.Line(0), "8");
    // Seven lines are left here. Removing one more leaves six, and the scroll position is pulled
    // down to that count.
    ring.scroll = 7;
    ring.RemoveNewestAndClamp();
    EXPECT_EQ(ring.scroll, 6);

    LINE_RING log(7, 0);
    for (int i = 0; i < 100; ++i) log.Add("line");
    log.visible = 20;
    log.scroll = 20;
    int start = 0, length = 0;
    // Scroll counts back from the newest line to the top of the view. With 20 of 100 lines
    // visible, the thumb is 200 x 20 / 100 = 40 long and starts at 200 x (100 - 20) / 100 = 160.
    EXPECT_EQ(log.GetThumb(200, &start, &length), 1);
    EXPECT_EQ(length, 40);
    EXPECT_EQ(start, 160);
    log.SetScrollFromThumb(200, 100);
    EXPECT_EQ(log.scroll, 50);
    // The thumb position alone would ask for less than one full view, so scroll stops at the
    // visible count.
    log.SetScrollFromThumb(200, 199);
    EXPECT_EQ(log.scroll, 20);
    log.visible = 100;
    EXPECT_EQ(log.GetThumb(200, &start, &length), 0);
}

TEST(SmallUtilities, TableRandomSeed) {
    TABLE_RANDOM::Seed(0);
    EXPECT_EQ(TABLE_RANDOM::Word(0), 0u);
    EXPECT_EQ(TABLE_RANDOM::Word(1), 23u);
    EXPECT_EQ(TABLE_RANDOM::Word(2), 94162u);
    EXPECT_EQ(TABLE_RANDOM::Position(), 0);
    // Both words are read before the draw, because Next stores its result in word 1.
    const std::uint32_t w1 = TABLE_RANDOM::Word(1);
    const std::uint32_t w27 = TABLE_RANDOM::Word(27);
    EXPECT_EQ(TABLE_RANDOM::Next(), w1 ^ w27);
    EXPECT_EQ(TABLE_RANDOM::Position(), 1);
    TABLE_RANDOM::Reseed(50);
    // The remainder counts twice, 3 + 3 = 6, and the position of 1 from before has no part in it.
    EXPECT_EQ(TABLE_RANDOM::Position(), (50 % 47 + 50 % 47) % 47);
    TABLE_RANDOM::ResetPosition();
    EXPECT_EQ(TABLE_RANDOM::Position(), 0);
}

// Bounds in either order, both reachable; the widest span does not overflow.
TEST(SmallUtilities, TableRandomRangeStaysWithinItsBounds) {
    TABLE_RANDOM::Seed(1234);
    bool low = false;
    bool high = false;
    // Four values over 400 draws reach both bounds, and the fixed seed makes the outcome
    // repeatable.
    for (int i = 0; i < 400; ++i) {
        const std::int32_t value = TABLE_RANDOM::Range(5, 2);
        ASSERT_GE(value, 2);
        ASSERT_LE(value, 5);
        low = low || value == 2;
        high = high || value == 5;
    }
    EXPECT_TRUE(low && high);
    EXPECT_EQ(TABLE_RANDOM::Range(7, 7), 7);
    // The widest span (checked for overflow by the sanitiser build).
    (void)TABLE_RANDOM::Range(INT32_MIN, INT32_MAX);
}

TEST(SmallUtilities, TableRandomRingNeverSeededAnswersZero) {
    TABLE_RANDOM_RING ring;
    // Three full turns of the ring: XOR of zero words can only give zero again.
    for (int i = 0; i < 3 * TABLE_RANDOM_RING::kWords; ++i) ASSERT_EQ(ring.Next(), 0u) << i;
}

TEST(SmallUtilities, TableRandomRingWrapsAtTheLastWord) {
    TABLE_RANDOM_RING ring;
    ring.Seed(45);  // position 45
    ASSERT_EQ(ring.Position(), 45);
    // The position advances before the draw, and the tap lies 26 words ahead: 46 + 26 = 72, which
    // wraps to 25.
    const std::uint32_t w46 = ring.Word(46) ^ ring.Word(25);
    EXPECT_EQ(ring.Next(), w46);
    EXPECT_EQ(ring.Position(), 46);
    const std::uint32_t w0 = ring.Word(0) ^ ring.Word(26);
    EXPECT_EQ(ring.Next(), w0);
    EXPECT_EQ(ring.Position(), 0);
    // Below the tap distance the word 26 places ahead feeds back.
    const std::uint32_t w1 = ring.Word(1) ^ ring.Word(27);
    EXPECT_EQ(ring.Next(), w1);
}

TEST(SmallUtilities, TableRandomRingMatchesTheLaggedRecurrence) {
    // Two rings with one seed give one sequence, and every value is the one
    // 47 draws back XOR the one 21 draws back.
    TABLE_RANDOM_RING a, b;
    a.Seed(0x9E3779B9u);
    b.Seed(0x9E3779B9u);
    std::uint32_t values[200];
    for (std::uint32_t& v : values) {
        v = a.Next();
        ASSERT_EQ(v, b.Next());
    }
    // A slot was last written 47 draws ago, and the one 26 ahead of it 47 - 26 = 21 draws ago. The
    // first 47 draws still use seeded words, so the check starts after them.
    for (int n = 47; n < 200; ++n) ASSERT_EQ(values[n], values[n - 47] ^ values[n - 21]) << n;
}

// Global so that the lambda below can read it without a capture.
std::int64_t g_available = 0;

TEST(SmallUtilities, MemoryProbeCountsAvailableBlocks) {
    MEMORY_PROBE::SetAvailableSource([] { return g_available; });
    g_available = std::int64_t{300} << 20;
    MEMORY_PROBE enough(256);
    EXPECT_EQ(enough.Reserve(), 0);
    EXPECT_EQ(enough.Held(), 256);
    EXPECT_EQ(enough.Reserve(), 0);
    g_available = std::int64_t{100} << 20;
    MEMORY_PROBE short_(384);
    // Reserve returns the megabytes it could not get: 384 - 100 = 284.
    EXPECT_EQ(short_.Reserve(), 284);
    g_available = std::int64_t{1} << 20;
    MEMORY_PROBE none(4);
    EXPECT_EQ(none.Reserve(), 4) << "the 2 MB trial fails first";
    none.Release();
    // The source is static, so the fake one would otherwise serve later probes too.
    MEMORY_PROBE::SetAvailableSource(nullptr);
    EXPECT_NE(MEMORY_PROBE::SystemAvailableBytes(), 0);
}

}  // namespace
