/*
 * Chooses the notice's line from the player's plane type once, while the dialog is built, and
 * sends both ways out, the CANCEL button and Escape, through one helper that creates the arming
 * page. The plane lookup yields null when there is nothing to read, and the text choice accepts
 * that null, so the constructor needs no checks of its own.
 */
#include "hq/notices/noplace_af_dialog.h"

#include "base/interfaces.h"
#include "dialogs/dialog_stack.h"
#include "files/game_texts.h"
#include "hq/arming/plane_hq_dialog.h"
#include "hq/frames/gag_notice.h"
#include "mission/core/mission_runtime.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/player_plane.h"

namespace UI {
namespace {

constexpr std::size_t kSpotClassByte = 20;
constexpr int kEscape = 27;

// Null when the mission runtime is not installed, when it holds no mission, or when there is no
// current plane.
const PLANES::PLN_INFO* PlayerPlaneType() {
    MISSION_RUNTIME* mission = GAME::Installed<MISSION_RUNTIME>();
    if (mission == nullptr || !mission->Exists())
        return nullptr;
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    return plane != nullptr ? &plane->TypeInfo() : nullptr;
}

void BackToArming() {
    new PLANE_HQ_DIALOG(1);
}

}  // namespace

int NoPlaceTextId(const PLANES::PLN_INFO* playerType) {
    if (playerType == nullptr)
        return NOPLACE_AF_DIALOG::kSpotText;
    // A record too short to hold the byte counts as class 1.
    if (playerType->bytes.size() <= kSpotClassByte || playerType->bytes[kSpotClassByte] == 1)
        return NOPLACE_AF_DIALOG::kSpotText;
    return NOPLACE_AF_DIALOG::kOtherText;
}

NOPLACE_AF_DIALOG::NOPLACE_AF_DIALOG() : TIMEOUT_DIALOG("NOPLACE_AF_DIALOG") {
    if (MISSION_RUNTIME* mission = GAME::Installed<MISSION_RUNTIME>())
        mission->ClearNoFreePlace();
    LoadFromFile("Nopl_AF_dlg.txt");
    text.SetText(GAME::GameText(NoPlaceTextId(PlayerPlaneType())));
}

void NOPLACE_AF_DIALOG::Receive(NET::EVENT_GAG_PLAYER& event) {
    ShowGagNotice(event.value);
}

int NOPLACE_AF_DIALOG::OnKeyDownPre(int code, int isKey) {
    // The base class sees the key first; when it answers 0, the Escape test below is never
    // reached.
    if (TIMEOUT_DIALOG::OnKeyDownPre(code, isKey) == 0)
        return 0;
    if (code == kEscape && isKey == 0 && !LeftShiftDown() && !RightShiftDown()) {
        BackToArming();
        return 0;
    }
    return 1;
}

int NOPLACE_AF_DIALOG::CANCEL_BUTTON::OnClick() {
    BackToArming();
    return 0;
}

}  // namespace UI
