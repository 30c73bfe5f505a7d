#pragma once

// The dialog toolkit's composition events, sent through the RECEIVER rings
// of their types (newest receiver first): texts in the program's code page,
// the cursor in bytes of the composition text.

#include "core/text/strings.h"

namespace UI {

struct DLG_IME_EVENT_START_COMPOSITION {};
struct DLG_IME_EVENT_CHANGE_COMPOSITION {
    CORE::STRING text;
    int cursor = 0;
};
struct DLG_IME_EVENT_FINISH_COMPOSITION {
    CORE::STRING text;
};
struct DLG_IME_EVENT_CANCEL_COMPOSITION {};

}  // namespace UI
