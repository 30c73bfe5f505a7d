#pragma once

// A bordered dialog with a time-out on the game clock that fires once per
// StartTimeout, while the dialog is on top: OnTimeOut answering 0 closes it.

#include <cstdint>

#include "dialogs/dialog.h"

namespace UI {

class TIMEOUT_DIALOG : public BORDERED_DIALOG {
public:
    using BORDERED_DIALOG::BORDERED_DIALOG;

    void StartTimeout(std::uint32_t ms);
    int IsTimedOut() const;
    std::uint32_t GetRemainingTime() const;
    int OnIdlePost(int x, int y) override;
    virtual int OnTimeOut() { return 1; }

    int timeoutActive = 0;
    std::uint32_t timeoutStart = 0;
    std::uint32_t timeoutDuration = 0;
};

}  // namespace UI
