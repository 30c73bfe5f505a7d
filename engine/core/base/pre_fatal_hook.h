#pragma once

namespace CORE {

// The hook the default fatal handler calls before it reports; the engine
// layer sets it at its start and clears it at its end.
using CORE_HOOK = void (*)();
CORE_HOOK* PreFatalHook();
void CallPreFatalHook();

}  // namespace CORE
