#pragma once

// The missions page of the flight menu (tab 1): the dynamic missions of the
// player's camp, offensive above and defensive below, following every change
// the list relays while the page is open, and the new-mission form in its
// lower half. While open, the page is named by OpenMissionsPage() so the
// form's offline path can add its line.

#include <memory>
#include <string>

#include "dialogs/controls/formatted_list_box.h"
#include "inflight/menu/flight_dialog.h"
#include "ui/missions/dynamic_missions.h"

namespace UI {

class FLIGHT_FULL_MISSIONS_DIALOG : public FLIGHT_DIALOG,
                                    public GAME::RECEIVER<EVENT_LOBBY_DYNAMIC_MISSIONS>,
                                    public GAME::RECEIVER<EVENT_LOBBY_ADD_ONE_DYNAMIC_MISSION>,
                                    public GAME::RECEIVER<EVENT_LOBBY_DELETE_ONE_DYNAMIC_MISSION>,
                                    public GAME::RECEIVER<EVENT_LOBBY_CHANGE_ONE_DYNAMIC_MISSION> {
public:
    static constexpr int kOwnTab = 1;

    // The page's labels: transparent, colour 16 while disabled.
    class TEXT : public STATIC_TEXT {
    public:
        TEXT(const RECT& rect, int alignment);
        int GetTextColorNumber() const override { return enabled != 0 ? textColour : 16; }
    };
    // A list of mission lines, never re-wrapped, with the game's scroller.
    class TEXT_BOX_ : public TEXT_BOX {
    public:
        TEXT_BOX_(const RECT& rect, const char* listName);
        int NeedsRewrap() const override { return 0; }
    };
    struct MISSIONS_GROUP {
        MISSIONS_GROUP(int headingTop, int listTop, int headingText, const char* listName);
        TEXT prompt;
        TEXT_BOX_ missions;
    };
    class NEW_MISSION;

    FLIGHT_FULL_MISSIONS_DIALOG();
    ~FLIGHT_FULL_MISSIONS_DIALOG() override;

    // Both lists again from the one list: empty without it, in text-only
    // mode, or for a pilot camp outside 0..4 and 255.
    void RefreshLists();
    // The line in the list of its type (2 defensive, any other offensive),
    // scrolled to the end.
    void AddMissionLine(int type, const std::string& text);

    int OnIdlePost(int x, int y) override;

    // Whether the lists show anything: a pilot record of a camp 0..4 or 255
    // and the one list in camp mode (text mode follows the whole arena).
    static bool ShowsCampMissions();
    void OnAdd(const EVENT_LOBBY_ADD_ONE_DYNAMIC_MISSION& event);

    MISSIONS_GROUP offensive;
    MISSIONS_GROUP defensive;
    std::unique_ptr<NEW_MISSION> newMission;

    using FLIGHT_DIALOG::Receive;
    void Receive(EVENT_LOBBY_DYNAMIC_MISSIONS&) override { RefreshLists(); }
    void Receive(EVENT_LOBBY_ADD_ONE_DYNAMIC_MISSION& event) override { OnAdd(event); }
    void Receive(EVENT_LOBBY_DELETE_ONE_DYNAMIC_MISSION&) override { RefreshLists(); }
    void Receive(EVENT_LOBBY_CHANGE_ONE_DYNAMIC_MISSION&) override { RefreshLists(); }
};

// The open missions page, null when none.
FLIGHT_FULL_MISSIONS_DIALOG* OpenMissionsPage();

}  // namespace UI
