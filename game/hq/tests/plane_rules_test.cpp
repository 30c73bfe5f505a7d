/*
 * Checks which plane types the headquarters offers a pilot, which airfield it preselects and when
 * flying is enabled. The tests write mission settings with Define, adjust the fixture's pilot,
 * world and clock, then call the UI functions. Results meet in shared state: the available-plane
 * list, the selected airfield and the pilot's chosen type for each side. Offline the list is built
 * on the spot; after Connect it stays empty until the server's limits are taken.
 */
#include <gtest/gtest.h>

#include <string>

#include "hq/frames/hq_globals.h"
#include "hq/frames/plane_rules.h"
#include "hq/tests/hq_fixture.h"

namespace {

using HQ_TESTING::HeldCalendar;

class PlaneRules : public HQ_TESTING::HQ_FIXTURE {};

// With the scale at 25, "2, 10, 0" still admits a plane with three in use but not with four. A
// third number of 3 lowers that bound to three, and all zeros set no bound.
TEST_F(PlaneRules, LimitsGrowWithTheCampAndAboveFiveThousandNeverBlock) {
    const struct {
        const char* limit;
        int inUse;
        int available;
    } cases[] = {
        {"2, 10, 0", 3, 1}, {"2, 10, 0", 4, 0},      {"2, 10, 3", 2, 1},
        {"2, 10, 3", 3, 0}, {"6000, 0, 0", 9000, 1}, {"0, 0, 0", 50, 1},
    };
    for (const auto& c : cases) {
        Define({"[PlanesLimits]", std::string("P-51D = ") + c.limit});
        UI::PlaneLimitScale() = 25;
        UI::AvailablePlanes().Clear();
        UI::AvailablePlanes().Add(UI::PLANE_ID_LIMIT{0, c.inUse});
        // Starts at -1 so that the zero expected below must have been written by the call.
        int seconds = -1;
        EXPECT_EQ(UI::IsPlaneAvailable(0, &seconds), c.available) << c.limit << " with " << c.inUse;
        EXPECT_EQ(seconds, 0);
    }
    int seconds = 0;
    EXPECT_EQ(UI::IsPlaneAvailable(3, &seconds), 0) << "not in the list";
}

TEST_F(PlaneRules, TheRollingSetListsATypeBeforeItMayBeFlownAcrossTheClocksWrap) {
    // Made just before the 32-bit calendar clock wraps (in 2036).
    for (const std::uint32_t made : {500000u, 0xFFFFF000u}) {
        created = made;
        Define({"[RollingPlaneSet]", "Active = Y", "P-51D = 2"});
        // The second round needs this reset: the first one ends with type 0 chosen, which would
        // hide a list that chooses too early.
        pilot.planes[0] = -1;
        // The set opens the type two hours, 7200 seconds, after the creation, so one hour in 3600
        // are left.
        HeldCalendar() = made + 3600;
        int seconds = 0;
        EXPECT_EQ(UI::CheckPlaneSchedule(0, &seconds, 1), 0);
        EXPECT_EQ(seconds, 3600);
        UI::BuildAvailablePlaneList();
        ASSERT_EQ(UI::AvailablePlanes().Count(), 1) << made;
        EXPECT_EQ(UI::AvailablePlanes()[0].planeType, 0);
        EXPECT_EQ(pilot.planes[0], -1) << "listed, not flyable yet";

        // For the second creation time this sum passes 32 bits and comes out as 3104, yet the
        // elapsed time must still be 7200.
        HeldCalendar() = made + 7200;
        EXPECT_EQ(UI::CheckPlaneSchedule(0, &seconds, 1), 1);
        EXPECT_EQ(seconds, 0);
        EXPECT_EQ(UI::ChooseCurrentPlane(-1), 0);
        EXPECT_EQ(pilot.planes[0], 0);
    }
    // A clock behind the creation counts as no time passed.
    HeldCalendar() = created - 100;
    int seconds = 0;
    // The plain unsigned difference would be almost 2^32 seconds and would open the type at once;
    // the full two hours are expected instead.
    EXPECT_EQ(UI::CheckPlaneSchedule(0, &seconds, 1), 0);
    EXPECT_EQ(seconds, 7200);
}

TEST_F(PlaneRules, TheServiceDateDecidesForATypeWithoutHours) {
    pilot.side = 3;
    // The dates carry the month in hundredths: June 1941 compares as 1941.06, so 1941.05 is in
    // service and 1941.07 is not. The second round also shows that an empty list takes the earlier
    // choice, 3, back to -1.
    for (const auto& [date, offered] : {std::pair{1941.05f, 1}, std::pair{1941.07f, 0}}) {
        world.types[2].serviceDate = date;
        Define({"[RollingPlaneSet]", "Active = Y", "Year = 1941", "Month = 6"});
        UI::BuildAvailablePlaneList();
        EXPECT_EQ(UI::AvailablePlanes().Count(), offered) << date;
        EXPECT_EQ(pilot.planes[3], offered != 0 ? 3 : -1);
    }
}

TEST_F(PlaneRules, OfflineTheListKeepsThePilotsTypeOrTakesTheFirstAvailable) {
    // A second type for side 3, so that keeping the pilot's type and taking the first one give
    // different answers.
    world.types.push_back({4, 14, "Fw 190A", 0x100, 1, 1, 0.0f});
    pilot.side = 3;
    UI::BuildAvailablePlaneList();
    ASSERT_EQ(UI::AvailablePlanes().Count(), 2);
    EXPECT_EQ(pilot.planes[3], 3);
    pilot.planes[3] = 4;
    UI::BuildAvailablePlaneList();
    EXPECT_EQ(pilot.planes[3], 4);
    EXPECT_EQ(UI::ChooseCurrentPlane(4), 4);
    EXPECT_EQ(UI::ChooseCurrentPlane(1), 3) << "a type not listed";
    pilot.side = 0;
    world.types[0].flags = 0;
    UI::BuildAvailablePlaneList();
    EXPECT_EQ(UI::AvailablePlanes().Count(), 0) << "not offered in the headquarters";
    EXPECT_EQ(pilot.planes[0], -1);
}

TEST_F(PlaneRules, OnlineTheListGoesToTheServerAndItsCountsComeBack) {
    Connect();
    pilot.side = 0;
    pilot.planes[0] = 0;
    UI::BuildAvailablePlaneList();
    // The request names the type by its id on the wire, 10, which is not its local number 0; the
    // answer below is mapped back the same way.
    EXPECT_EQ(SentWith(58), (std::vector<std::uint8_t>{58, 10}));
    EXPECT_EQ(UI::AvailablePlanes().Count(), 0);
    // The choice is emptied while the answer is outstanding, but the preferred type still
    // remembers it.
    EXPECT_EQ(pilot.planes[0], -1);
    EXPECT_EQ(UI::PreferredPlaneType(), 0);
    NET::EVENT_PLANE_ID_LIMIT limits;
    limits.limits = {{10, 3}, {99, 1}};
    UI::TakePlaneLimits(limits);
    ASSERT_EQ(UI::AvailablePlanes().Count(), 1) << "an unknown id left out";
    EXPECT_EQ(UI::AvailablePlanes()[0].planeType, 0);
    EXPECT_EQ(UI::AvailablePlanes()[0].limit, 3);
}

TEST_F(PlaneRules, TheDefaultAirfieldFollowsTheStartAirfieldKeyThenParkingThenTheLowestId) {
    const struct {
        const char* startAirfield;
        int expected;
    } cases[] = {
        {"-1", 7},   // the camp's first with parking
        {"0-1", 5},  // the camp's second by initial camp
        {"0-5", 7},  // no sixth: on to the rest
        {"9", 9},    // an airfield id of the camp
        {"8", 7},    // another camp's id is refused
    };
    for (const auto& c : cases) {
        Define({}, {std::string("StartAirfield = ") + c.startAirfield});
        // Each case starts without a selection, since a search that finds nothing keeps the former
        // one.
        UI::SetSelectedAirfield(-1);
        UI::ChooseDefaultAirfield();
        EXPECT_EQ(UI::SelectedAirfieldId(), c.expected) << c.startAirfield;
    }
    // The key of the last case, "8", is still in force and refused, so the search goes on to
    // parking and from there to the lowest id.
    world.airfields[0].spots = 0;
    world.airfields[1].spots = 0;
    world.airfields[2].spots = 0;
    UI::ChooseDefaultAirfield();
    EXPECT_EQ(UI::SelectedAirfieldId(), 5) << "no parking anywhere: the lowest id";
    world.airfields.clear();
    UI::ChooseDefaultAirfield();
    EXPECT_EQ(UI::SelectedAirfieldId(), 5) << "none: left as it was";
}

TEST_F(PlaneRules, OfflineStartAWithNoAirfieldSelectionLeavesNoChoice) {
    const struct {
        std::vector<std::string> lines;
        int allowed;
        const char* start;
    } cases[] = {
        {{}, 1, "a"},
        {{"[ExtraParams]", "NoAirfieldSelection = 1"}, 0, "a"},
        {{"[ExtraParams]", "NoAirfieldSelection = 0"}, 1, "a"},
        {{"[ExtraParams]", "NoAirfieldSelection = 1"}, 1, "g"},
    };
    for (const auto& c : cases) {
        Define(c.lines, {std::string("Start = ") + c.start});
        EXPECT_EQ(UI::IsAirfieldSelectionAllowed(), c.allowed);
    }
    Define({"[ExtraParams]", "NoAirfieldSelection = 1"});
    // Where no choice is allowed no default is taken either, although the camp has airfields.
    UI::ChooseDefaultAirfield();
    EXPECT_EQ(UI::SelectedAirfieldId(), -1);
    Connect();
    EXPECT_EQ(UI::IsAirfieldSelectionAllowed(), 1) << "online the player always chooses";
}

TEST_F(PlaneRules, FlyNeedsACampAnAirfieldAnEnabledArenaAndAFlyableType) {
    UI::SetSelectedAirfield(7);
    pilot.planes[0] = 0;
    UI::FLY_STATE state = UI::ComputeFlyState();
    EXPECT_EQ(state.enabled, 1);
    EXPECT_EQ(state.caption, "T1569 P-51D");

    // From a state that may fly, one condition at a time is broken and then restored, so each
    // refusal has a single cause.
    pilot.side = -1;
    EXPECT_EQ(UI::ComputeFlyState().enabled, 0);
    EXPECT_EQ(UI::ComputeFlyState().caption, "T1569");
    pilot.side = 0;
    pilot.planes[0] = 3;
    EXPECT_EQ(UI::ComputeFlyState().enabled, 0) << "a type the camp may not fly";
    pilot.planes[0] = 0;
    UI::SetSelectedAirfield(-1);
    EXPECT_EQ(UI::ComputeFlyState().enabled, 0);
    Define({"[ExtraParams]", "NoAirfieldSelection = 1"});
    EXPECT_EQ(UI::ComputeFlyState().enabled, 1) << "no choice: none needed";
    // Drops the parameter again; otherwise the airfield would not be needed in the checks that
    // follow.
    Define({});

    NET::VNET& client = Connect();
    UI::SetSelectedAirfield(7);
    EXPECT_EQ(UI::ComputeFlyState().enabled, 1);
    client.Arena().arenaUsable = 0;
    EXPECT_EQ(UI::ComputeFlyState().enabled, 0);
    EXPECT_EQ(UI::ComputeFlyState().caption, "T1569");
    client.Arena().arenaUsable = 1;

    UI::SetSelectedAirfield(8);
    EXPECT_EQ(UI::ComputeFlyState().enabled, 0) << "another camp's airfield";
    EXPECT_EQ(UI::SelectedAirfieldId(), -1);
}

TEST_F(PlaneRules, ACarrierStartObeysTheTypesByteForTheLandingRule) {
    pilot.side = 3;
    pilot.planes[3] = 3;
    // Gives airfield 9 to the pilot's side, so that a refusal can't come from the camp.
    world.airfields[2].camp = 3;
    UI::SetSelectedAirfield(9);
    const struct {
        const char* real;
        int enabled;
    } cases[] = {{"Y", 0}, {"N", 1}};
    for (const auto& c : cases) {
        Define({"[PlaneSettings]", std::string("CarrierLandingReal = ") + c.real});
        // The refusal by the landing rule keeps the type's name in the caption, unlike the one for
        // a missing camp.
        const UI::FLY_STATE state = UI::ComputeFlyState();
        EXPECT_EQ(state.enabled, c.enabled) << c.real;
        EXPECT_EQ(state.caption, "T1569 Bf 109G");
    }
}

}  // namespace
