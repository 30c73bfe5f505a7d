/*
 * Ties the page's controls to the game's events by holding both as members. The map comes before
 * the two mission lists, which keep a reference to it, and the hooks come after the controls, so
 * they are built later and destroyed earlier than what their handlers touch. Mission events are
 * routed by kind to one of the lists, airfield events change the airfield box and redraw the map,
 * and scene answers go to both the condition list and the map view.
 */
#pragma once

// The headquarters' map page: the world map (zoom, drag; a double click on
// an airfield's symbol chooses it, the chosen airfield blinks), the five
// camp panels with the player's camp row highlighted, the airfield to take
// off from with its scene's condition, the camp's offensive and defensive
// dynamic missions (choosing one centres the map on it), the camp colours
// and the world's date and time.

#include "hq/frames/art_hq_dialog.h"
#include "hq/maps/airfield_box.h"
#include "hq/maps/camp_colours.h"
#include "hq/maps/camp_panels.h"
#include "hq/maps/condition_list.h"
#include "hq/maps/map_clock.h"
#include "hq/maps/map_screen_support.h"
#include "hq/maps/map_zoom.h"
#include "hq/maps/mission_lists.h"
#include "hq/maps/tactical_map.h"
#include "ui/missions/dynamic_missions.h"

namespace UI {

// The second base is the map control's way back to the page: it asks which airfield should blink
// and passes on a double-clicked one without knowing the dialog's type.
class MAP_HQ_DIALOG : public ART_HQ_DIALOG, public HQ::TACTICAL_MAP_OWNER {
public:
    explicit MAP_HQ_DIALOG(int entering);
    ~MAP_HQ_DIALOG() override;

    void BeforeDraw(int flag) override;
    // The dialog passes itself so that the zoom can check its focused control; while one has the
    // focus, the wheel leaves the scale unchanged.
    int OnWheelUpPost(int, int) override { return zoom.OnWheel(*this, true); }
    int OnWheelDownPost(int, int) override { return zoom.OnWheel(*this, false); }

    // The tactical map's questions.
    int SelectedAirfield() const override { return airfields.SelectedAirfield(); }
    // A choice made on the map goes through the same box as one made in the list, so the two
    // cannot hold different airfields.
    int SelectAirfield(int airfield) override { return airfields.SelectAirfield(airfield); }
    void OnMapPressed() override;

    int GetSelectedAirfield() const { return airfields.SelectedAirfield(); }
    // Copies the box's choice to the shared selected airfield. Call it after filling the box,
    // since the fly button and condition are refreshed here.
    void ApplyAirfieldSelection();
    // Does nothing unless camp equals the player's current camp, -1 included.
    void FillMissionLists(int camp);
    void OnAirfieldCampChange(int airfield, int camp);

    // Must stay declared before the two lists, since members are built in declaration order and
    // both lists take a reference to it.
    HQ::TACTICAL_MAP map{HQ::MAP_SCREEN_KIND::kHq, *this};
    HQ::CAMP_PANELS panels;
    HQ::MISSIONS_LIST_BOX offensive{"OFFENSIVE_MISSIONS_LIST_BOX", true, map};
    HQ::MISSIONS_LIST_BOX defensive{"DEFENSIVE_MISSIONS_LIST_BOX", false, map};
    HQ::AIRFIELDS_COMBO_BOX airfields{[this] { ApplyAirfieldSelection(); }};
    HQ::CAMP_COLOUR_BOXES<HQ_COMBO_BOX, HQ_BUTTON_SPEC_100x31> colours;
    HQ::MAP_ZOOM zoom;
    HQ::AIRFIELD_CONDITION_LIST_BOX condition;
    // The array index is the camp number; the constructor shows only the player's entry, here and
    // in the lower row.
    std::array<PICTURE, 5> fictive{PICTURE("FICTIVE_PICTURE_0"), PICTURE("FICTIVE_PICTURE_1"),
                                   PICTURE("FICTIVE_PICTURE_2"), PICTURE("FICTIVE_PICTURE_3"),
                                   PICTURE("FICTIVE_PICTURE_4")};
    std::array<PICTURE, 5> lowerFictive{PICTURE("DN_FICTIVE_PICTURE_0"), PICTURE("DN_FICTIVE_PICTURE_1"),
                                        PICTURE("DN_FICTIVE_PICTURE_2"), PICTURE("DN_FICTIVE_PICTURE_3"),
                                        PICTURE("DN_FICTIVE_PICTURE_4")};
    STATIC_TEXT signEqual{"SIGN_EQUAL_STATIC_TEXT"};
    STATIC_TEXT selectAirfieldLabel{"SELECT_AIRFIELD_STATIC_TEXT"};
    STATIC_TEXT currentTime{"CURRENT_TIME_STATIC_TEXT"};
    STATIC_TEXT militaryTime{"MILITARY_TIME_STATIC_TEXT"};
    HQ::MAP_CLOCK clock;

private:
    // Kind 1 goes to the offensive list and any other, such as 0 or -1, to the defensive one.
    // Delete and change events search just that one list, so they must carry the kind the mission
    // was added with.
    HQ::MISSIONS_LIST_BOX& ListFor(int kind) { return offensive.AcceptsKind(kind) ? offensive : defensive; }

    // The event's contents are not used; both lists are rebuilt from the stored dynamic missions.
    // Without a camp this empties them.
    HQ::EVENT_HOOK<EVENT_LOBBY_DYNAMIC_MISSIONS> missionsHook_{
        [this](auto&) { FillMissionLists(PlayerCampOrNone()); }};
    HQ::EVENT_HOOK<EVENT_LOBBY_ADD_ONE_DYNAMIC_MISSION> addHook_{
        [this](auto& event) { ListFor(event.kind).AddMission(event.text.c_str(), event.missionId, -1); }};
    HQ::EVENT_HOOK<EVENT_LOBBY_DELETE_ONE_DYNAMIC_MISSION> deleteHook_{
        [this](auto& event) { ListFor(event.kind).RemoveMission(event.missionId); }};
    // A mission id not yet in the list is added by this path, since ReplaceMission adds the text
    // whether or not it found old lines.
    HQ::EVENT_HOOK<EVENT_LOBBY_CHANGE_ONE_DYNAMIC_MISSION> changeHook_{
        [this](auto& event) { ListFor(event.kind).ReplaceMission(event.missionId, event.text.c_str()); }};
    HQ::EVENT_HOOK<EVENT_DELETE_AIRFIELD> airfieldHook_{[this](auto& event) {
        airfields.RemoveAirfield(event.airfield);
        HQ::RedrawMap(map.View());
    }};
    // Any state other than 0 counts as available.
    HQ::EVENT_HOOK<NET::EVENT_CHANGE_AIRFIELD_AVAILABLE> availableHook_{[this](auto& event) {
        airfields.SetAvailable(event.airfield, event.state != 0);
        HQ::RedrawMap(map.View());
    }};
    HQ::EVENT_HOOK<EVENT_LOBBY_CAPTURE_SCENE> captureHook_{[this](auto& event) { OnSceneCaptured(event); }};
    // The same records feed two displays: the condition of the chosen airfield's scene and the
    // symbols' data in the map view.
    HQ::EVENT_HOOK<NET::EVENT_SCENE_TAG_MESSAGE> statesHook_{[this](auto& event) {
        condition.OnSceneStates(event.count, event.records);
        HQ::PassSceneStates(map.View(), event.count, event.records);
    }};
    HQ::EVENT_HOOK<NET::EVENT_SCENE_TAG_PRODUCTION_MESSAGE> productionHook_{[this](auto& event) {
        condition.OnSceneProduction(event.count, event.records);
        HQ::PassSceneProduction(map.View(), event.count, event.records);
    }};

    static int PlayerCampOrNone();
    void OnSceneCaptured(const EVENT_LOBBY_CAPTURE_SCENE& event);
};

}  // namespace UI
