// The plane-arming page over the data's types: the chosen type's plane is
// shown with its loadout boxes, fuel and convergences; the entry is stored
// when the page closes (and only while a plane is shown) and read again by
// the next page; the units change only the numbers shown.

#include <gtest/gtest.h>

#include "defs/mission_extra_params.h"
#include "hq/arming/loadout_list.h"
#include "hq/tests/arming_fixture.h"
#include "planes/core/plane.h"

namespace {

using BOX = HQ::LOADOUT_BOX;

// Follows one pilot entry through the arming page. Opening the page builds the chosen type's plane
// and a working entry from the stored one, or from the mission's loadout word; the boxes and
// sliders change the working entry and the plane; closing stores the entry under its type. A test
// must therefore set up the definition, the stored entries and the loadout word before OpenPage,
// and must copy what it wants to compare before the page is closed.
class PlaneHqDialog : public HQ_TESTING::ARMING_FIXTURE {
protected:
    void TearDown() override {
        // A loadout word left in the global record would arm the planes of later tests too, so it
        // goes first.
        UI::MissionExtraParams().Reset();
        ARMING_FIXTURE::TearDown();
    }
    // The first element of the box that can be chosen and is not "none" (-1: none).
    static int FirstStore(const UI::PLANE_HQ_DIALOG::PLANE_STATE_COMBO_BOX& box) {
        // A box without a list ends the loop at once and gives -1. Entries that cannot be chosen
        // are passed over, and so is "none", whose user value is 0.
        for (int i = 0; box.list != nullptr && i < box.list->Count(); ++i)
            if (box.list->elements[i].selectable != 0 && box.list->elements[i].userValue != 0)
                return i;
        return -1;
    }
    // An entry the pilot kept for the type: 77 kg and a rack word.
    PILOT_FILE_ENTRY Kept(int type) {
        PILOT_FILE_ENTRY kept;
        kept.key = type;
        // The odd amount works as a mark: an entry that later holds other fuel has been replaced.
        kept.fuel = 77.0f;
        kept.loadout[0] = 0x80001000u;
        pilot.StoreEntry(kept);
        return kept;
    }
};

TEST_F(PlaneHqDialog, TheChosenTypesPlaneIsShownWithItsBoxesFuelAndConvergences) {
    UI::PLANE_HQ_DIALOG& page = OpenPage(kFighter);
    ASSERT_NE(page.ShownPlane(), nullptr);
    EXPECT_EQ(page.ShownType(), kFighter);
    EXPECT_EQ(UI::PlaneArmingScreenOpen(), 1);
    ASSERT_NE(page.planeCombo.list, nullptr);
    EXPECT_EQ(page.planeCombo.list->Count(), 4) << "every data type is offered";
    EXPECT_EQ(page.planeCombo.list->selected, 0);
    // The fighter carries wing rockets and tanks: both boxes offer them.
    EXPECT_GT(page.rocketsCombo.list->Count(), 1);
    EXPECT_EQ(page.rocketsCombo.enabled, 1);
    EXPECT_GT(page.tanksCombo.list->Count(), 1);
    // Fuel between a tenth of the most and the most, the default taken.
    EXPECT_EQ(page.fuelSlider.minimum, 30);
    EXPECT_EQ(page.fuelSlider.maximum, 300);
    EXPECT_EQ(page.fuelSlider.enabled, 1);
    EXPECT_GT(page.Working().fuel, 0.0f);
    // Primary guns at the type's 250 m; no secondary group: its texts grey.
    EXPECT_EQ(page.Working().convergence[0], 250);
    EXPECT_EQ(page.primFocus.position, 250);
    EXPECT_EQ(page.primFocusText.textColour, 0);
    // A convergence of 0 means that the type has no such gun group. Its slider is then off and its
    // texts use colour 20, where live ones use 0.
    EXPECT_EQ(page.Working().convergence[1], 0);
    EXPECT_EQ(page.secnFocus.enabled, 0);
    EXPECT_EQ(page.secnFocusText.textColour, 20);
    EXPECT_EQ(page.secnFocusCur.textColour, 20);
    EXPECT_EQ(page.gunFocusText.textColour, 0) << "the primary group has a convergence";
    EXPECT_EQ(page.focusDistanceText.text, "T1511");
    // The description's table line is one element.
    EXPECT_GT(page.info.Count(), 1);
}

TEST_F(PlaneHqDialog, WithoutLimitedFuelTheSliderIsOffAndThePlaneCarriesThreeQuartersOfItsDefault) {
    // Changed before the page opens, because the plane built on opening takes its fuel by this
    // setting.
    CurrentGameDef()->limitedFuel = 0;
    UI::PLANE_HQ_DIALOG& page = OpenPage(kFighter);
    ASSERT_NE(page.ShownPlane(), nullptr);
    EXPECT_EQ(page.fuelSlider.enabled, 0);
    // Three quarters of 300 kg is 225 kg, whatever the slider shows.
    EXPECT_FLOAT_EQ(page.ShownPlane()->fuelLoad, 0.75f * 300.0f);
}

TEST_F(PlaneHqDialog, ClosingStoresTheEntryOnlyWhileAPlaneIsShownAndTheNextPageReadsItBack) {
    // No type for the camp at all: nothing shown, nothing stored.
    for (int type = 0; table_.ByIndex(type) != nullptr; ++type) CurrentGameDef()->planes[type].campMask = 0;
    OpenPage(-1);
    // Passes both when no page is open and when a page is open without a plane; the first case
    // must not be dereferenced.
    EXPECT_EQ(UI::TopDialog() != nullptr ? static_cast<UI::PLANE_HQ_DIALOG*>(UI::TopDialog())->ShownPlane()
                                         : nullptr,
              nullptr);
    UI::CloseAllDialogs();
    EXPECT_TRUE(pilot.entries.empty());
    EXPECT_EQ(UI::PlaneArmingScreenOpen(), 0);

    for (int type = 0; table_.ByIndex(type) != nullptr; ++type) CurrentGameDef()->planes[type].campMask = 1;
    UI::PLANE_HQ_DIALOG& page = OpenPage(kFighter);
    ASSERT_GT(page.rocketsCombo.list->Count(), 1);
    // The store is remembered by its user value, because the next page builds its list anew and an
    // index alone would not prove that the same store came back.
    const auto value = static_cast<std::uint32_t>(page.rocketsCombo.list->elements[1].userValue);
    page.rocketsCombo.Select(1, 1);
    page.fuelSlider.SetPosition(150, 1, 0);
    page.primFocus.SetPosition(400, 1, 0);
    // A copy, since the page's own entry is out of reach once the page is closed.
    const PILOT_FILE_ENTRY chosen = page.Working();
    EXPECT_EQ(chosen.fuel, 150.0f);
    EXPECT_EQ(chosen.convergence[0], 400);
    UI::CloseAllDialogs();
    const PILOT_FILE_ENTRY* stored = pilot.FindEntry(kFighter);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->fuel, 150.0f);
    EXPECT_EQ(stored->convergence[0], 400);
    EXPECT_EQ(stored->loadout, chosen.loadout);
    // The equality before this would also hold if both loadouts were empty, so this shows that the
    // choice really got through.
    EXPECT_NE(stored->loadout, (std::array<std::uint32_t, 6>{})) << "the rockets are on";

    UI::PLANE_HQ_DIALOG& again = OpenPage(kFighter);
    EXPECT_EQ(again.fuelSlider.position, 150);
    EXPECT_EQ(again.primFocus.position, 400);
    // With nothing selected the index would be -1, so the test stops here before it reads the
    // element.
    ASSERT_GE(again.rocketsCombo.list->selected, 0);
    EXPECT_EQ(static_cast<std::uint32_t>(
                  again.rocketsCombo.list->elements[again.rocketsCombo.list->selected].userValue),
              value);
}

TEST_F(PlaneHqDialog, SwitchingUnitsKeepsEveryValueAndChangesOnlyNumbersAndUnitTexts) {
    UI::PLANE_HQ_DIALOG& page = OpenPage(kFighter);
    page.rocketsCombo.Select(1, 1);
    page.fuelSlider.SetPosition(200, 1, 0);
    page.primFocus.SetPosition(300, 1, 0);
    // Taken after the three choices and before the switch, so any value that the change of units
    // rounds or converts would differ.
    const PILOT_FILE_ENTRY before = page.Working();
    EXPECT_EQ(page.curFuelText.text, "200 T1407");
    EXPECT_EQ(page.primFocusCur.text, "300 T1411");
    page.metricCheck.SetChecked(0, 1);
    EXPECT_EQ(page.Working(), before);
    // 200 kg times 2.2046 is 440.9, shown as 441.
    EXPECT_EQ(page.curFuelText.text, "441 T1408");
    // 300 m times 3.2808 is 984.2, shown as 984. The entry itself still holds kilograms and
    // metres, so switching back and forth cannot add up rounding errors.
    EXPECT_EQ(page.primFocusCur.text, "984 T1412");
    EXPECT_EQ(page.focusDistanceText.text, "T1512");
}

TEST_F(PlaneHqDialog, BeforeAnyPlaneTheWorkingEntryHasNoTypeAndTheDescriptionNoLine) {
    for (int type = 0; table_.ByIndex(type) != nullptr; ++type) CurrentGameDef()->planes[type].campMask = 0;
    UI::PLANE_HQ_DIALOG& page = OpenPage(-1);
    // Entries are compared as a whole, so the expected one spells out the fields that matter
    // before any plane: key -1 for no type, value 1 and setting 0.
    PILOT_FILE_ENTRY unkeyed;
    unkeyed.key = -1;
    unkeyed.value = 1;
    unkeyed.setting = 0;
    EXPECT_EQ(page.Working(), unkeyed);
    EXPECT_EQ(page.info.CurrentLine(), nullptr);
    // Without a current line the pointer is null, and DescriptionLine has to accept that and give
    // an empty text.
    EXPECT_STREQ(HQ::DescriptionLine(page.info.CurrentLine()).c_str(), "");
}

TEST_F(PlaneHqDialog, TheDataTypesStoresCanBeChosenAndReachTheStoredEntry) {
    // The fighter's rockets.
    UI::PLANE_HQ_DIALOG& fighter = OpenPage(kFighter);
    const int rockets = FirstStore(fighter.rocketsCombo);
    ASSERT_GE(rockets, 0) << "the fighter offers rockets it can carry";
    fighter.rocketsCombo.Select(rockets, 1);
    // The shown plane carries the store as soon as it is picked, not only after the close.
    EXPECT_GT(fighter.ShownPlane()->rocketTotal, 0);
    UI::CloseAllDialogs();
    // The bomber's bombs.
    UI::PLANE_HQ_DIALOG& bomber = OpenPage(kBomber);
    const int bombs = FirstStore(bomber.bombsCombo);
    ASSERT_GE(bombs, 0) << "the bomber offers bombs it can carry";
    bomber.bombsCombo.Select(bombs, 1);
    EXPECT_GT(bomber.ShownPlane()->bombTotal, 0);
    const std::array<std::uint32_t, 6> chosen = bomber.Working().loadout;
    UI::CloseAllDialogs();
    ASSERT_NE(pilot.FindEntry(kBomber), nullptr);
    EXPECT_EQ(pilot.FindEntry(kBomber)->loadout, chosen);
    EXPECT_NE(chosen, (std::array<std::uint32_t, 6>{}));
}

TEST_F(PlaneHqDialog, TheMissionsLoadoutWordArmsEachNewPlaneAndReplacesItsTypesEntry) {
    // The word is matched without regard to case, as "bOMBS" shows. A word that names no store,
    // such as "escort", still replaces the kept entry but leaves the plane without bombs and
    // rockets. The weight option differs by type: bombs give 2 on the bomber and 1 on the fighter.
    const struct {
        const char* word;
        int type;
        bool replaced;
        int rockets, bombs;  // the shown plane carries some
        int weightOption;
    } cases[] = {
        {"Bombs", kBomber, true, 0, 1, 2},    {"bOMBS", kFighter, true, 0, 1, 1},
        {"ROCKETS", kFighter, true, 1, 0, 1}, {"escort", kFighter, true, 0, 0, 1},
        {"", kFighter, false, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.word << "\" type " << c.type);
        // Each round starts with the kept entry alone, so nothing stored by the round before can
        // pass for this one's result.
        pilot.entries.clear();
        const PILOT_FILE_ENTRY kept = Kept(c.type);
        // The word has to be in place before the page opens, because the plane is armed as it is
        // built.
        UI::MissionExtraParams().Loadout = c.word;
        UI::PLANE_HQ_DIALOG& page = OpenPage(c.type);
        const PLANES::PLANE* plane = page.ShownPlane();
        ASSERT_NE(plane, nullptr);
        const PILOT_FILE_ENTRY* stored = pilot.FindEntry(c.type);
        ASSERT_NE(stored, nullptr);
        // One check for both outcomes: the stored entry equals the kept one exactly when the row
        // expects no replacement.
        EXPECT_EQ(*stored == kept, !c.replaced);
        if (c.replaced) {
            EXPECT_EQ(stored->value, c.weightOption);
            // Only whether the plane carries any is compared; the 1 in a row is not a number of
            // rockets.
            EXPECT_EQ(plane->rocketTotal > 0, c.rockets > 0);
            EXPECT_EQ(plane->bombTotal > 0, c.bombs > 0);
            EXPECT_EQ(page.Working().loadout, stored->loadout) << "the page shows the stored entry";
            EXPECT_NE(stored->fuel, kept.fuel);
        }
        UI::CloseAllDialogs();
    }
    // Every plane built while the word stands, the one chosen next too.
    pilot.entries.clear();
    Kept(kBomber);
    UI::MissionExtraParams().Loadout = "bombs";
    UI::PLANE_HQ_DIALOG& page = OpenPage(kFighter);
    // The type is looked up by its user value, so the test does not depend on the order of the
    // list.
    for (int i = 0; i < page.planeCombo.list->Count(); ++i)
        if (page.planeCombo.list->elements[i].userValue == kBomber)
            page.planeCombo.Select(i, 1);
    // Picking a type only asks for its plane, which is built on later idle calls, so the page has
    // to settle before the shown type is read.
    Settle(page);
    ASSERT_EQ(page.ShownType(), kBomber);
    EXPECT_GT(page.ShownPlane()->bombTotal, 0);
    ASSERT_NE(pilot.FindEntry(kBomber), nullptr);
    // The 77 kg are gone, so the word replaced the bomber's entry although the page had opened on
    // the fighter.
    EXPECT_NE(pilot.FindEntry(kBomber)->fuel, 77.0f);
}

}  // namespace
