// The no-free-place notice: opening it clears the mission's flag, its text
// follows the player plane's airfield-spot class, and CANCEL or a plain
// Escape lead back to the arming page (Escape with shift does not).

#include <gtest/gtest.h>

#include "base/testing/scoped_interface.h"
#include "hq/arming/plane_hq_dialog.h"
#include "hq/hq_screens.h"
#include "hq/notices/noplace_af_dialog.h"
#include "hq/tests/hq_fixture.h"
#include "mission/testing/fake_mission_runtime.h"
#include "planes/core/plane_type_list.h"

namespace {

// Opens the no-free-place notice through the same screens object the program uses, then checks its
// text, the clearing of the mission's flag and the ways out of it. Open hands back the top of the
// dialog stack, and the later steps judge the result by the name and number of the dialogs on that
// stack.
class NoPlaceNotice : public HQ_TESTING::HQ_FIXTURE {
protected:
    UI::NOPLACE_AF_DIALOG& Open() {
        HQ::PROGRAM_HQ_SCREENS screens;
        screens.OpenNoPlace();
        // The cast is unchecked, so it relies on OpenNoPlace having left the notice on top.
        return *static_cast<UI::NOPLACE_AF_DIALOG*>(UI::TopDialog());
    }
    std::string TopName() const { return UI::TopDialog() != nullptr ? UI::TopDialog()->name.c_str() : ""; }

    int cleared = 0;
    GAME_TESTING::FAKE_MISSION_RUNTIME mission;
    GAME_TESTING::SCOPED_INTERFACE<MISSION_RUNTIME> missionScope{mission};
};

TEST_F(NoPlaceNotice, TheTextFollowsThePlayerPlanesSpotClass) {
    PLANES::PLANE_TYPE_TABLE table;
    PLANES::PLN_INFO type(table);
    EXPECT_EQ(UI::NoPlaceTextId(nullptr), 1700) << "no mission or no player plane";
    const struct {
        std::size_t size;
        unsigned char spotClass;
        int text;
    } cases[] = {{32, 1, 1700}, {32, 0, 1701}, {32, 2, 1701}, {20, 2, 1700}};
    for (const auto& c : cases) {
        type.bytes.assign(c.size, 0);
        // The class is the byte at index 20, so a block of 20 bytes ends just before it. That row
        // expects 1700 although its class is 2, which in a 32-byte block gives 1701.
        if (c.size > 20)
            type.bytes[20] = c.spotClass;
        EXPECT_EQ(UI::NoPlaceTextId(&type), c.text) << c.size << " " << int(c.spotClass);
    }
}

TEST_F(NoPlaceNotice, OpeningClearsTheFlagAndWithoutAMissionShowsT1700) {
    // Set before Open, because the flag is cleared while the notice opens.
    mission.clearNoFreePlace = [this] { ++cleared; };
    UI::NOPLACE_AF_DIALOG& notice = Open();
    EXPECT_EQ(TopName(), "NOPLACE_AF_DIALOG");
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(notice.text.text, "T1700");
}

TEST_F(NoPlaceNotice, CancelAndAPlainEscapeOpenTheArmingPage) {
    pilot.side = 0;
    Click(Open().cancelButton);
    EXPECT_EQ(TopName(), "PLANE_HQ_DIALOG");
    EXPECT_EQ(UI::DialogStack().Count(), 1) << "the notice closed";
    UI::CloseAllDialogs();

    Open();
    host.Char(27);
    UI::ProcessDialogs();
    EXPECT_EQ(TopName(), "PLANE_HQ_DIALOG");
    // One dialog means that the arming page took the notice's place instead of lying on top of it.
    EXPECT_EQ(UI::DialogStack().Count(), 1);
    UI::CloseAllDialogs();

    Open();
    // Shift gets a pass of its own, so it is already held when the Escape character arrives.
    host.Key(42, 1);
    UI::ProcessDialogs();
    host.Char(27);
    UI::ProcessDialogs();
    // Let go of the key again, so that it does not stay held after the check.
    host.Key(42, 0);
    UI::ProcessDialogs();
    EXPECT_EQ(TopName(), "NOPLACE_AF_DIALOG") << "Escape with shift leaves the notice";
}

}  // namespace
