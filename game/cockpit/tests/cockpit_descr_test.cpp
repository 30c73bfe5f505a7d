/*
 * Writes a cockpit description to bytes, reads it back and checks that the fields survive, that
 * damaged or unsafe input is refused with a message, and that the second model name may be
 * missing. The tests start from Fighter() and change one thing, so a refusal can be traced to that
 * change.
 */
#include <gtest/gtest.h>

#include <string>

#include "cockpit/cockpit_descr.h"

namespace {

using COCKPIT::COCKPIT_DESCR;

COCKPIT_DESCR Fighter() {
    COCKPIT_DESCR d;
    d.eye[0] = 0.1f, d.eye[1] = 0.5f, d.eye[2] = 0.9f;
    d.lookBackEye[2] = 1.1f;
    d.lookBackAllowed = 1.0f;
    d.ambient = 0xFF404040u;
    d.gauges[0].present = 1;
    d.gauges[0].direction = -1;
    d.detailedModel = "PLANES\\CBN\\Fighter.o6";
    d.simpleModel = "PLANES\\CBN\\FighterS.o6";
    return d;
}

bool Read(const std::string& bytes, COCKPIT_DESCR& out, std::string& error) {
    return COCKPIT::ReadCockpitDescr(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), out,
                                     error);
}

TEST(CockpitDescr, WrittenFieldsReadBackAtTheirOffsets) {
    const std::string bytes = COCKPIT::WriteCockpitDescr(Fighter());
    ASSERT_GE(bytes.size(), COCKPIT_DESCR::kHeaderSize);
    COCKPIT_DESCR d;
    std::string error;
    ASSERT_TRUE(Read(bytes, d, error)) << error;
    EXPECT_FLOAT_EQ(d.eye[1], 0.5f);
    EXPECT_FLOAT_EQ(d.lookBackEye[2], 1.1f);
    EXPECT_FLOAT_EQ(d.lookBackAllowed, 1.0f);
    EXPECT_EQ(d.ambient, 0xFF404040u);
    EXPECT_EQ(d.gauges[0].present, 1);
    EXPECT_EQ(d.gauges[0].direction, -1);
    EXPECT_EQ(d.detailedModel, "PLANES\\CBN\\Fighter.o6");
    EXPECT_EQ(d.simpleModel, "PLANES\\CBN\\FighterS.o6");
    // 1.0f is 0x3F800000, so its top byte comes last. The fixed offset catches a writer and reader
    // that agree with each other but have both moved the field.
    EXPECT_EQ(static_cast<unsigned char>(bytes[568 + 3]), 0x3F) << "1.0f little-endian at 568";
}

TEST(CockpitDescr, ShortLyingOrUnsafeDescriptionsAreRefused) {
    const std::string good = COCKPIT::WriteCockpitDescr(Fighter());
    std::string lying = good;
    // The length stays right, so the altered leading bytes alone must cause the refusal.
    lying[0] = '\x7F', lying[1] = '\x7F';
    COCKPIT_DESCR unsafe = Fighter();
    unsafe.simpleModel = "..\\..\\etc\\passwd";
    COCKPIT_DESCR absolute = Fighter();
    absolute.detailedModel = "C:\\Fighter.o6";
    // The cuts fall inside the fields, right after the header where the names are gone, and one
    // byte before the end.
    const std::string cases[] = {good.substr(0, 300),
                                 good.substr(0, COCKPIT_DESCR::kHeaderSize),
                                 lying,
                                 COCKPIT::WriteCockpitDescr(unsafe),
                                 COCKPIT::WriteCockpitDescr(absolute),
                                 good.substr(0, good.size() - 1)};
    for (const std::string& bytes : cases) {
        COCKPIT_DESCR d;
        std::string error;
        EXPECT_FALSE(Read(bytes, d, error)) << bytes.size();
        EXPECT_FALSE(error.empty());
    }
}

// A missing second name is valid input, not an error. A network path is refused, while two dots
// inside a longer name part are allowed; it is a part made of ".." alone that leads out of the
// folder.
TEST(CockpitDescr, OneModelNameLeavesTheSimpleOneEmpty) {
    COCKPIT_DESCR one = Fighter();
    one.simpleModel.clear();
    COCKPIT_DESCR d;
    std::string error;
    ASSERT_TRUE(Read(COCKPIT::WriteCockpitDescr(one), d, error)) << error;
    EXPECT_TRUE(d.simpleModel.empty());
    EXPECT_FALSE(COCKPIT::IsSafeModelName("\\\\host\\share\\x.o6"));
    EXPECT_TRUE(COCKPIT::IsSafeModelName("PLANES\\CBN\\a..b.o6"));
}

}  // namespace
