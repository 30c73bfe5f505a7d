/*
 * Keeps the airfield choice, the two mission lists and the map in step with the player's camp. The
 * airfield box holds the choice; ApplyAirfieldSelection copies it to the shared selected airfield,
 * from which the condition list is then set. Camp changes arrive through captured scenes and move
 * single airfields in or out of the box. BeforeDraw brings panels, colours and clock texts up to
 * date before the page is drawn.
 */
#include "hq/maps/map_hq_dialog.h"

#include "hq/frames/hq_globals.h"
#include "hq/frames/hq_world.h"
#include "hq/frames/plane_rules.h"
#include "hud/map_view.h"

namespace UI {

namespace {

constexpr int kDisabledLabelColour = 20;

bool FindAirfield(int id, HQ_AIRFIELD& out) {
    for (const HQ_AIRFIELD& airfield : HqWorld().Airfields())
        if (airfield.id == id) {
            out = airfield;
            return true;
        }
    return false;
}

}  // namespace

int MAP_HQ_DIALOG::PlayerCampOrNone() {
    return PlayerCamp();
}

MAP_HQ_DIALOG::MAP_HQ_DIALOG(int entering) : ART_HQ_DIALOG(entering) {
    name = "MAP_HQ_DIALOG";
    for (PICTURE& picture : fictive) picture.Enable(0);
    for (PICTURE& picture : lowerFictive) picture.Enable(0);
    LoadFromFile("Hq_dlg.txt");
    ShowOwnTab(mapButton);
    UpdateFlyButton();
    // CreateView takes its pixel rectangle from the map control, so the layout file is loaded
    // first.
    map.CreateView();
    colours.choice.Start();
    if (IsAirfieldSelectionAllowed() == 0) {
        condition.SetVisible(0);
        condition.Enable(0);
        airfields.Enable(0);
        selectAirfieldLabel.textColour = kDisabledLabelColour;
    }
    const int camp = PlayerCamp();
    if (camp != -1) {
        // The box is filled with the earlier choice at hand; ApplyAirfieldSelection below then
        // stores whatever the box really ended up with.
        airfields.Fill(camp, SelectedAirfieldId());
        FillMissionLists(camp);
        ApplyAirfieldSelection();
    }
    // With camp 2 only the pictures at index 2 show; with -1 no index matches and both rows stay
    // hidden.
    for (int c = 0; c < 5; ++c) {
        fictive[static_cast<std::size_t>(c)].SetVisible(c == camp ? 1 : 0);
        lowerFictive[static_cast<std::size_t>(c)].SetVisible(c == camp ? 1 : 0);
    }
    panels.Highlight(camp);
    zoom.UpdateZoomButtons();
    colours.choice.UpdateBlinkColour();
}

MAP_HQ_DIALOG::~MAP_HQ_DIALOG() = default;

void MAP_HQ_DIALOG::ApplyAirfieldSelection() {
    // Stored first, because the condition list below reads the shared id back.
    SetSelectedAirfield(airfields.SelectedAirfield());
    UpdateFlyButton();
    condition.SetAirfield(SelectedAirfieldId());
}

void MAP_HQ_DIALOG::FillMissionLists(int camp) {
    // A fill for a foreign camp leaves the lists alone. When the player has no camp, -1 passes
    // this test and each list's Fill clears itself and stops.
    if (camp != PlayerCamp())
        return;
    offensive.other = &defensive;
    defensive.other = &offensive;
    offensive.Fill(camp);
    defensive.Fill(camp);
}

void MAP_HQ_DIALOG::OnMapPressed() {
    offensive.UnselectAll();
    defensive.UnselectAll();
}

void MAP_HQ_DIALOG::OnAirfieldCampChange(int airfield, int camp) {
    if (SingleGroupGame()) {
        HQ::RedrawMap(map.View());
        return;
    }
    HQ_AIRFIELD found;
    // An airfield already listed under the new camp needs no change. With player camp 1, a move
    // from 1 to 3 removes it from the box, 3 to 1 adds it, and 2 to 3 only redraws the map.
    if (!FindAirfield(airfield, found) || found.camp == camp)
        return;
    if (found.camp == PlayerCamp())
        airfields.RemoveAirfield(airfield);
    else if (camp == PlayerCamp())
        airfields.AddAirfield(airfield);
    HQ::RedrawMap(map.View());
}

void MAP_HQ_DIALOG::OnSceneCaptured(const EVENT_LOBBY_CAPTURE_SCENE& event) {
    // Only the scene's first airfield is passed on; a negative answer means there is none to move.
    const int airfield = HqWorld().SceneFirstAirfield(event.scene);
    if (airfield >= 0)
        OnAirfieldCampChange(airfield, event.camp);
}

void MAP_HQ_DIALOG::BeforeDraw(int flag) {
    ART_HQ_DIALOG::BeforeDraw(flag);
    map.DrawWorldLayer();
    panels.Refresh(HQ::ShowsHoldings());
    colours.choice.UpdateDefaultButton();
    clock.Update(HQ::MapScreenNow());
    militaryTime.SetText(clock.WorldText().c_str());
    currentTime.SetText(clock.LocalText().c_str());
}

}  // namespace UI
