#pragma once

// The in-flight menu's two frames. Every page of the flight menu is a
// dialog derived from FLIGHT_DIALOG (seven tabs, OK, CANCEL; closed by the
// open-menu chord or a joystick button after ApplyPage, by Escape or
// CANCEL without it; mission shut-down and a ban close every dialog, a gag
// shows its notice), every page of the film menu from FLIGHT_FILM_DIALOG
// (four tabs, identifier 555666888). A tab applies the open page, opens the
// page of its index and closes the old one; the tab index lasts the run,
// so the menu reopens where the player left it.

#include <cstdint>

#include "base/events/receivers.h"
#include "dialogs/buttons.h"
#include "dialogs/timeout_dialog.h"
#include "inflight/menu/flight_controls.h"
#include "inflight/menu/menu_chord.h"
#include "net/client/arena_events.h"
#include "ui/screens/terminate_all_dialogs.h"

namespace UI {

// The tab indices, -1 at the start: any other value than those of a page
// opens the flight-data page (flight) or the comment page (film).
std::int32_t& FlightMenuTab();
std::int32_t& FilmMenuTab();

// Whether the frames offer the chat tab: the mission runtime's
// restored-plane flag (MISSION_LOOP::RestoredPlaneFlag).
bool& RestoredPlaneFlag();

class FLIGHT_DIALOG : public TIMEOUT_DIALOG,
                      public TERMINATE_ALL_DIALOGS,
                      public GAME::RECEIVER<NET::EVENT_GAG_PLAYER>,
                      public GAME::RECEIVER<NET::EVENT_BANNED_PLAYER> {
public:
    static constexpr int kTabs = 7;
    static constexpr int kChatTab = 0;
    static constexpr int kFirstJoystickKey = 210;
    static constexpr int kLastJoystickKey = 241;

    FLIGHT_DIALOG();
    ~FLIGHT_DIALOG() override;

    // Creates the page of FlightMenuTab; createLists 1 (the mission frame)
    // also makes the dynamic missions list when there is none and, online,
    // asks for it (message 102).
    static void OpenCurrentPage(int createLists);

    // A page with settings writes them back here (OK, a tab, the chord, a
    // joystick button).
    virtual void ApplyPage() {}

    int OnKeyDownPost(int code, int isKey) override;
    int OnKeyUpPost(int code, int isKey) override;

    void OnGag(const NET::EVENT_GAG_PLAYER& event);

    class FLIGHT_TAB_BUTTON : public BUTTON_TEXTURED_DOWN_REACTION {
    public:
        FLIGHT_TAB_BUTTON(const char* controlName, int index, FLIGHT_DIALOG& owner)
            : BUTTON_TEXTURED_DOWN_REACTION(controlName), index(index), owner_(owner) {}
        int OnClick() override;
        std::int32_t index;

    private:
        FLIGHT_DIALOG& owner_;
    };
    class OK_BUTTON : public FLIGHT_BUTTON_SPEC_100x31 {
    public:
        explicit OK_BUTTON(FLIGHT_DIALOG& owner) : FLIGHT_BUTTON_SPEC_100x31("OK_BUTTON"), owner_(owner) {}
        int OnClick() override;

    private:
        FLIGHT_DIALOG& owner_;
    };
    class CANCEL_BUTTON : public FLIGHT_BUTTON_SPEC_100x31 {
    public:
        CANCEL_BUTTON() : FLIGHT_BUTTON_SPEC_100x31("CANCEL_BUTTON") {}
        int OnClick() override { return 0; }
    };

    FLIGHT_TAB_BUTTON chatButton{"FLIGHT_CHAT_BUTTON", 0, *this};
    FLIGHT_TAB_BUTTON missionsButton{"FLIGHT_MISSIONS_BUTTON", 1, *this};
    FLIGHT_TAB_BUTTON avButton{"FLIGHT_AV_BUTTON", 2, *this};
    FLIGHT_TAB_BUTTON visAidsButton{"FLIGHT_VIS_AIDS_BUTTON", 3, *this};
    FLIGHT_TAB_BUTTON tagsButton{"FLIGHT_TAGS_BUTTON", 4, *this};
    FLIGHT_TAB_BUTTON flightDataButton{"FLIGHT_FLIGHT_DATA_BUTTON", 5, *this};
    FLIGHT_TAB_BUTTON infoButton{"FLIGHT_INFO_BUTTON", 6, *this};
    OK_BUTTON okButton{*this};
    CANCEL_BUTTON cancelButton;
    MENU_CHORD chord;

    // The tab button of a page index (null outside 0..6).
    FLIGHT_TAB_BUTTON* TabButton(int index);
    // A page's own tab: pressed and disabled.
    void ShowOwnTab(int index);

    // Every base's events, and the gag and ban, answered here.
    using TERMINATE_ALL_DIALOGS::Receive;
    using TIMEOUT_DIALOG::Receive;
    void Receive(NET::EVENT_GAG_PLAYER& event) override { OnGag(event); }
    void Receive(NET::EVENT_BANNED_PLAYER& event) override;
};

class FLIGHT_FILM_DIALOG : public TIMEOUT_DIALOG, public TERMINATE_ALL_DIALOGS {
public:
    static constexpr int kTabs = 4;
    static constexpr int kFilmMenuId = 555666888;

    FLIGHT_FILM_DIALOG();
    ~FLIGHT_FILM_DIALOG() override;

    static void OpenCurrentPage();
    // Whether a page of the film menu is open.
    static bool IsOpen();

    virtual void ApplyPage() {}

    int OnKeyDownPost(int code, int isKey) override;
    int OnKeyUpPost(int code, int isKey) override;

    class FLIGHT_FILM_TAB_BUTTON : public BUTTON_TEXTURED_DOWN_REACTION {
    public:
        FLIGHT_FILM_TAB_BUTTON(const char* controlName, int index, FLIGHT_FILM_DIALOG& owner)
            : BUTTON_TEXTURED_DOWN_REACTION(controlName), index(index), owner_(owner) {}
        int OnClick() override;
        std::int32_t index;

    private:
        FLIGHT_FILM_DIALOG& owner_;
    };
    class OK_BUTTON : public FLIGHT_BUTTON_SPEC_100x31 {
    public:
        explicit OK_BUTTON(FLIGHT_FILM_DIALOG& owner)
            : FLIGHT_BUTTON_SPEC_100x31("OK_BUTTON"), owner_(owner) {}
        int OnClick() override;

    private:
        FLIGHT_FILM_DIALOG& owner_;
    };
    class CANCEL_BUTTON : public FLIGHT_BUTTON_SPEC_100x31 {
    public:
        CANCEL_BUTTON() : FLIGHT_BUTTON_SPEC_100x31("CANCEL_BUTTON") {}
        int OnClick() override { return 0; }
    };

    FLIGHT_FILM_TAB_BUTTON commentButton{"FLIGHT_COMMENT_BUTTON", 0, *this};
    FLIGHT_FILM_TAB_BUTTON avButton{"FLIGHT_AV_BUTTON", 1, *this};
    FLIGHT_FILM_TAB_BUTTON flightDataButton{"FLIGHT_FLIGHT_DATA_BUTTON", 2, *this};
    FLIGHT_FILM_TAB_BUTTON infoButton{"FLIGHT_INFO_BUTTON", 3, *this};
    OK_BUTTON okButton{*this};
    CANCEL_BUTTON cancelButton;
    MENU_CHORD chord;

    FLIGHT_FILM_TAB_BUTTON* TabButton(int index);
    void ShowOwnTab(int index);
};

// The gag notice's text for the seconds left: 1652 (minutes and seconds),
// 1653 (seconds alone), 1655 (none left).
CORE::STRING FlightGagText(std::int32_t seconds);

}  // namespace UI
