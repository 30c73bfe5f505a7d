/*
 * Holds the one shared set of help hooks, built on first use.
 */
#include "controls/key_def.h"

namespace GAME {

KEY_HELP_HOOKS& KeyHelpHooks() {
    static KEY_HELP_HOOKS hooks;
    return hooks;
}

}  // namespace GAME
