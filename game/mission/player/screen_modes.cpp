/*
 * Switches between the flight view and the pages by undoing the old page's effects before applying
 * the new one's. The cursor count stays at 0 or 1, so the host is told only when the cursor really
 * changes.
 */
#include "mission/player/screen_modes.h"

namespace MISSION_LOOP {

SCREEN_MODE_HOST::~SCREEN_MODE_HOST() = default;

void GAME_SCREEN_MODES::SetGameScreenMode(int mode, bool showCursor) {
    if (locked_)
        return;
    if (!showCursor)
        HideCursorOnce();
    LeaveCurrent();
    mode_ = mode;
    // Going from one cursor page to the next leaves the count at 1, so a single hide is enough to
    // bring it back to 0.
    if (showCursor && cursorCount_ < 1) {
        cursorCount_ = 1;
        host_.ShowGameCursor(true);
    }
    Enter(mode);
}

void GAME_SCREEN_MODES::LeaveGameScreenMode() {
    HideCursorOnce();
    LeaveCurrent();
    mode_ = kFlightView;
}

void GAME_SCREEN_MODES::Reset() {
    if (mode_ != kFlightView)
        LeaveCurrent();
    mode_ = kFlightView;
    locked_ = false;
}

void GAME_SCREEN_MODES::HideCursorOnce() {
    if (cursorCount_ <= 0)
        return;
    if (--cursorCount_ == 0)
        host_.ShowGameCursor(false);
}

void GAME_SCREEN_MODES::LeaveCurrent() {
    if (HasKeyTable(mode_))
        host_.DetachModeKeys(mode_);
    if (mode_ == kMap) {
        if (host_.ViewCentreReports())
            host_.SuspendViewCentreReports();
        host_.MapZoomOff();
    }
}

void GAME_SCREEN_MODES::Enter(int mode) {
    if (mode == kMap)
        host_.MapOpened();
    if (HasKeyTable(mode))
        host_.AttachModeKeys(mode);
    if (mode == kMap && host_.ViewCentreReports())
        host_.ResumeViewCentreReports();
}

}  // namespace MISSION_LOOP
