#pragma once

// The shell's program runs compare their screenshots with the goldens of
// this folder; a mismatch leaves its pictures in the build.

#include "testbed/testing/golden_pictures.h"

inline TESTBED_TESTING::GOLDEN_CHECK ShellGoldenCheck() {
    TESTBED_TESTING::GOLDEN_CHECK check;
    check.goldenFolder = OXLIN_GOLDEN_FOLDER;
    check.failureFolder = OXLIN_GOLDEN_FAILURES;
    return check;
}
