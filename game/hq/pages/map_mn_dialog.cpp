/*
 * Builds the arena frame without using entering or focus, then marks the strategic tab.
 */
#include "hq/pages/map_mn_dialog.h"

namespace UI {

MAP_MN_DIALOG::MAP_MN_DIALOG(int entering, int focus) : ART_MN_DIALOG() {
    static_cast<void>(entering);
    static_cast<void>(focus);
    name = "MAP_MN_DIALOG";
    ShowOwnTab(strategicButton);
}

}  // namespace UI
