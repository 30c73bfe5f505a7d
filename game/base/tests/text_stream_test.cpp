// The formatted text stream: padding, alignment, bases and digit counts, as
// the sink receives them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/text_stream.h"

namespace {

using STDOIT::IO::OTSTREAM;

// One scenario: write sets up and feeds a fresh stream, and expected is the whole text its sink
// must hold afterwards.
struct CASE {
    const char* name;
    std::function<void(OTSTREAM&)> write;
    std::string expected;
};

TEST(TextStreamTest, FormatsItemsAsTheSinkReceivesThem) {
    const CASE cases[] = {
        {"centred text splits the padding, smaller half first",
         [](OTSTREAM& s) {
             // Five fill characters for three letters: two go before and three after.
             s.width = 8;
             s.flags |= OTSTREAM::kCentred;
             s.SetFill('*');
             s << "abc";
         },
         "**abc***"},
        {"minimum digits fill with zeros inside the width",
         [](OTSTREAM& s) {
             // The digits are completed first, 7 to 0007, and the width then adds two blanks.
             s.width = 6;
             s.minimumDigits = 4;
             s.WriteInt(7);
         },
         "  0007"},
        {"an empty text keeps the width for the next item",
         [](OTSTREAM& s) {
             // The empty text uses nothing up, so "ab" gets the three blanks; that spends the
             // width, and "c" follows directly.
             s.width = 5;
             s << "";
             s << "ab";
             s << "c";
         },
         "   abc"},
        {"hex with base shown",
         [](OTSTREAM& s) {
             // Digits are upper case by default while the prefix stays lower case, and zero gets
             // the prefix too.
             s.flags |= OTSTREAM::kHex | OTSTREAM::kShowBase;
             s.WriteUnsigned(255, false);
             s.PutChar(' ');
             s.WriteUnsigned(0, false);
         },
         "0xFF 0x0"},
        {"lower-case hex",
         [](OTSTREAM& s) {
             s.flags = (s.flags & ~OTSTREAM::kUpperCase) | OTSTREAM::kHex;
             s.WriteInt(0xBEEF);
         },
         "beef"},
        {"octal zero with base shown is one digit",
         [](OTSTREAM& s) {
             // The base is shown by a leading 0, which zero itself already has, so none is added.
             s.flags |= OTSTREAM::kOctal | OTSTREAM::kShowBase;
             s.WriteInt(0);
             s.PutChar(' ');
             s.WriteInt(8);
         },
         "0 010"},
        {"negative in hex is the 32-bit pattern",
         [](OTSTREAM& s) {
             // -5 becomes 2^32 - 5, and hex shows no minus sign.
             s.flags |= OTSTREAM::kHex;
             s.WriteInt(-5);
         },
         "FFFFFFFB"},
        {"decimal signs",
         [](OTSTREAM& s) {
             // Written as a subtraction because 2147483648 does not fit an int literal. This is
             // also the value whose magnitude an int cannot hold.
             s.WriteInt(-2147483647 - 1);
             s.PutChar(' ');
             s.flags |= OTSTREAM::kShowPlus;
             s.WriteInt(12);
         },
         "-2147483648 +12"},
        {"left alignment pads after, and the width is used once",
         [](OTSTREAM& s) {
             s.flags |= OTSTREAM::kLeft;
             s.width = 4;
             s.PutChar('x');
             s << "y";
         },
         "x   y"},
        {"a line end drops the width",
         [](OTSTREAM& s) {
             s.width = 3;
             s.EndLine();
         },
         "\n"},
    };
    for (const CASE& c : cases) {
        STDOIT::IO::STRING_SINK sink;
        {
            // The inner block ends the stream before the text is compared, so anything written at
            // its end is included. The sink is declared outside because it must outlive the
            // stream.
            OTSTREAM stream(&sink);
            c.write(stream);
        }
        EXPECT_EQ(sink.text, c.expected) << c.name;
    }
}

TEST(TextStreamTest, WideFieldsArriveInChunksOfTheExactCount) {
    STDOIT::IO::STRING_SINK sink;
    OTSTREAM stream(&sink);
    stream.width = 300;
    stream << "ab";
    EXPECT_EQ(sink.text, std::string(298, ' ') + "ab");
    // The counter includes the padding chunks, so it shows that 298 blanks came as four full
    // chunks and a rest.
    EXPECT_EQ(sink.writes, 5 + 1);  // 64 x 4 + 42, then the item
    sink.text.clear();
    stream.minimumDigits = 130;
    // The width of 300 was spent on "ab", so only the digit count applies: 129 zeros, more than
    // two chunks, and the 1.
    stream.WriteInt(1);
    EXPECT_EQ(sink.text, std::string(129, '0') + "1");
}

TEST(TextStreamTest, NoticesPassToTheSink) {
    STDOIT::IO::STRING_SINK sink;
    {
        OTSTREAM stream(&sink);
        stream.Touch();
        stream.EndLine();
        // The line end causes this flush; Touch is counted separately and does not flush.
        EXPECT_EQ(sink.flushes, 1);
        EXPECT_EQ(sink.touches, 1);
    }
    EXPECT_EQ(sink.flushes, 2);  // the stream's end flushes too
}

}  // namespace
