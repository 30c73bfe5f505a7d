#pragma once

// The program runs' golden pictures: the comparison of engine/testing.

#include "testing/golden_pictures.h"

namespace TESTBED_TESTING {
using namespace TESTING;
}  // namespace TESTBED_TESTING
