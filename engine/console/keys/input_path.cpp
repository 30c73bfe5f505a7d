/*
 * Keeps one process-wide flag, stored as 1 for any non-zero argument.
 */
#include "console/keys/input_path.h"

namespace CONSOLE {

namespace {
int g_inputPathOpen = 1;
}  // namespace

int IsInputPathOpen() {
    return g_inputPathOpen;
}

void SetInputPathOpen(int open) {
    g_inputPathOpen = open != 0 ? 1 : 0;
}

}  // namespace CONSOLE
