#pragma once

// The headquarters' frame: the base of its four pages (map, plane arming,
// chat, scores), each a dialog of its own carrying the frame's buttons. It
// keeps the flight's preparation (the airfield, the plane types offered, the
// camp's current type) through the HQ globals and enables FLY only when a
// flight can start; FLY closes the page and the steps take off, BACK returns
// to the arena's strategic map. Every page receives the frame's events.

#include <cstdint>

#include "base/events/receivers.h"
#include "dialogs/buttons.h"
#include "hq/frames/own_tab.h"
#include "net/client/arena_events.h"
#include "ui/screens/art_hlp_dialog.h"
#include "ui/screens/spesial_can_banned_dialogs.h"
#include "ui/screens/terminate_all_dialogs.h"
#include "ui/widgets/hq_controls.h"
#include "ui/widgets/insignia_picture.h"
#include "world/airfield/airfield_events.h"

namespace UI {

class ART_HQ_DIALOG : public ART_HLP_DIALOG,
                      public TERMINATE_ALL_DIALOGS,
                      public SPESIAL_CAN_BANNED_DIALOGS,
                      public GAME::RECEIVER<EVENT_DELETE_AIRFIELD>,
                      public GAME::RECEIVER<NET::EVENT_CHANGE_AIRFIELD_AVAILABLE>,
                      public GAME::RECEIVER<EVENT_LOBBY_CAPTURE_SCENE>,
                      public GAME::RECEIVER<NET::EVENT_PLANE_ID_LIMIT>,
                      public GAME::RECEIVER<NET::EVENT_GAG_PLAYER>,
                      public GAME::RECEIVER<NET::EVENT_CHANGE_DISABLE_CURRENT_ARENA> {
public:
    static constexpr std::uint32_t kRefreshSeconds = 30;

    // entering: 1 from the arena frame, the no-place notice or after a
    // flight (the plane list is rebuilt, the chat settings sent); 0 when the
    // player switches pages inside the headquarters.
    explicit ART_HQ_DIALOG(int entering);
    ~ART_HQ_DIALOG() override;

    // Every 30 calendar seconds: RefreshPlaneChoice.
    void BeforeDraw(int flag) override;
    // The quit confirmation over the page; the page stays.
    int OnEscape() override;
    // While shown and enabled, with no current type: a type chosen again.
    virtual void RefreshPlaneChoice();
    void UpdateFlyButton();

    using ART_HLP_DIALOG::Receive;
    using SPESIAL_CAN_BANNED_DIALOGS::Receive;
    using TERMINATE_ALL_DIALOGS::Receive;

    void OnDeleteAirfield(const EVENT_DELETE_AIRFIELD& event);
    void OnAirfieldAvailable(const NET::EVENT_CHANGE_AIRFIELD_AVAILABLE& event);
    void OnCaptureScene(const EVENT_LOBBY_CAPTURE_SCENE& event);
    virtual void OnPlaneIdLimit(const NET::EVENT_PLANE_ID_LIMIT& event);
    void OnGagPlayer(const NET::EVENT_GAG_PLAYER& event);
    void OnArenaDisable(const NET::EVENT_CHANGE_DISABLE_CURRENT_ARENA& event);

    using HQ_BUTTON_SPEC_200x31 = UI::HQ_BUTTON_SPEC_200x31;

    class ART_HQ_BACK_BUTTON : public BUTTON_TEXTURED_UP_REACTION {
    public:
        ART_HQ_BACK_BUTTON() : BUTTON_TEXTURED_UP_REACTION("ART_HQ_BACK_BUTTON") {}
        int OnClick() override;
    };
    class ART_HQ_FLY_BUTTON : public HQ_BUTTON_SPEC_200x31 {
    public:
        ART_HQ_FLY_BUTTON() : HQ_BUTTON_SPEC_200x31("ART_HQ_FLY_BUTTON") {}
        int OnClick() override { return 0; }
    };
    class MAP_BUTTON : public BUTTON_TEXTURED_DOWN_REACTION {
    public:
        MAP_BUTTON() : BUTTON_TEXTURED_DOWN_REACTION("MAP_BUTTON") {}
        int OnClick() override;
    };
    class CHANGE_PLANES_BUTTON : public BUTTON_TEXTURED_DOWN_REACTION {
    public:
        CHANGE_PLANES_BUTTON() : BUTTON_TEXTURED_DOWN_REACTION("CHANGE_PLANES_BUTTON") {}
        int OnClick() override;
    };
    class CHAT_BUTTON : public BUTTON_TEXTURED_DOWN_REACTION {
    public:
        CHAT_BUTTON() : BUTTON_TEXTURED_DOWN_REACTION("CHAT_BUTTON") {}
        int OnClick() override;
    };
    class SCORES_BUTTON : public BUTTON_TEXTURED_DOWN_REACTION {
    public:
        SCORES_BUTTON() : BUTTON_TEXTURED_DOWN_REACTION("SCORES_BUTTON") {}
        int OnClick() override;
    };

    ART_HQ_BACK_BUTTON backButton;
    ART_HQ_FLY_BUTTON flyButton;
    MAP_BUTTON mapButton;
    CHANGE_PLANES_BUTTON changePlanesButton;
    CHAT_BUTTON chatButton;
    SCORES_BUTTON scoresButton;
    ART_INSIGNIA_PICTURE insignia;
    // Calendar seconds of the last periodic refresh.
    std::uint32_t lastRefreshTime = 0;

private:
    void Receive(EVENT_DELETE_AIRFIELD& event) override { OnDeleteAirfield(event); }
    void Receive(NET::EVENT_CHANGE_AIRFIELD_AVAILABLE& event) override { OnAirfieldAvailable(event); }
    void Receive(EVENT_LOBBY_CAPTURE_SCENE& event) override { OnCaptureScene(event); }
    void Receive(NET::EVENT_PLANE_ID_LIMIT& event) override { OnPlaneIdLimit(event); }
    void Receive(NET::EVENT_GAG_PLAYER& event) override { OnGagPlayer(event); }
    void Receive(NET::EVENT_CHANGE_DISABLE_CURRENT_ARENA& event) override { OnArenaDisable(event); }
    // The airfield the frame was entered with no longer serves the camp.
    void RecheckSelectedAirfield();
};

}  // namespace UI
