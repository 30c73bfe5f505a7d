// The type registry and the structure descriptions: lookup by id, the
// member lists built once, the layout check, plain prefixes, zero filling
// and the binary form of plain values.

#include <gtest/gtest.h>

#include <cstring>

#include "base/types/logical_font.h"
#include "base/types/structure_types.h"
#include "base/types/type_info.h"
#include "core/runtime/events.h"
#include "type_test_support.h"
#include "vfs/tests/vfs_test_support.h"

namespace {

using OTI::STRUCTURE_TYPEINFO;

// A structure description of raw bytes, for layouts made up by a test.
class RAW_STRUCTURE : public STRUCTURE_TYPEINFO {
public:
    // The size is whatever the test passes and is not derived from the members added later, which
    // lets a test declare a size that its members do not fill. The id is 0, which FindType does
    // not resolve.
    explicit RAW_STRUCTURE(int size) : STRUCTURE_TYPEINFO(0, "RAW_STRUCTURE", "", size, "RAW", "TEST") {}
    // The trailing () zero-fills the block. It is allocated as a char array, so DeleteValue has to
    // cast back to char* and use delete[].
    void* New() const override { return new char[static_cast<std::size_t>(GetSize())](); }
    void DeleteValue(void* value) const override { delete[] static_cast<char*>(value); }
    void Construct(void*) const override {}
    void CopyConstruct(void*, const void*) const override {}
    // Copies raw bytes, which is right only while the members are plain. A string member would
    // need its own assignment, so the tests never assign a value of a structure that holds one.
    void Assign(void* address, const void* source) const override {
        std::memcpy(address, source, static_cast<std::size_t>(GetSize()));
    }
    void Destruct(void*) const override {}
};

// A member type of 4 plain bytes (as an int or a 32-bit build's pointer is).
class FOUR_BYTES : public OTI::STRUCTURE_MEMBERINFO_TYPEINFO_BASE<std::int32_t> {
public:
    // Both wrappers are handed over as unique_ptr, so the base owns them. No window element
    // prototype is given, and the type serves only the binary, text and layout side.
    FOUR_BYTES()
        : STRUCTURE_MEMBERINFO_TYPEINFO_BASE(std::make_unique<OTI::BINARY_WRAPPER_BASE<std::int32_t>>(),
                                             std::make_unique<OTI::INT_TEXT_WRAPPER>()) {}
};

// Both registered ids are looked up first and must be non-null before anything is read through
// them. The two misses cover id 0, which unregistered descriptions carry, and the number right
// after the last font id.
TEST(TypeRegistryTest, FindsTheTwoFontDescriptionsByIdAndNothingElse) {
    const OTI::TYPEINFO* logFont = OTI::FindType(0x9402266);
    const OTI::TYPEINFO* windowsFont = OTI::FindType(0x9402267);
    ASSERT_NE(logFont, nullptr);
    ASSERT_NE(windowsFont, nullptr);
    EXPECT_EQ(logFont->GetName(), "LOGFONT");
    EXPECT_EQ(logFont->GetGroup(), "WINDOWS_STRUCT");
    EXPECT_EQ(logFont->GetSize(), static_cast<int>(sizeof(OLOGFONT)));
    EXPECT_EQ(windowsFont->GetName(), "WINDOWS_FONT1");
    EXPECT_EQ(windowsFont->GetGroup(), "FONTXP");
    EXPECT_EQ(OTI::FindType(0), nullptr);
    EXPECT_EQ(OTI::FindType(0x9402268), nullptr);
}

// The event that builds the member lists is sent a second time on purpose. If its handlers added
// members again, the counts would read 30 and 2 instead of 15 and 1.
TEST(TypeRegistryTest, MemberListsAreBuiltOnceAndCheckedAtStartUp) {
    auto& logFont = dynamic_cast<STRUCTURE_TYPEINFO&>(*OTI::FindType(0x9402266));
    auto& windowsFont = dynamic_cast<STRUCTURE_TYPEINFO&>(*OTI::FindType(0x9402267));
    OTI::CONSTRUCT_TYPES again;
    subscriber2<OTI::CONSTRUCT_TYPES>::Send(again);
    EXPECT_EQ(logFont.GetMemberCount(), 15);
    EXPECT_EQ(windowsFont.GetMemberCount(), 1);
    // The test never calls CheckLayout itself, so a true result means the check already ran while
    // the types were being constructed.
    EXPECT_TRUE(logFont.IsChecked());
    // The face name leads: nothing is plain before it.
    EXPECT_FALSE(logFont.IsPlain());
    EXPECT_EQ(logFont.GetPlainPrefixSize(), 0);
    EXPECT_EQ(logFont.GetFirstNonPlainIndex(), 0);
    EXPECT_EQ(windowsFont.GetMember(0).GetIdentifier(), "OLogFont");
    EXPECT_EQ(windowsFont.GetMember(0).GetCaption(), "LogFont");
    const OTI::TYPEINFO& memberType = logFont.GetMember(1).GetType();
    // A member type has id 0, so it can be reached only through the structure that uses it and not
    // through FindType.
    EXPECT_EQ(memberType.GetId(), 0u);
    EXPECT_EQ(memberType.GetGroup(), "CONTROLLER");
    EXPECT_EQ(memberType.GetSize(), 4);
}

// The check adds up member sizes in order and compares each running sum with the declared offset,
// then compares the final sum with the structure's size. The two halves of the test each break
// just one of these rules.
TEST(TypeRegistryTest, LayoutCheckStopsAtAGapAndAtAShortFill) {
    // 12 equals the sum of three 4-byte members, so the size comparison alone would pass. Only the
    // offsets reveal the gap: A ends at 4, B ends at 8, but C is declared at 12.
    RAW_STRUCTURE gap(12);
    gap.AddMember("A", "", 0, new FOUR_BYTES);
    gap.AddMember("B", "", 4, new FOUR_BYTES);
    gap.AddMember("C", "", 12, new FOUR_BYTES);
    EXPECT_EQ(TYPE_TEST::FatalMessageOf([&] { gap.CheckLayout(); }),
              "RAW_STRUCTURE: invalid pack at member [C]: expected offset 8, real 12\n");

    // The fourteen members sit at offsets 0 to 52 without a gap, so every offset passes. Their sum
    // is 14 * 4 = 56, and only the final comparison with 60 can stop.
    RAW_STRUCTURE shortFill(60);
    for (int i = 0; i < 14; ++i)
        shortFill.AddMember(CORE::STRING().Format("M%d", i), "", i * 4, new FOUR_BYTES);
    EXPECT_EQ(TYPE_TEST::FatalMessageOf([&] { shortFill.CheckLayout(); }),
              "RAW_STRUCTURE: component-wise sizeof (56) and bitwise sizeof (60) differ: probably unpacked "
              "structure\n");
}

TEST(TypeRegistryTest, PlainPrefixEndsAtTheFirstStringMember) {
    RAW_STRUCTURE ints(8);
    ints.AddMember("A", "", 0, new FOUR_BYTES);
    ints.AddMember("B", "", 4, new FOUR_BYTES);
    ints.CheckLayout();
    EXPECT_TRUE(ints.IsPlain());
    EXPECT_EQ(ints.GetPlainPrefixSize(), 8);
    // With no non-plain member the index equals the member count, one past the last member.
    EXPECT_EQ(ints.GetFirstNonPlainIndex(), 2);

    // The string's size is taken from the build instead of being written as a number, so the
    // offsets below stay gapless whatever the string class occupies.
    const int stringSize = static_cast<int>(sizeof(CORE::STRING));
    RAW_STRUCTURE mixed(4 + stringSize + 4);
    mixed.AddMember("A", "", 0, new FOUR_BYTES);
    mixed.AddMember("S", "", 4, OTI::NewStringMemberType());
    mixed.AddMember("B", "", 4 + stringSize, new FOUR_BYTES);
    mixed.CheckLayout();
    EXPECT_FALSE(mixed.IsPlain());
    // The prefix stops at the string and does not resume: B is plain too, but it lies after S, so
    // only A's 4 bytes count.
    EXPECT_EQ(mixed.GetPlainPrefixSize(), 4);
    EXPECT_EQ(mixed.GetFirstNonPlainIndex(), 1);
}

// Calling Zero on a font must not clear it. Height, Weight and FaceName are given values first so
// that a clearing Zero would show up in the comparison.
TEST(TypeRegistryTest, ZeroLeavesEveryByteAlone) {
    const OTI::TYPEINFO& type = *OTI::FindType(0x9402266);
    OLOGFONT font;
    font.FaceName = "Arial";
    font.Height = -12;
    font.Weight = OLOGFONT::WEIGHT::BOLD;
    unsigned char before[sizeof font];
    // The snapshot is plain bytes and is never treated as a font, so the string inside it is not
    // destroyed a second time. Comparing bytes also covers any padding, which a member-by-member
    // comparison would miss.
    std::memcpy(before, static_cast<const void*>(&font), sizeof font);
    type.Zero(&font);
    EXPECT_EQ(std::memcmp(before, static_cast<const void*>(&font), sizeof font), 0);
}

TEST(TypeRegistryTest, PlainValueGoesToAStreamInExactlyItsSize) {
    RAW_STRUCTURE ints(8);
    ints.AddMember("A", "", 0, new FOUR_BYTES);
    ints.AddMember("B", "", 4, new FOUR_BYTES);
    ints.CheckLayout();
    const std::int32_t value[2] = {0x01020304, -2};
    // The pointer keeps its concrete type so that the test can read bytes afterwards; Write gets
    // it converted to the stream interface.
    GCPTR<TYPE_TEST::BYTE_OSTREAM> out = new TYPE_TEST::BYTE_OSTREAM;
    ints.Write(value, GCPTR<VFS::OSTREAM>(out));
    // Each number is stored lowest byte first: 0x01020304 becomes 04 03 02 01, and -2, which is
    // 0xFFFFFFFE, becomes FE FF FF FF. Nothing is written before or between them.
    ASSERT_EQ(out->bytes, std::string("\x04\x03\x02\x01\xfe\xff\xff\xff", 8));

    std::int32_t back[2] = {};
    ints.Read(back, new TYPE_TEST::BYTE_ISTREAM(out->bytes));
    EXPECT_EQ(back[0], value[0]);
    EXPECT_EQ(back[1], value[1]);
    // The stream itself just returns a short count of 7; turning that into an exception is the job
    // of Read. The message names 8 bytes, the size of the whole structure and not of one member.
    EXPECT_NE(VFS_TEST::MessageOf<CORE::IOException>([&] {
                  ints.Read(back, new TYPE_TEST::BYTE_ISTREAM(out->bytes.substr(0, 7)));
              }).find("cant read 8 bytes"),
              std::string::npos);
}

TEST(TypeRegistryTest, ConstructionAtANullAddressDoesNothingAndValuesCopy) {
    const OTI::TYPEINFO& type = *OTI::FindType(0x9402266);
    type.Construct(nullptr);
    type.CopyConstruct(nullptr, nullptr);
    auto* made = static_cast<OLOGFONT*>(type.New());
    // New runs the default constructor, as the default character set shows, so the value does not
    // start as bare zeros.
    EXPECT_EQ(made->Charset, OLOGFONT::CHARSET::DEFAULT);
    made->FaceName = "Tahoma";
    made->Height = 14;
    // Raw stack storage for the copy, aligned because a font is constructed in place inside it.
    alignas(OLOGFONT) unsigned char room[sizeof(OLOGFONT)];
    type.CopyConstruct(room, made);
    auto* copy = reinterpret_cast<OLOGFONT*>(room);
    EXPECT_EQ(copy->FaceName, "Tahoma");
    EXPECT_EQ(copy->Height, 14);
    // The copy lives in the stack buffer, so it is only destroyed. The value from New is both
    // destroyed and freed by DeleteValue; swapping the two calls would leak one and free stack
    // memory for the other.
    type.Destruct(copy);
    type.DeleteValue(made);
}

}  // namespace
