#include <gtest/gtest.h>

#include "base/interfaces.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "net/client/arena_events.h"
#include "net/network_client.h"
#include "ui/screen_session.h"
#include "ui/screens/can_banned_dialogs.h"
#include "ui/testing/online_session.h"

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

// Online: the server's ban (message 85) reaches the open screens through the
// real game client and closes them, as the pop-up over them.
TEST(CanBannedDialogs, TheServersBanClosesTheScreensOnline) {
    UI_TESTING::RECORDING_HOST host;
    UI::ResetScreenSession();
    UI_TESTING::ONLINE_SESSION online;
    ASSERT_TRUE(online.Started());
    new BANNABLE_SCREEN();
    new UI::DIALOG(UI::RECT{100, 100, 200, 200});
    // The game side answers a probe of the client's: what the client sent is kept.
    online.Answer(77, [](const std::vector<std::uint8_t>& message) {
        return std::vector<std::vector<std::uint8_t>>{{85, message[1], 0, 0, 0}};
    });
    const std::uint8_t probe[] = {77, 3};
    GAME::Use<NETWORK_CLIENT>().Send(probe, 2);
    ASSERT_TRUE(online.PumpUntil([] { return !UI::IsDialogOpen(); }));
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 2);
    ASSERT_EQ(online.SentWith(77).size(), 1u);
    EXPECT_EQ(online.SentWith(77)[0], (std::vector<std::uint8_t>{77, 3}));
    UI::ResetScreenSession();
}

}  // namespace
