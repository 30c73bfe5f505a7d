/*
 * Changes the camera type in a fixed order: the use counter, then Leave for the old type, then
 * Enter for the new one.
 */
#include "film/player/film_camera.h"

#include "film/player/film_commands.h"

namespace FILM {

bool FILM_CAMERA::Set(int type, bool keep) {
    if (locked_ || (type != kHelpCamera && lockedButHelp_))
        return false;
    if (!keep)
        LowerUses();
    // Leave reads type_, so it must run before the new type is stored.
    Leave();
    type_ = type;
    if (keep && uses_ == 0)
        uses_ = 1;
    Enter();
    return true;
}

void FILM_CAMERA::Reset() {
    if (type_ == kDefaultCamera)
        return;
    LowerUses();
    Leave();
    // No Enter follows, as the default type has no keys to bind there.
    type_ = kDefaultCamera;
}

void FILM_CAMERA::Leave() {
    if (type_ == kHelpCamera || type_ == kLogCamera || type_ == kMapCamera)
        seams_.LeaveKeys(type_);
    if (type_ == kMapCamera)
        seams_.MapShown(false);
}

void FILM_CAMERA::Enter() {
    if (type_ == kMapCamera)
        seams_.MapShown(true);
    if (type_ == kHelpCamera || type_ == kLogCamera || type_ == kMapCamera)
        seams_.EnterKeys(type_);
}

}  // namespace FILM
