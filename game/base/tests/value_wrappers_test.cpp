// The value wrappers: flag words, quoted strings, enumeration names, and the
// binary forms of strings (counted or pooled).

#include <gtest/gtest.h>

#include "base/types/value_wrappers.h"
#include "type_test_support.h"
#include "vfs/tests/vfs_test_support.h"

namespace {

using TYPE_TEST::FatalMessageOf;

// The words are matched without regard to case. Otherwise the text counts as true when its leading
// number is not zero, so " 1" and "-3x" give 1. Zero is accepted only as the exact text "0": "00"
// and " 0" also convert to 0 but stop, just like words with no number in them.
TEST(ValueWrappersTest, FlagWordsReadAsOneOrZeroAndAnythingElseStops) {
    const OTI::BOOL_TEXT_WRAPPER flag;
    struct CASE {
        const char* text;
        int value;
    };
    for (const CASE& c : {CASE{"yes", 1}, CASE{"On", 1}, CASE{"TRUE", 1}, CASE{"5", 1}, CASE{" 1", 1},
                          CASE{"-3x", 1}, CASE{"off", 0}, CASE{"False", 0}, CASE{"no", 0}, CASE{"0", 0}}) {
        // Starts at 7 so that both results, 1 and 0, have to be written; a nonzero number such as
        // "5" is stored as 1 and not as itself.
        int value = 7;
        flag.FromText(value, c.text);
        EXPECT_EQ(value, c.value) << c.text;
    }
    for (const char* text : {"00", "", "maybe", " 0"}) {
        int value = 0;
        EXPECT_EQ(FatalMessageOf([&] { flag.FromText(value, text); }),
                  std::string("[") + text + "]: is not a boolean constant\n");
    }
    EXPECT_EQ(flag.ToText(7), "TRUE");
    EXPECT_EQ(flag.ToText(0), "FALSE");
}

TEST(ValueWrappersTest, DecimalConversionTakesTheLeadingNumber) {
    struct CASE {
        const char* text;
        int value;
    };
    // Leading blanks and one sign are taken, and the conversion ends at the first other character;
    // no digits at all gives 0 and not an error. The smallest int is spelled as a subtraction
    // because 2147483648 does not fit an int literal.
    for (const CASE& c : {CASE{"12", 12}, CASE{"  -40 px", -40}, CASE{"+7", 7}, CASE{"abc", 0}, CASE{"", 0},
                          CASE{"2147483647", 2147483647}, CASE{"-2147483648", -2147483647 - 1}})
        EXPECT_EQ(OTI::DecimalValue(c.text), c.value) << c.text;
}

TEST(ValueWrappersTest, StringsPrintQuotedAndLoseOnlyFramingQuotes) {
    const OTI::STRING_TEXT_WRAPPER wrapper;
    EXPECT_EQ(wrapper.ToText(""), "\"\"");
    // Inner quotes are not escaped, so the text can be read back only because reading removes just
    // the outer pair.
    EXPECT_EQ(wrapper.ToText("a\"b"), "\"a\"b\"");
    struct CASE {
        const char* text;
        const char* value;
    };
    // Quotes are dropped only when the text both begins and ends with one and they are two
    // separate characters. A lone quote therefore stays, and so does "\"a\" ; note", which ends in
    // a letter.
    for (const CASE& c :
         {CASE{"\"Arial\"", "Arial"}, CASE{"\"", "\""}, CASE{"\"\"", ""}, CASE{"Arial", "Arial"},
          CASE{"\"open", "\"open"}, CASE{"\"a\" ; note", "\"a\" ; note"}}) {
        CORE::STRING value;
        wrapper.FromText(value, c.text);
        EXPECT_EQ(value, c.value) << c.text;
    }
}

enum class SHADE : std::int32_t { DARK = 1, LIGHT = 2 };
// The entry with a null name ends the table; its 0 is not a named value. Value 2 appears twice, so
// printing takes the earlier name, LIGHT, while reading accepts PALE as well.
const OTI::VALUE_NAME kShadeNames[] = {{1, "DARK"}, {2, "LIGHT"}, {2, "PALE"}, {0, nullptr}};

TEST(ValueWrappersTest, EnumerationsPrintTheirFirstNameAndReadNamesOrNumbers) {
    // The last argument decides how values print: 1 gives names and 0, used further down, gives
    // numbers. A value without a name, such as 9, prints as a number either way.
    const OTI::ENUM_TEXT_WRAPPER<SHADE> wrapper(kShadeNames,
                                                std::make_unique<OTI::TEXT_WRAPPER_BASE_INT<SHADE>>(), 1);
    EXPECT_EQ(wrapper.ToText(SHADE::LIGHT), "LIGHT");
    EXPECT_EQ(wrapper.ToText(static_cast<SHADE>(9)), "9");
    struct CASE {
        const char* text;
        int value;
    };
    // Text that matches no name goes through the number conversion: "12" is kept though no entry
    // has it, while "DARK " and "unknown" have no leading digits and end at 0.
    for (const CASE& c : {CASE{"pale", 2}, CASE{"Light", 2}, CASE{"dark", 1}, CASE{"12", 12},
                          CASE{"DARK ", 0}, CASE{"unknown", 0}}) {
        SHADE value = SHADE::DARK;
        wrapper.FromText(value, c.text);
        EXPECT_EQ(static_cast<int>(value), c.value) << c.text;
    }
    const OTI::ENUM_TEXT_WRAPPER<SHADE> numbers(kShadeNames,
                                                std::make_unique<OTI::TEXT_WRAPPER_BASE_INT<SHADE>>(), 0);
    EXPECT_EQ(numbers.ToText(SHADE::LIGHT), "2");
}

TEST(ValueWrappersTest, StringsStoreCountedOnPlainStreamsAndAsPoolWordsOnPooledOnes) {
    const OTI::STRING_BINARY_WRAPPER wrapper;
    GCPTR<TYPE_TEST::BYTE_OSTREAM> plain = new TYPE_TEST::BYTE_OSTREAM;
    wrapper.Write("", GCPTR<VFS::OSTREAM>(plain));
    wrapper.Write("abc", GCPTR<VFS::OSTREAM>(plain));
    // The count byte includes the closing zero: the empty string is 01 00 and "abc" is 04 'a' 'b'
    // 'c' 00, 2 + 5 = 7 bytes. The literal is split because a, b and c are hex digits and would
    // otherwise run into the \x04 escape.
    EXPECT_EQ(plain->bytes, std::string("\x01\x00\x04"
                                        "abc\x00",
                                        7));
    // 255 characters plus the closing zero make 256, one more than a count byte can hold. The
    // write is refused before any byte goes out, so the stream still holds 7 bytes.
    const std::string refused = VFS_TEST::MessageOf<CORE::IOException>(
        [&] { wrapper.Write(CORE::STRING('x', 255), GCPTR<VFS::OSTREAM>(plain)); });
    EXPECT_NE(refused.find("!MEM\\bytes: cant write a counted string of 255 characters"), std::string::npos)
        << refused;
    EXPECT_EQ(plain->bytes.size(), 7u);

    // The added tail claims 3 bytes but carries only one, so the third read has to fail.
    GCPTR<VFS::ISTREAM> in = new TYPE_TEST::BYTE_ISTREAM(plain->bytes + std::string("\x03z", 2));
    // Starts non-empty so that reading an empty string must really clear the target.
    CORE::STRING value("old");
    wrapper.Read(value, in);
    EXPECT_EQ(value, "");
    wrapper.Read(value, in);
    EXPECT_EQ(value, "abc");
    EXPECT_NE(VFS_TEST::MessageOf<CORE::IOException>([&] { wrapper.Read(value, in); }).find("cant read"),
              std::string::npos);

    GCPTR<TYPE_TEST::BYTE_OSTREAM> pooled = new TYPE_TEST::BYTE_OSTREAM(VFS::NATIVE_STRING_POOLS);
    wrapper.Write("Arial", GCPTR<VFS::OSTREAM>(pooled));
    wrapper.Write("", GCPTR<VFS::OSTREAM>(pooled));
    // Each string is one 32-bit pool index: "Arial" is the first entry, 0, and the empty string is
    // -1, which is four FF bytes.
    EXPECT_EQ(pooled->bytes, std::string("\x00\x00\x00\x00\xff\xff\xff\xff", 8));
    // The pool goes along with the bytes because the reader must resolve index 0 in the same pool
    // that issued it.
    GCPTR<VFS::ISTREAM> pooledIn =
        new TYPE_TEST::BYTE_ISTREAM(pooled->bytes, VFS::NATIVE_STRING_POOLS, pooled->pool);
    wrapper.Read(value, pooledIn);
    EXPECT_EQ(value, "Arial");
    wrapper.Read(value, pooledIn);
    EXPECT_EQ(value, "");

    value = "kept";
    wrapper.Reset(value);
    EXPECT_EQ(value, "");
}

}  // namespace
