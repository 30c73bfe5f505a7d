#include "setup/mixer_volumes.h"

namespace MIXER_VOLUMES {

namespace {

int g_open = 0;
CONTROL g_controls[CONTROL_COUNT];

}  // namespace

void Open() {
    g_open = 0;
    for (CONTROL& control : g_controls) control = CONTROL();
    // The system offers no mixer 0: the open fails and the mixer stays closed.
}

void Close() {
    if (!g_open)
        return;
    g_open = 0;
}

int IsOpen() {
    return g_open;
}

const CONTROL& GetControl(int kind) {
    return g_controls[kind];
}

void StartupHook() {}

}  // namespace MIXER_VOLUMES
