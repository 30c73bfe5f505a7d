#pragma once

// The gag notice both frames show on EVENT_GAG_PLAYER: the text for a gag of
// that many seconds (none left: text 1655; minutes and seconds: 1652;
// seconds alone: 1653) in the lobby's message box with one OK button, then
// the game client's pending gag value cleared.

#include <cstdint>

#include "core/text/strings.h"

namespace UI {

CORE::STRING GagNoticeText(std::int32_t seconds);
void ShowGagNotice(std::int32_t seconds);

}  // namespace UI
