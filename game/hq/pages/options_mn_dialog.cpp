/*
 * Names the page and marks its tab; body constructs itself.
 */
#include "hq/pages/options_mn_dialog.h"

namespace UI {

OPTIONS_MN_DIALOG::OPTIONS_MN_DIALOG() : ART_MN_DIALOG() {
    name = "OPTIONS_MN_DIALOG";
    ShowOwnTab(optionsButton);
}

}  // namespace UI
