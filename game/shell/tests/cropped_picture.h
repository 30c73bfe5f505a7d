#pragma once

// Test support: a part of a program screenshot compared at full size with
// its golden (small details a reduced picture would average away).

#include "shell/tests/shell_golden_check.h"
#include "testbed/testing/golden_pictures.h"

namespace APP_TEST {

// The rectangle of the picture (inside it) as a picture of its own.
inline TESTING::PICTURE Cropped(const TESTING::PICTURE& shot, int left, int top, int width, int height) {
    TESTING::PICTURE part;
    part.width = width;
    part.height = height;
    for (int y = top; y < top + height; ++y)
        part.rgb.insert(part.rgb.end(), shot.At(left, y), shot.At(left, y) + 3 * width);
    return part;
}

// The golden check of such a part: its own size, the share of pixels past
// the tolerance allowed.
inline TESTING::GOLDEN_CHECK FullSizeCheck(const TESTING::PICTURE& part, double allowedShare) {
    TESTING::GOLDEN_CHECK check = ShellGoldenCheck();
    check.width = part.width;
    check.height = part.height;
    check.allowedShare = allowedShare;
    return check;
}

}  // namespace APP_TEST
