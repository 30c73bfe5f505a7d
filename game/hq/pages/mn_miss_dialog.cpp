#include "hq/pages/mn_miss_dialog.h"

namespace UI {

MN_MISS_DIALOG::MN_MISS_DIALOG() : ART_MN_DIALOG() {
    name = "MN_MISS_DIALOG";
    ShowOwnTab(missionsButton);
}

}  // namespace UI
