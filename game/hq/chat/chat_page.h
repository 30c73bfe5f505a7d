#pragma once

// What the headquarters' and the arena's chat pages share: the messages
// list fed by the chat ring, the players list with the gag marker, the GAG
// button, the squadron-prefix switch, the edit line with Enter and SEND.
// Each page owns its controls (in its own styles) and a CHAT_PAGE over
// them, which takes the ring's new lines and the player changes for the
// page while it lives; the controls here call it.

#include <cstdint>

#include "base/events/receivers.h"
#include "dialogs/buttons.h"
#include "dialogs/controls/check_boxes.h"
#include "dialogs/controls/edit_boxes.h"
#include "dialogs/controls/formatted_list_box.h"
#include "dialogs/texture_desc.h"
#include "hq/chat/chat_players.h"
#include "net/client/arena_events.h"
#include "ui/chat/chat_accumulator.h"

namespace UI {

class COMBO_BOX;
class DIALOG;

class CHAT_PAGE : public GAME::RECEIVER<chat_messages_accumulator>,
                  public GAME::RECEIVER<NET::EVENT_DLG_PLAYER> {
public:
    static constexpr int kHeardText = 1531;
    static constexpr int kGaggedText = 1532;
    static constexpr int kNoRecipient = 255;

    CHAT_PAGE(DIALOG& page, LIST_BOX_FORMATTED& messages, LIST_BOX& players, BUTTON_TEXTURED& gag,
              EDIT_BOX& input)
        : page_(page), messages_(messages), gag_(gag), input_(input), players_(players) {}

    // The headquarters' transmit box chooses the recipient byte of the
    // lines (255 when it has no list); without one it is 0.
    void SetTransmitBox(COMBO_BOX* transmit) { transmit_ = transmit; }

    void FillMessages();
    void AppendMessage();
    void FillPlayers();
    void OnDlgPlayer(const NET::EVENT_DLG_PLAYER& event);
    // The edit line's text as chat (message 20), or an administrator's
    // "##" command run here; the edit line emptied and focused.
    void Send();
    void ToggleGag();
    void UpdateGagButton();
    void OnSquadronPrefix(int shown);
    void DrawGagMarkers();
    void FocusInput();
    int Recipient() const;

    CHAT_PLAYERS& Players() { return players_; }

private:
    void Receive(chat_messages_accumulator&) override { AppendMessage(); }
    void Receive(NET::EVENT_DLG_PLAYER& event) override { OnDlgPlayer(event); }
    bool RunCommand(const char* text);

    DIALOG& page_;
    LIST_BOX_FORMATTED& messages_;
    BUTTON_TEXTURED& gag_;
    EDIT_BOX& input_;
    CHAT_PLAYERS players_;
    COMBO_BOX* transmit_ = nullptr;
    TEXTURE_DESC earMarker_{"GUI_\\Ear.jpg", "", 0.0f, 0.0f, 1.0f, 1.0f, 255};
};

// The chat lines, read only: each row in its sender's colour.
template <class BASE>
class CHAT_MESSAGES_LIST : public BASE {
public:
    CHAT_MESSAGES_LIST() : BASE("MESSAGES_LIST_BOX") {
        this->canSelect = 0;
        this->useElementColours = 1;
    }
};

// The players; a new selection updates GAG, each frame draws the ear
// marker of the gagged players over the list.
template <class BASE>
class CHAT_PLAYERS_LIST : public BASE {
public:
    explicit CHAT_PLAYERS_LIST(CHAT_PAGE& page) : BASE("PLAYERS_LIST_BOX"), page_(page) {}
    int OnSelChange(int) override {
        page_.UpdateGagButton();
        return 1;
    }
    void Process(int flag) override {
        BASE::Process(flag);
        page_.DrawGagMarkers();
    }

private:
    CHAT_PAGE& page_;
};

template <class BASE>
class CHAT_GAG_BUTTON : public BASE {
public:
    explicit CHAT_GAG_BUTTON(CHAT_PAGE& page) : BASE("GAG_BUTTON"), page_(page) {}
    int OnClick() override {
        page_.ToggleGag();
        return 1;
    }

private:
    CHAT_PAGE& page_;
};

template <class BASE>
class CHAT_SEND_BUTTON : public BASE {
public:
    explicit CHAT_SEND_BUTTON(CHAT_PAGE& page) : BASE("SEND_BUTTON"), page_(page) {}
    int OnClick() override {
        page_.Send();
        return 1;
    }

private:
    CHAT_PAGE& page_;
};

// Enter typed (character 13, not a key's scan code) sends after the edit
// box took it.
class CHAT_EDIT_INPUT : public EDIT_BOX {
public:
    explicit CHAT_EDIT_INPUT(CHAT_PAGE& page) : EDIT_BOX("EDIT_INPUT"), page_(page) {}
    int OnKeyDown(int code, int isKey) override;

private:
    CHAT_PAGE& page_;
};

class CHAT_PREFIX_CHECK_BOX : public CHECK_BOX {
public:
    explicit CHAT_PREFIX_CHECK_BOX(CHAT_PAGE& page) : CHECK_BOX("SQUADRON_PREFIX_CHECK_BOX"), page_(page) {}
    int OnCheckChanged(int checked) override {
        page_.OnSquadronPrefix(checked);
        return 1;
    }

private:
    CHAT_PAGE& page_;
};

}  // namespace UI
