/*
 * Steps the map scale that all views share, where a smaller number is closer. Buttons and wheel
 * both end in ZoomIn or ZoomOut, which stop at the limits, reset the maps and then refresh the
 * buttons.
 */
#include "hq/maps/map_zoom.h"

#include "dialogs/dialog.h"
#include "hud/map_view.h"

namespace HQ {

namespace {

constexpr int kClosestLevel = MAPI::kSmallMapLimit + 1;

// Worked out on each call from the shared state; with 4 zoom levels the scale runs from the limit
// + 1 to the limit + 4.
int WholeMapLevel() {
    return MAPI::kSmallMapLimit + MAPI::MapState().zoomLevels;
}

}  // namespace

ZOOM_BUTTON::ZOOM_BUTTON(MAP_ZOOM& zoom, int step)
    : BUTTON_TEXTURED_UP_REACTION(step < 0 ? "ZOOM_PLUS_BUTTON" : "ZOOM_MINUS_BUTTON"),
      zoom_(zoom),
      step_(step) {}

int ZOOM_BUTTON::OnClick() {
    step_ < 0 ? zoom_.ZoomIn() : zoom_.ZoomOut();
    return 1;
}

void MAP_ZOOM::ZoomIn() {
    int& scale = MAPI::MapState().scale;
    // The wheel does not pass through the buttons' enabled state, so the limit is tested here too.
    if (scale <= kClosestLevel)
        return;
    scale -= 1;
    MAPI::ResetAllMaps(1);
    UpdateZoomButtons();
}

void MAP_ZOOM::ZoomOut() {
    int& scale = MAPI::MapState().scale;
    if (scale >= WholeMapLevel())
        return;
    scale += 1;
    MAPI::ResetAllMaps(1);
    UpdateZoomButtons();
}

void MAP_ZOOM::UpdateZoomButtons() {
    const int scale = MAPI::MapState().scale;
    plus.Enable(scale > kClosestLevel ? 1 : 0);
    minus.Enable(scale < WholeMapLevel() ? 1 : 0);
}

int MAP_ZOOM::OnWheel(const UI::DIALOG& dialog, bool up) {
    if (dialog.focused == nullptr)
        up ? ZoomIn() : ZoomOut();
    return 1;
}

}  // namespace HQ
