/*
 * Starts the keyboard-layout store over the writable folder when layouts are loaded.
 */
#include "controls/hosts/program_key_layouts.h"

#include "controls/layouts/layout_store.h"
#include "prefs/game_data.h"

namespace GAME {

void PROGRAM_KEY_LAYOUTS::LoadKeyLayouts() {
    KEYBOARD_LAYOUT::Init(GetWritableFolder());
}

}  // namespace GAME
