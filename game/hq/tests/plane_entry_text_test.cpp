// The plane box's entries: the limit and the waiting time grey a type with
// their reason, and a type the camp may not fly is not listed; description
// lines with grave accents fall into columns 4 "M" widths apart.

#include <gtest/gtest.h>

#include <string>

#include "hq/arming/plane_entry_text.h"
#include "hq/frames/hq_globals.h"
#include "hq/tests/hq_fixture.h"

namespace {

using HQ_TESTING::HeldCalendar;

class PlaneEntryText : public HQ_TESTING::HQ_FIXTURE {};

TEST_F(PlaneEntryText, AReachedLimitGreysTheTypeAndLimitsOutsideOneToFiveThousandAreNotShown) {
    const struct {
        const char* limit;
        int inUse;
        const char* text;
        bool selectable;
    } cases[] = {
        {"2, 0, 0", 2, "P-51DT1507 2 2", false},
        {"2, 0, 0", 1, "P-51DT1507 2 1", true},
        {"0, 0, 0", 40, "P-51D", true},
        {"5001, 0, 0", 6000, "P-51D", true},
        {"5000, 0, 0", 5000, "P-51DT1507 5000 5000", false},
    };
    for (const auto& c : cases) {
        Define({"[PlanesLimits]", std::string("P-51D = ") + c.limit});
        UI::AvailablePlanes().Clear();
        UI::AvailablePlanes().Add(UI::PLANE_ID_LIMIT{0, c.inUse});
        const HQ::PLANE_ENTRY_TEXT entry = HQ::MakePlaneEntryText(0, c.inUse);
        EXPECT_TRUE(entry.shown) << c.limit;
        EXPECT_EQ(entry.text, c.text) << c.limit << " with " << c.inUse;
        EXPECT_EQ(entry.selectable, c.selectable) << c.limit << " with " << c.inUse;
    }
}

TEST_F(PlaneEntryText, ATypeThatComesLaterShowsItsWaitAndOneNeverFlownIsNotListed) {
    // The type may be flown two hours after the arena was made.
    const struct {
        std::uint32_t after;
        const char* text;
        bool selectable;
    } cases[] = {
        {1800, "P-51DT1508 T1510 1 30", false},
        {5400, "P-51DT1508 T1509 30", false},
        {3600, "P-51DT1508 T1510 1 0", false},
        {7200, "P-51D", true},
    };
    for (const auto& c : cases) {
        Define({"[RollingPlaneSet]", "Active = Y", "P-51D = 2"});
        HeldCalendar() = created + c.after;
        const HQ::PLANE_ENTRY_TEXT entry = HQ::MakePlaneEntryText(0, 0);
        EXPECT_TRUE(entry.shown) << c.after;
        EXPECT_EQ(entry.text, c.text) << c.after;
        EXPECT_EQ(entry.selectable, c.selectable) << c.after;
    }
    // Camp 0 may not fly the Bf 109G, and type 7 is not loaded.
    EXPECT_FALSE(HQ::MakePlaneEntryText(3, 0).shown);
    EXPECT_FALSE(HQ::MakePlaneEntryText(7, 0).shown);
}

TEST(DescriptionColumns, AGraveAccentLineFallsIntoColumnsFourMWidthsApart) {
    EXPECT_TRUE(HQ::IsColumnLine("Wings`250 kg"));
    EXPECT_FALSE(HQ::IsColumnLine("A plain line, wrapped"));
    const std::vector<HQ::DESCRIPTION_COLUMN> columns = HQ::DescriptionColumns("Wings``250 kg`x", 10, 100);
    ASSERT_EQ(columns.size(), 3u) << "the column at 120 is past the width";
    EXPECT_EQ(columns[0].text, "Wings");
    EXPECT_EQ(columns[0].left, 0);
    EXPECT_EQ(columns[1].text, "");
    EXPECT_EQ(columns[1].left, 40);
    EXPECT_EQ(columns[2].text, "250 kg");
    EXPECT_EQ(columns[2].left, 80);
}

}  // namespace
