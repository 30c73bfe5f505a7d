/*
 * Holds one hook, set through its address; while null, calling does nothing.
 */
#include "core/base/pre_fatal_hook.h"

namespace CORE {

namespace {
CORE_HOOK preFatalHook = nullptr;
}  // namespace

CORE_HOOK* PreFatalHook() {
    return &preFatalHook;
}

void CallPreFatalHook() {
    if (preFatalHook)
        preFatalHook();
}

}  // namespace CORE
