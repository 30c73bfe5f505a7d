#pragma once

// Completion of the object-file readers' registry at the end of start-up.
// A start-up holder of level 666 (the last ordinary level) runs the hook that
// the readers install; without readers in the program nothing happens.
//
// The readers install their completion from a static initialiser in an
// anonymous namespace:
//     [[maybe_unused]] const bool registered = [] {
//         *CORE::ObjectReadersFinalizeHook() = &SPECREG::FinalizeRegistry;
//         return true;
//     }();

namespace CORE {

using READERS_FINALIZE_HOOK = void (*)();
READERS_FINALIZE_HOOK* ObjectReadersFinalizeHook();

}  // namespace CORE

// Held by WAKEUP<WAKEUP_AND_FINALIZE,666>: creating it completes the readers'
// registry.
struct WAKEUP_AND_FINALIZE {
    WAKEUP_AND_FINALIZE();
};
