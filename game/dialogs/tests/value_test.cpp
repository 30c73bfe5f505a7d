/*
 * Checks the typed slots through which a screen exchanges values with a control. VALUET<T> holds
 * the value, while its base VALUE compares types at run time: reading as another type gives null,
 * and writing another type returns false. The last test checks which type the slots of four
 * controls carry.
 */
#include <gtest/gtest.h>

#include "dialogs/controls/check_boxes.h"
#include "dialogs/controls/edit_boxes.h"
#include "dialogs/controls/list_box.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "dialogs/value.h"

namespace {

TEST(Value, ReadsAndWritesOnlyTheHeldType) {
    UI::VALUET<int> held(7);
    // Going through the base reference leaves only the run-time type to decide, as for a caller
    // that does not know T.
    UI::VALUE& slot = held;
    EXPECT_TRUE(slot.IsType(typeid(int)));
    EXPECT_FALSE(slot.IsType(typeid(double)));
    EXPECT_EQ(slot.Reserved(), 0);

    ASSERT_NE(slot.GetAs<int>(), nullptr);
    EXPECT_EQ(*slot.GetAs<int>(), 7);
    EXPECT_EQ(slot.GetAs<double>(), nullptr);
    EXPECT_EQ(slot.GetAs<bool>(), nullptr);

    EXPECT_TRUE(slot.SetAs(42));
    EXPECT_EQ(held.value, 42);
    // A value of another type, even one that converts, changes nothing.
    EXPECT_FALSE(slot.SetAs(3.5));
    EXPECT_FALSE(slot.SetAs(true));
    EXPECT_EQ(held.value, 42);
}

TEST(Value, StringSlotsHoldTheirOwnCopy) {
    UI::VALUET<CORE::STRING> held;
    CORE::STRING text("pilot");
    ASSERT_TRUE(held.SetAs(text));
    // Changing the source after storing shows that the slot does not refer to it.
    text = "other";
    EXPECT_STREQ(held.GetAs<CORE::STRING>()->c_str(), "pilot");
    EXPECT_FALSE(held.SetAs(1));
}

TEST(Value, ControlsCarryASlotOfTheTypeTheirScreenReads) {
    UI_TESTING::RECORDING_HOST host;
    UI::CHECK_BOX check(0);
    UI::RADIO_BUTTONS radio(0);
    UI::LIST_BOX list(0);
    UI::SIMPLE_EDIT_BOX edit(0);
    struct CASE {
        UI::VALUE& slot;
        const std::type_info& type;
    } cases[] = {
        {check.valueHolder, typeid(bool)},
        {radio.valueHolder, typeid(int)},
        {list.valueHolder, typeid(int)},
        {edit.valueHolder, typeid(CORE::STRING)},
    };
    for (const CASE& c : cases) {
        EXPECT_TRUE(c.slot.IsType(c.type)) << c.type.name();
    }
    // A screen writes the slot without touching the control's own state.
    ASSERT_TRUE(radio.valueHolder.SetAs(2));
    EXPECT_EQ(radio.selected, -1);
}

}  // namespace
