#pragma once

// The headquarters' answer to what the steps ask of the arena's screens
// (HQ_SCREENS): the arena map, the plane headquarters and the no-free-place
// notice. The shell installs it.

#include "ui/hq_screens.h"

namespace HQ {

class PROGRAM_HQ_SCREENS : public HQ_SCREENS {
public:
    void OpenArenaMap() override;
    void OpenPlaneHq() override;
    void OpenNoPlace() override;
    // The dialog remembered by the video page's restart (preferences.video_restart.h).
    void RestoreArenaAfterVideoRestart() override;
    UI::DIALOG* OpenPreferences() override;
    int VideoRestartTypeOf(const UI::DIALOG& dialog) override;
};

}  // namespace HQ
