// The player's change of camp takes the padlock off the old camp's target
// (a plane or tank of the other sides) while the receiver lives.

#include <gtest/gtest.h>

#include "base/events/camp_change_event.h"
#include "base/events/receivers.h"
#include "cockpit/view_state.h"
#include "core/maths/matrix.h"
#include "scene/objects/scene_object.h"
#include "sortie/player/program_plane_targets.h"
#include "world/objects/interface_object.h"

namespace {

TEST(CampChangeTargets, TheCampChangeClearsThePadlocksTarget) {
    COCKPIT::ResetView();
    INTERFACE_OBJECT target{new OBJECT(MATRIX4::Identity), "t.o6", nullptr, 0, false};
    UI::EVENT_LOBBY_CHANGE_CAMP event{2};
    {
        SORTIE::CAMP_CHANGE_TARGETS targets;
        COCKPIT::View().second = &target;
        GAME::RECEIVER<UI::EVENT_LOBBY_CHANGE_CAMP>::Send(event);
        EXPECT_EQ(COCKPIT::View().second, nullptr);
    }
    COCKPIT::View().second = &target;
    GAME::RECEIVER<UI::EVENT_LOBBY_CHANGE_CAMP>::Send(event);
    EXPECT_EQ(COCKPIT::View().second, &target) << "no receiver: kept";
    COCKPIT::ResetView();
}

}  // namespace
