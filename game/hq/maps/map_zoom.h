#pragma once

// The stepwise zoom of the map screens: the dialog range runs from 36001
// (closest) to 36000 + the view's zoom-step count (whole map). The two
// buttons step it when released, the dialog's wheel hooks when no control
// has the keyboard focus; every change redraws every view.

#include "dialogs/buttons.h"

namespace UI {
class DIALOG;
}

namespace HQ {

class MAP_ZOOM;

class ZOOM_BUTTON : public UI::BUTTON_TEXTURED_UP_REACTION {
public:
    // step -1: "ZOOM_PLUS_BUTTON" (closer); +1: "ZOOM_MINUS_BUTTON".
    ZOOM_BUTTON(MAP_ZOOM& zoom, int step);
    int OnClick() override;

private:
    MAP_ZOOM& zoom_;
    int step_;
};

class MAP_ZOOM {
public:
    // Both buttons join the dialog being built.
    MAP_ZOOM() = default;
    MAP_ZOOM(const MAP_ZOOM&) = delete;
    MAP_ZOOM& operator=(const MAP_ZOOM&) = delete;

    void ZoomIn();
    void ZoomOut();
    // Plus enabled exactly above 36001, minus exactly below the whole map.
    void UpdateZoomButtons();
    // The wheel post-hooks: zoom in (up) or out while no control of the
    // dialog holds the keyboard focus. Answers 1.
    int OnWheel(const UI::DIALOG& dialog, bool up);

    ZOOM_BUTTON plus{*this, -1};
    ZOOM_BUTTON minus{*this, 1};
};

}  // namespace HQ
