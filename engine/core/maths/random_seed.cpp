#include <cstdlib>
#include <ctime>

namespace {

// The runtime library's random generator starts from the time of start-up.
[[maybe_unused]] const bool seeded = [] {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return true;
}();

}  // namespace
