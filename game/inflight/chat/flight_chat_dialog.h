#pragma once

// The chat page of the in-flight menu (tab 0, "FLIGHT_CHAT.txt"): the
// arena's chat lines from the chat store, followed while the page is open;
// the players with a count row per camp; the line typed and sent (message
// 20 to the chosen TRANSMIT row; "##" lines of a privileged player run as
// administrator commands); the heard channels and range (message 32 when
// they change); the in-flight message lines' place and the event switches;
// gagging the selected player. Every control acts at once: the page has no
// ApplyPage.

#include <cstdint>
#include <string>

#include "dialogs/controls/edit_boxes.h"
#include "dialogs/controls/sliders.h"
#include "inflight/menu/flight_dialog.h"
#include "ui/chat/chat_accumulator.h"

namespace MISSION_LOOP {
class ADMIN_COMMANDS;
}

namespace UI {

// What the page switches beyond the shared chat filter: the message lines'
// mode (LOCATION row), the squadron tags in the lines, the three suppress
// switches of the in-flight events and the transmit channel. They live in
// the current pilot record (148, 220, 76, 72, 80, 156); these copies hold
// them for the run while there is none.
struct FLIGHT_CHAT_SETTINGS {
    std::int32_t messageLineMode = 0;
    std::int32_t squadronTags = 0;
    std::int32_t hidePlayerEvents = 0;
    std::int32_t hideHitEvents = 0;
    std::int32_t hideUnitEvents = 0;
    std::int32_t transmitChannel = 0;
};
FLIGHT_CHAT_SETTINGS& FlightChatSettings();
// The switch where it lives now: the current pilot record's word, or the
// run's copy without a record.
std::int32_t& ChatSetting(std::int32_t FLIGHT_CHAT_SETTINGS::*setting);

class FLIGHT_CHAT_DIALOG : public FLIGHT_DIALOG,
                           public GAME::RECEIVER<chat_messages_accumulator>,
                           public GAME::RECEIVER<NET::EVENT_DLG_PLAYER> {
public:
    static constexpr int kMaxRows = 63;
    static constexpr int kNoRecipient = 255;

    FLIGHT_CHAT_DIALOG();
    ~FLIGHT_CHAT_DIALOG() override;

    // The administrator table of the "##" lines (the shell's; null: none).
    static void SetAdminCommands(MISSION_LOOP::ADMIN_COMMANDS* commands);

    void FillMessages();
    void AddNewestLine();
    void FillPlayers();
    void SendLine();
    void ToggleGag();
    void RefreshGagButton();
    void ApplyChatFilter();
    void ShowRange();
    void ChooseLocation(int row);
    void OnPlayer(const NET::EVENT_DLG_PLAYER& event);
    // The text of a line of the chat store as the list shows it.
    static std::string LineText(const chat_messages_accumulator::ENTRY& line);

    class MESSAGES_LIST_BOX : public FLIGHT_LIST_BOX_FORMATTED {
    public:
        MESSAGES_LIST_BOX();
    };
    class PLAYERS_LIST_BOX : public FLIGHT_LIST_BOX_FORMATTED {
    public:
        explicit PLAYERS_LIST_BOX(FLIGHT_CHAT_DIALOG& owner);
        void Process(int flag) override;
        int OnSelChange(int index) override;
        TEXTURE_DESC gagMark;

    private:
        FLIGHT_CHAT_DIALOG& owner_;
    };
    class EDIT_INPUT : public EDIT_BOX {
    public:
        explicit EDIT_INPUT(FLIGHT_CHAT_DIALOG& owner) : EDIT_BOX("EDIT_INPUT"), owner_(owner) {}
        int OnKeyDown(int code, int isKey) override;

    private:
        FLIGHT_CHAT_DIALOG& owner_;
    };
    class ACTION_BUTTON : public FLIGHT_BUTTON_SPEC_100x31 {
    public:
        ACTION_BUTTON(const char* controlName, FLIGHT_CHAT_DIALOG& owner,
                      void (FLIGHT_CHAT_DIALOG::*action)())
            : FLIGHT_BUTTON_SPEC_100x31(controlName), owner_(owner), action_(action) {}
        int OnClick() override;

    private:
        FLIGHT_CHAT_DIALOG& owner_;
        void (FLIGHT_CHAT_DIALOG::*action_)();
    };
    class CHAT_COMBO_BOX : public FLIGHT_COMBO_BOX {
    public:
        CHAT_COMBO_BOX(const char* controlName, FLIGHT_CHAT_DIALOG& owner, bool transmit)
            : FLIGHT_COMBO_BOX(controlName), owner_(owner), transmit_(transmit) {}
        int OnSelChange(int index) override;

    private:
        FLIGHT_CHAT_DIALOG& owner_;
        bool transmit_;
    };
    class CHAT_CHECK_BOX : public FLIGHT_CHECK_BOX {
    public:
        CHAT_CHECK_BOX(const char* controlName, FLIGHT_CHAT_DIALOG& owner)
            : FLIGHT_CHECK_BOX(controlName), owner_(owner) {}
        int OnCheckChanged(int state) override;

    private:
        FLIGHT_CHAT_DIALOG& owner_;
    };
    class DISTANCE_SLIDER : public SLIDER_HORIZONTAL {
    public:
        explicit DISTANCE_SLIDER(FLIGHT_CHAT_DIALOG& owner);
        void Enable(int flag) override;
        int OnPositionChanged() override;
        int OnPositionSettled() override;

    private:
        FLIGHT_CHAT_DIALOG& owner_;
    };

    MESSAGES_LIST_BOX messagesList;
    PLAYERS_LIST_BOX playersList{*this};
    EDIT_INPUT editInput{*this};
    ACTION_BUTTON sendButton{"SEND_BUTTON", *this, &FLIGHT_CHAT_DIALOG::SendLine};
    ACTION_BUTTON gagButton{"GAG_BUTTON", *this, &FLIGHT_CHAT_DIALOG::ToggleGag};
    CHAT_COMBO_BOX locationCombo{"LOCATION_COMBO_BOX", *this, false};
    CHAT_COMBO_BOX transmitCombo{"TRANSMIT_COMBO_BOX", *this, true};
    CHAT_CHECK_BOX rangeCheck{"RANGE_CHECK_BOX", *this};
    DISTANCE_SLIDER distanceSlider{*this};
    CHAT_CHECK_BOX allCheck{"ALL_CHECK_BOX", *this};
    CHAT_CHECK_BOX teamCheck{"TEAM_CHECK_BOX", *this};
    CHAT_CHECK_BOX squadronCheck{"SQUADRON_CHECK_BOX", *this};
    CHAT_CHECK_BOX squadronPrefixCheck{"SQUADRON_PREFIX_CHECK_BOX", *this};
    CHAT_CHECK_BOX playerEventsCheck{"PLAYER_EVENTS_CHECK_BOX", *this};
    CHAT_CHECK_BOX hitEventsCheck{"HIT_EVENTS_CHECK_BOX", *this};
    CHAT_CHECK_BOX aiEventsCheck{"AI_EVENTS_CHECK_BOX", *this};
    STATIC_TEXT rangeText{"RANGE_VALUE_STATIC_TEXT"};

    using FLIGHT_DIALOG::Receive;

private:
    void Receive(chat_messages_accumulator&) override { AddNewestLine(); }
    void Receive(NET::EVENT_DLG_PLAYER& event) override { OnPlayer(event); }
    void OnCheck(CHAT_CHECK_BOX& box, int state);
    void UpdateCountRows();
    static int LineColour(int camp);
    void SortPlayers();
};

}  // namespace UI
