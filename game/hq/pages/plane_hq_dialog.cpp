/*
 * Passes entering to the HQ frame and marks the planes tab.
 */
#include "hq/pages/plane_hq_dialog.h"

namespace UI {

PLANE_HQ_DIALOG::PLANE_HQ_DIALOG(int entering) : ART_HQ_DIALOG(entering) {
    name = "PLANE_HQ_DIALOG";
    ShowOwnTab(changePlanesButton);
}

}  // namespace UI
