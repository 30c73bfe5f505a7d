#pragma once

// The arena's strategic map, the first screen after joining an arena: the
// world map (zoom, drag), the five camp panels, the camp choice with its
// lock (asked of the server with 61 on entering, the screen disabled until
// the answer or 10 s), the alliances, the arena's mission texts, the camp
// colours and the world's date and time. Choosing a camp raises
// UI::EVENT_LOBBY_CHANGE_CAMP and enables the frame's FLY.

#include "hq/frames/art_mn_dialog.h"
#include "hq/maps/camp_choice.h"
#include "hq/maps/camp_colours.h"
#include "hq/maps/camp_panels.h"
#include "hq/maps/map_clock.h"
#include "hq/maps/map_screen_support.h"
#include "hq/maps/map_zoom.h"
#include "hq/maps/tactical_map.h"
#include "ui/missions/dynamic_missions.h"

namespace UI {

class MAP_MN_DIALOG : public ART_MN_DIALOG, public HQ::TACTICAL_MAP_OWNER {
public:
    static constexpr std::uint32_t kLastCampWaitMs = 10000;

    // entering: from the arena entry (the lock asked of the server);
    // focus: the cursor onto FLY.
    MAP_MN_DIALOG(int entering, int focus);
    ~MAP_MN_DIALOG() override;

    void BeforeDraw(int flag) override;
    int OnWheelUpPost(int, int) override { return zoom.OnWheel(*this, true); }
    int OnWheelDownPost(int, int) override { return zoom.OnWheel(*this, false); }
    // The frame's own wait after BACK, else the unanswered last-camp query.
    int OnTimeOut() override;

    void ApplySelectedCamp();
    void FillMissionsList();
    void OnCheckLastCamp(const NET::EVENT_CHECK_LAST_CAMP& event);
    // The game's camp-change delay in minutes.
    static int CampChangeDelay();

    HQ::TACTICAL_MAP map{HQ::MAP_SCREEN_KIND::kArena, *this};
    HQ::CAMP_PANELS panels;
    HQ::SELECT_CAMP_COMBO_BOX selectCamp{[this] { ApplySelectedCamp(); }};
    MN_LIST_BOX_FORMATTED missionsList{"MISSIONS_LIST_BOX"};
    HQ::CAMP_COLOUR_BOXES<MN_COMBO_BOX, MN_BUTTON_SPEC_100x31> colours;
    STATIC_TEXT signEqual{"SIGN_EQUAL_STATIC_TEXT"};
    HQ::MAP_ZOOM zoom;
    STATIC_TEXT headerAlliances{"HEADER_ALLIANCES"};
    STATIC_TEXT alliances{"ALLIANCES_STATIC_TEXT"};
    STATIC_TEXT currentTime{"CURRENT_TIME_STATIC_TEXT"};
    STATIC_TEXT militaryTime{"MILITARY_TIME_STATIC_TEXT"};
    HQ::MAP_CLOCK clock;
    // The last-camp query is unanswered.
    int waitingForLastCamp = 0;

private:
    HQ::EVENT_HOOK<EVENT_LOBBY_DYNAMIC_MISSIONS> missionsHook_{[this](auto&) { FillMissionsList(); }};
    HQ::EVENT_HOOK<EVENT_LOBBY_ADD_ONE_DYNAMIC_MISSION> addHook_{[this](auto& event) {
        if (event.kind == -1)
            missionsList.AddWrappedText(event.text.c_str(), missionsList.backColour,
                                        missionsList.selectedBackColour, missionsList.textColour,
                                        missionsList.selectedTextColour, -1, -1);
    }};
    HQ::EVENT_HOOK<EVENT_LOBBY_DELETE_ONE_DYNAMIC_EVENT> deleteHook_{[this](auto&) { FillMissionsList(); }};
    HQ::EVENT_HOOK<EVENT_DELETE_AIRFIELD> airfieldHook_{[this](auto&) { HQ::RedrawMap(map.View()); }};
    HQ::EVENT_HOOK<EVENT_LOBBY_CAPTURE_SCENE> captureHook_{[this](auto&) { HQ::RedrawMap(map.View()); }};
    HQ::EVENT_HOOK<NET::EVENT_SCENE_TAG_MESSAGE> statesHook_{
        [this](auto& event) { HQ::PassSceneStates(map.View(), event.count, event.records); }};
    HQ::EVENT_HOOK<NET::EVENT_SCENE_TAG_PRODUCTION_MESSAGE> productionHook_{
        [this](auto& event) { HQ::PassSceneProduction(map.View(), event.count, event.records); }};
    HQ::EVENT_HOOK<NET::EVENT_CHECK_LAST_CAMP> lastCampHook_{[this](auto& event) { OnCheckLastCamp(event); }};
};

}  // namespace UI
