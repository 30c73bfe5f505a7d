/*
 * Hands entering to the HQ frame, then marks the map tab.
 */
#include "hq/pages/map_hq_dialog.h"

namespace UI {

MAP_HQ_DIALOG::MAP_HQ_DIALOG(int entering) : ART_HQ_DIALOG(entering) {
    name = "MAP_HQ_DIALOG";
    ShowOwnTab(mapButton);
}

}  // namespace UI
