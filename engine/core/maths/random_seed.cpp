#include <ctime>

#include "core/maths/random15.h"

namespace {

// The engine's generator starts from the time of start-up.
[[maybe_unused]] const bool seeded = [] {
    SeedRandom15(static_cast<unsigned>(std::time(nullptr)));
    return true;
}();

}  // namespace
