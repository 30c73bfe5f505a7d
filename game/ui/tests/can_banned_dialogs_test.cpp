#include <gtest/gtest.h>

#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "net/client/arena_events.h"
#include "ui/screen_session.h"
#include "ui/screens/can_banned_dialogs.h"

namespace {

class BANNABLE_SCREEN : public UI::DIALOG, public UI::CAN_BANNED_DIALOGS {
public:
    BANNABLE_SCREEN() : DIALOG(UI::RECT{0, 0, 799, 599}) {}
};

TEST(CanBannedDialogs, ABanClosesEveryDialogAndGoesBackOneStageWhileTheScreenLives) {
    UI_TESTING::RECORDING_HOST host;
    UI::ResetScreenSession();
    new BANNABLE_SCREEN();
    new UI::DIALOG(UI::RECT{100, 100, 200, 200});
    ASSERT_EQ(UI::DialogStack().Count(), 2);
    NET::EVENT_BANNED_PLAYER ban;
    GAME::RECEIVER<NET::EVENT_BANNED_PLAYER>::Send(ban);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 2);

    // The closed screen is gone from the ring: a later ban changes nothing.
    UI::ResetScreenSession();
    new UI::DIALOG(UI::RECT{100, 100, 200, 200});
    GAME::RECEIVER<NET::EVENT_BANNED_PLAYER>::Send(ban);
    EXPECT_TRUE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);
    UI::CloseAllDialogs();
}

}  // namespace
