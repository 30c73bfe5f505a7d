#include "shell/pause_text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The notice shows in the even 200 ms steps of the system clock, also
// across the clock's wrap.
TEST(PauseText, BlinksOffEveryOther200Milliseconds) {
    const struct {
        std::uint32_t ms;
        bool shown;
    } cases[] = {{0, true},   {199, true},   {200, false},        {399, false},
                 {400, true}, {1000, false}, {0xFFFFFFFFu, true}, {0xFFFFFF37u, false}};
    for (const auto& c : cases) EXPECT_EQ(SHELL::PauseTextShown(c.ms), c.shown) << c.ms;
}

}  // namespace
