#pragma once

// The arena frame: the base of the pages a player sees inside a joined
// arena outside the headquarters (strategic map, chat, options,
// preferences, the offline missions), each a dialog carrying the frame's
// buttons. FLY enters the headquarters of the player's camp; BACK leaves
// the arena, online after the server's player-index answer (message 218)
// or 10 s. The first arena frame makes the dynamic missions list.

#include <cstdint>

#include "base/events/receivers.h"
#include "dialogs/buttons.h"
#include "hq/frames/own_tab.h"
#include "net/client/arena_events.h"
#include "ui/screens/art_hlp_dialog.h"
#include "ui/screens/spesial_can_banned_dialogs.h"
#include "ui/screens/terminate_all_dialogs.h"
#include "ui/widgets/insignia_picture.h"
#include "ui/widgets/vex_button_style.h"
#include "world/airfield/airfield_events.h"

namespace UI {

class ART_MN_DIALOG : public ART_BTN_DIALOG,
                      public TERMINATE_ALL_DIALOGS,
                      public SPESIAL_CAN_BANNED_DIALOGS,
                      public GAME::RECEIVER<NET::EVENT_TAKE_PLAYER_INDEX>,
                      public GAME::RECEIVER<EVENT_DELETE_AIRFIELD>,
                      public GAME::RECEIVER<NET::EVENT_GAG_PLAYER> {
public:
    static constexpr std::uint32_t kLeaveWaitMs = 10000;

    ART_MN_DIALOG();
    ~ART_MN_DIALOG() override;

    // FLY enabled exactly with a camp; the insignia shows it.
    void UpdateCampControls();
    // The quit confirmation over the page; the page stays.
    int OnEscape() override;
    // The time-out's answer, and 0 (close) once the leave was confirmed.
    int OnIdlePost(int x, int y) override;
    int OnTimeOut() override;

    using ART_BTN_DIALOG::Receive;
    using SPESIAL_CAN_BANNED_DIALOGS::Receive;
    using TERMINATE_ALL_DIALOGS::Receive;

    void OnTakePlayerIndex(const NET::EVENT_TAKE_PLAYER_INDEX& event);
    void OnDeleteAirfield(const EVENT_DELETE_AIRFIELD& event);
    void OnGagPlayer(const NET::EVENT_GAG_PLAYER& event);

    class ART_MN_BACK_BUTTON : public BUTTON_TEXTURED_UP_REACTION {
    public:
        explicit ART_MN_BACK_BUTTON(ART_MN_DIALOG& owner)
            : BUTTON_TEXTURED_UP_REACTION("ART_MN_BACK_BUTTON"), owner_(owner) {}
        int OnClick() override;

    private:
        ART_MN_DIALOG& owner_;
    };
    class ART_MN_FLY_BUTTON : public VEX_BUTTON_SPEC {
    public:
        ART_MN_FLY_BUTTON() : VEX_BUTTON_SPEC("ART_MN_FLY_BUTTON") {}
        int OnClick() override;
    };
    class STRATEGIC_BUTTON : public BUTTON_TEXTURED_DOWN_REACTION {
    public:
        STRATEGIC_BUTTON() : BUTTON_TEXTURED_DOWN_REACTION("STRATEGIC_BUTTON") {}
        int OnClick() override;
    };
    class CHAT_BUTTON : public BUTTON_TEXTURED_DOWN_REACTION {
    public:
        CHAT_BUTTON() : BUTTON_TEXTURED_DOWN_REACTION("CHAT_BUTTON") {}
        int OnClick() override;
    };
    class OPTIONS_BUTTON : public BUTTON_TEXTURED_DOWN_REACTION {
    public:
        OPTIONS_BUTTON() : BUTTON_TEXTURED_DOWN_REACTION("OPTIONS_BUTTON") {}
        int OnClick() override;
    };
    class PREFERENCES_BUTTON : public BUTTON_TEXTURED_DOWN_REACTION {
    public:
        PREFERENCES_BUTTON() : BUTTON_TEXTURED_DOWN_REACTION("PREFERENCES_BUTTON") {}
        int OnClick() override;
    };
    class MISSIONS_BUTTON : public BUTTON_TEXTURED_DOWN_REACTION {
    public:
        MISSIONS_BUTTON() : BUTTON_TEXTURED_DOWN_REACTION("MISSIONS_BUTTON") {}
        int OnClick() override;
    };

    // BACK left the arena: destroying the frame frees the current definition.
    int leaveArena = 0;
    // The server's player-index message came while the frame waited after BACK.
    int answerReceived = 0;
    // Online BACK was used and the frame waits for that message.
    int waitingForAnswer = 0;
    ART_MN_BACK_BUTTON backButton{*this};
    ART_MN_FLY_BUTTON flyButton;
    STRATEGIC_BUTTON strategicButton;
    CHAT_BUTTON chatButton;
    OPTIONS_BUTTON optionsButton;
    PREFERENCES_BUTTON preferencesButton;
    MISSIONS_BUTTON missionsButton;
    ART_INSIGNIA_PICTURE insignia;

private:
    void Receive(NET::EVENT_TAKE_PLAYER_INDEX& event) override { OnTakePlayerIndex(event); }
    void Receive(EVENT_DELETE_AIRFIELD& event) override { OnDeleteAirfield(event); }
    void Receive(NET::EVENT_GAG_PLAYER& event) override { OnGagPlayer(event); }
    // BACK online: message 64, the page disabled until the answer or 10 s.
    void WaitForLeave();
};

}  // namespace UI
