#include "core/runtime/object_readers_finalize.h"

#include "core/runtime/wakeup.h"

namespace CORE {

namespace {

constexpr int kFinalLevel = 666;

// A constant-initialised slot: safe to set from any static initialiser.
READERS_FINALIZE_HOOK readersFinalizeHook = nullptr;

WAKEUP<WAKEUP_AND_FINALIZE, kFinalLevel> wakeUpAndFinalize;

}  // namespace

READERS_FINALIZE_HOOK* ObjectReadersFinalizeHook() {
    return &readersFinalizeHook;
}

}  // namespace CORE

WAKEUP_AND_FINALIZE::WAKEUP_AND_FINALIZE() {
    if (CORE::READERS_FINALIZE_HOOK hook = *CORE::ObjectReadersFinalizeHook())
        hook();
}
