/*
 * Checks the translation from window scancodes to PC key codes and the packing of modifier state
 * into the high bits of an int. Sample pairs pin exact codes, and a sweep over a range of
 * scancodes then catches gaps and duplicates that the samples would miss.
 */
#include "platform/devices/key_map.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(KeyMapTest, MapsWindowScancodesToPcScanCodes) {
    struct CASE {
        int scancode;
        int keyCode;
    };
    // Right Ctrl is the left Ctrl code plus 0x100 (0x1D and 0x11D), so a key code does not fit in
    // one byte.
    const CASE cases[] = {
        {platform::SCANCODE_A, 0x1E},         {platform::SCANCODE_Z, 0x2C},
        {platform::SCANCODE_1, 0x02},         {platform::SCANCODE_0, 0x0B},
        {platform::SCANCODE_ESCAPE, 0x01},    {platform::SCANCODE_GRAVE, 0x29},
        {platform::SCANCODE_F1, 0x3B},        {platform::SCANCODE_F12, 0x58},
        {platform::SCANCODE_UP, 0xC8},        {platform::SCANCODE_DELETE, 0xD3},
        {platform::SCANCODE_KP_ENTER, 0x9C},  {platform::SCANCODE_KP_7, 0x47},
        {platform::SCANCODE_KP_DIVIDE, 0xB5}, {platform::SCANCODE_LCTRL, 0x1D},
        {platform::SCANCODE_RCTRL, 0x11D},    {platform::SCANCODE_RALT, 0x138},
        {platform::SCANCODE_RSHIFT, 0x36},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(platform::KeyCodeFromScancode(c.scancode), c.keyCode) << c.scancode;
    }
    // 0 means no code; scancodes below and past the table's range must give it too.
    const int unmapped[] = {-1, 0, platform::SCANCODE_LGUI, platform::SCANCODE_PRINTSCREEN,
                            platform::SCANCODE_COUNT};
    for (int scancode : unmapped) {
        EXPECT_EQ(platform::KeyCodeFromScancode(scancode), 0) << scancode;
    }
}

TEST(KeyMapTest, NoTwoMainKeysShareACode) {
    // Every letter, digit and function key has a code of its own.
    std::set<int> codes;
    // The sweep also takes in the keys numbered between the letters and F12, so each of them needs
    // a distinct nonzero code.
    for (int scancode = platform::SCANCODE_A; scancode <= platform::SCANCODE_F12; ++scancode) {
        const int code = platform::KeyCodeFromScancode(scancode);
        if (scancode == platform::SCANCODE_NONUSHASH) {
            continue;  // the same key as backslash on other layouts
        }
        EXPECT_NE(code, 0) << scancode;
        EXPECT_TRUE(codes.insert(code).second) << scancode;
    }
}

TEST(KeyMapTest, ModifierBits) {
    EXPECT_EQ(platform::KeyModifierBits(0, 0, 0), 0);
    EXPECT_EQ(platform::KeyModifierBits(1, 0, 0), 0x40000000);
    EXPECT_EQ(platform::KeyModifierBits(0, 1, 0), 0x20000000);
    // The third modifier adds 0x80000000, the sign bit of an int, so the sum is compared as
    // unsigned.
    EXPECT_EQ(static_cast<unsigned>(platform::KeyModifierBits(1, 1, 1)), 0xE0000000u);
}

}  // namespace
