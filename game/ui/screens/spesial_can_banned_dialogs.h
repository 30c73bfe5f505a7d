#pragma once

// The ban reaction of the headquarters' and arena's screens: as the plain one
// it closes every dialog and takes the player back one stage, then tells how
// long the ban lasts in a counting box of 20 s (the counter on the notice's
// line).

#include "core/text/strings.h"
#include "ui/screens/can_banned_dialogs.h"

namespace UI {

class SPESIAL_CAN_BANNED_DIALOGS : public CAN_BANNED_DIALOGS {
public:
    static constexpr int kNoticeMs = 20000;

    void Receive(NET::EVENT_BANNED_PLAYER& event) override;
};

// The notice for a ban of that many seconds: minutes and seconds (text 1650),
// seconds alone (1651) or, for no length, text 290.
CORE::STRING BanNotice(std::int32_t seconds);

}  // namespace UI
