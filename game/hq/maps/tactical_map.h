#pragma once

// The tactical map control of the HQ and arena map screens: the picture
// control "TACTICAL_MAP" over which the screen's dialog map view draws. It
// turns the mouse into the view's operations (hover, drag with the hand
// cursor, on the HQ map the airfield chosen by a double click) and publishes
// the blinking airfield; the zoom buttons and the wheel step the program-wide
// map scale (map_zoom.h).
//
//     struct SCREEN : UI::DIALOG, HQ::TACTICAL_MAP_OWNER {
//         HQ::TACTICAL_MAP map{HQ::MAP_SCREEN_KIND::kHq, *this};
//         HQ::MAP_ZOOM zoom;  // after LoadFromFile: map.CreateView(); zoom.UpdateZoomButtons();
//     };

#include <memory>

#include "dialogs/control.h"

namespace MAPI {
class MAP;
}

namespace HQ {

enum class MAP_SCREEN_KIND { kHq, kArena };

// What the control asks of the screen that holds it.
class TACTICAL_MAP_OWNER {
public:
    virtual ~TACTICAL_MAP_OWNER() = default;
    // The airfield the HQ map blinks, -1 for none.
    virtual int SelectedAirfield() const { return -1; }
    // Selects the airfield in the screen's airfield box as a user choice
    // would; 1 when it was in the box and selectable.
    virtual int SelectAirfield(int /*airfield*/) { return 0; }
    // A press on the HQ map: the screen clears its mission lists' selections.
    virtual void OnMapPressed() {}
};

class TACTICAL_MAP : public UI::PICTURE {
public:
    // Joins the dialog being built by the name "TACTICAL_MAP".
    TACTICAL_MAP(MAP_SCREEN_KIND kind, TACTICAL_MAP_OWNER& owner);
    // No airfield blinks, the view goes and every other view is redrawn.
    ~TACTICAL_MAP() override;

    // Once the description is read: the dialog map view over the control's
    // rectangle in pixels (the view opens at the whole-map level).
    void CreateView();
    MAPI::MAP* View() const { return view_.get(); }

    // The hand cursor (dragging) or the game cursor in the dialog's slot.
    void SetHandCursor(int on);
    int HandFlag() const { return hand_; }

    int OnMouseMove(int x, int y) override;
    int OnMouseLeave(int x, int y) override;
    int OnDoubleClick(int x, int y) override;
    int OnLeftButtonUp(int x, int y) override;
    int OnLeftButtonDown(int x, int y) override;
    void Process(int flag) override;
    // The screen's before-draw hook: the view's drawers of layer 1.
    void DrawWorldLayer();

private:
    bool Inside(int x, int y) const;
    void SetZoomPoint(int x, int y, int drag, int start);
    void ChooseHoveredAirfield();

    MAP_SCREEN_KIND kind_;
    TACTICAL_MAP_OWNER& owner_;
    int hand_ = 0;
    std::unique_ptr<MAPI::MAP> view_;
};

}  // namespace HQ
