/*
 * Shows a message box and uses its idle calls as a small state machine to replace the world while
 * the message is on screen.
 */
#include "arena_setup/options/terrain_popup.h"

#include "arena_setup/options/terrain_change.h"
#include "dialogs/drawing.h"
#include "files/game_texts.h"

namespace UI {

void OPTIONS_POPUP_DIALOG::AfterControlsDrawn(int flag) {
    BORDERED_DIALOG::AfterControlsDrawn(flag);
    // Drawn after the base class has finished, so the veil lies over the controls too.
    FillRect(OPT_MN_NEW_TERRAIN::kVeilColour, ScreenRect());
}

OPT_MN_NEW_TERRAIN::OPT_MN_NEW_TERRAIN(int terrainNumber, int x, int y) : terrain(terrainNumber) {
    name = "OPT_MN_NEW_TERRAIN";
    background = TEXTURE_DESC("GUI_\\main_pod.jpg", "", 0.4925f, 0.12666667f, 0.88875f, 0.45f, 255);
    Prompt.colour = 0;
    Prompt.SetRect(RECT{0, 35, 319, 74});  // 320 x 40, edges inclusive
    Prompt.SetAlignment(kAlignCenter);
    MoveTo(x, y);
    SetSize(kWidth, kHeight);
    colour = kColour;
    Prompt.SetText(GAME::GameText(kMessageText));
}

int OPT_MN_NEW_TERRAIN::OnIdle(int, int) {
    switch (state) {
        case 0:
            // The first call only moves the state on: ChangeTerrain blocks until the load is done,
            // so the message needs a frame of its own beforehand.
            state = 1;
            return 1;
        case 1:
            ChangeTerrain(terrain);
            state = 2;
            return 1;
        case 2:
            return 0;
        default:
            return 1;
    }
}

}  // namespace UI
