#include "cockpit/hosts/program_result_view.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The result display's shade: red 150 under an alpha held within 0..255.
TEST(ResultView, TheShadeIsDarkRedUnderTheDisplaysAlpha) {
    const struct {
        int alpha;
        std::uint32_t colour;
    } cases[] = {
        {0, 0x00960000u}, {128, 0x80960000u}, {255, 0xFF960000u}, {300, 0xFF960000u}, {-5, 0x00960000u}};
    for (const auto& c : cases) EXPECT_EQ(COCKPIT::ResultShadeColour(c.alpha), c.colour) << c.alpha;
}

}  // namespace
