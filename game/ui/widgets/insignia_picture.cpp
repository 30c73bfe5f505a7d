/*
 * Maps a camp number to a flag picture and remembers the camp shown.
 */
#include "ui/widgets/insignia_picture.h"

namespace UI {
namespace {

// The flags leave the right fifth of their 1024-wide pictures unused.
constexpr float kFlagRight = 0.796875f;
// The camp number is the index here, so the order matters; kCamps follows the array's length.
const char* const kFlags[] = {"GUI_\\ART_US.jpg", "GUI_\\ART_GB.jpg", "GUI_\\ART_SU.jpg", "GUI_\\ART_GE.jpg",
                              "GUI_\\ART_JP.jpg"};
constexpr int kCamps = static_cast<int>(sizeof kFlags / sizeof kFlags[0]);

}  // namespace

ART_INSIGNIA_PICTURE::ART_INSIGNIA_PICTURE() : PICTURE("INSIGNIA_PICTURE") {
    thickness = 0;
    colour = 0;
}

void ART_INSIGNIA_PICTURE::SetCamp(int camp, int onlyWhenChanged) {
    // A new picture already has camp -1, so SetCamp(-1, 1) on it returns here and leaves the
    // background alone.
    if (onlyWhenChanged != 0 && camp == currentCamp)
        return;
    if (camp < -1 || camp >= kCamps)
        return;
    currentCamp = camp;
    if (camp == -1)
        background = TEXTURE_DESC("", "", 0.0f, 0.0f, 1.0f, 1.0f, 255);
    else
        background = TEXTURE_DESC(kFlags[camp], "", 0.0f, 0.0f, kFlagRight, 1.0f, 255);
}

}  // namespace UI
