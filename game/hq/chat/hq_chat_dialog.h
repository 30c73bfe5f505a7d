#pragma once

// The headquarters' chat page: the arena's chat lines and players (gag and
// ungag, the squadron prefixes, sending) as on the arena's page, and the
// player's chat reception: all, team and squadron chat, the range limit
// and its distance, the transmit channel (message 32 when they change),
// and the three event-message switches.

#include "dialogs/controls/check_boxes.h"
#include "dialogs/static_text.h"
#include "hq/chat/chat_page.h"
#include "hq/chat/chat_settings.h"
#include "hq/frames/art_hq_dialog.h"

namespace UI {

class HQ_CHAT_DIALOG : public ART_HQ_DIALOG {
public:
    static constexpr int kLeastChatRange = 10000;
    static constexpr int kAdminChannelTexts[2] = {1677, 1678};

    // entering as the frame's (the CHAT tab makes it with 0).
    explicit HQ_CHAT_DIALOG(int entering);

    using MESSAGES_LIST_BOX = CHAT_MESSAGES_LIST<HQ_LIST_BOX_FORMATTED>;
    using PLAYERS_LIST_BOX = CHAT_PLAYERS_LIST<HQ_LIST_BOX_FORMATTED>;
    using GAG_BUTTON = CHAT_GAG_BUTTON<HQ_BUTTON_SPEC_100x31>;
    using SEND_BUTTON = CHAT_SEND_BUTTON<HQ_BUTTON_SPEC_100x31>;
    using EDIT_INPUT = CHAT_EDIT_INPUT;

    // A change of the reception or the channel: stored, and sent with 32
    // when connected, unless nothing differs.
    void ApplyChatSettings();
    // The slider's distance as "%u %s", in feet with imperial units.
    void UpdateRangeText();
    void OnRangeChecked(int checked);

    class EVENTS_CHECK_BOX : public CHECK_BOX {
    public:
        EVENTS_CHECK_BOX(const char* controlName, CHAT_EVENTS which)
            : CHECK_BOX(controlName), which_(which) {}
        int OnCheckChanged(int checked) override;

    private:
        CHAT_EVENTS which_;
    };
    // ALL, TEAM, SQUADRON: a change applies the settings.
    class FILTER_CHECK_BOX : public CHECK_BOX {
    public:
        FILTER_CHECK_BOX(const char* controlName, HQ_CHAT_DIALOG& owner)
            : CHECK_BOX(controlName), owner_(owner) {}
        int OnCheckChanged(int) override;

    private:
        HQ_CHAT_DIALOG& owner_;
    };
    class RANGE_CHECK_BOX : public CHECK_BOX {
    public:
        explicit RANGE_CHECK_BOX(HQ_CHAT_DIALOG& owner) : CHECK_BOX("RANGE_CHECK_BOX"), owner_(owner) {}
        int OnCheckChanged(int checked) override;

    private:
        HQ_CHAT_DIALOG& owner_;
    };
    class TRANSMIT_COMBO_BOX : public HQ_COMBO_BOX {
    public:
        explicit TRANSMIT_COMBO_BOX(HQ_CHAT_DIALOG& owner)
            : HQ_COMBO_BOX("TRANSMIT_COMBO_BOX"), owner_(owner) {}
        int OnSelChange(int) override;

    private:
        HQ_CHAT_DIALOG& owner_;
    };
    // Every move shows the distance; a settled position applies it.
    class DISTANCE_SLIDER : public HQ_SLIDER_HORIZONTAL {
    public:
        explicit DISTANCE_SLIDER(HQ_CHAT_DIALOG& owner)
            : HQ_SLIDER_HORIZONTAL("DISTANCE_SLIDER"), owner_(owner) {}
        int OnPositionChanged() override;
        int OnPositionSettled() override;

    private:
        HQ_CHAT_DIALOG& owner_;
    };

    CHAT_PAGE chat{*this, messagesList, playersList, gagButton, editInput};
    MESSAGES_LIST_BOX messagesList;
    PLAYERS_LIST_BOX playersList{chat};
    EVENTS_CHECK_BOX playerEventsCheck{"PLAYER_EVENTS_CHECK_BOX", CHAT_EVENTS::Player};
    EVENTS_CHECK_BOX hitEventsCheck{"HIT_EVENTS_CHECK_BOX", CHAT_EVENTS::Hit};
    EVENTS_CHECK_BOX aiEventsCheck{"AI_EVENTS_CHECK_BOX", CHAT_EVENTS::Ai};
    GAG_BUTTON gagButton{chat};
    TRANSMIT_COMBO_BOX transmitCombo{*this};
    RANGE_CHECK_BOX rangeCheck{*this};
    DISTANCE_SLIDER distanceSlider{*this};
    FILTER_CHECK_BOX allCheck{"ALL_CHECK_BOX", *this};
    FILTER_CHECK_BOX teamCheck{"TEAM_CHECK_BOX", *this};
    FILTER_CHECK_BOX squadronCheck{"SQUADRON_CHECK_BOX", *this};
    CHAT_PREFIX_CHECK_BOX squadronPrefixCheck{chat};
    EDIT_INPUT editInput{chat};
    SEND_BUTTON sendButton{chat};
    STATIC_TEXT rangeText{"RANGE_VALUE_STATIC_TEXT"};

private:
    void AddAdminChannels();
    void SetUpRange();
    void ShowSettings();
};

}  // namespace UI
