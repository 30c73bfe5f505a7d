/*
 * Turns window-system scancodes into the game's one-byte key codes, and UTF-8 text into the
 * current code page. A key takes two steps: first to a PC scan code with an extended bit, from
 * fixed overrides or else the engine's key map, then to the game's code, directly or through a
 * table for extended keys. Text takes a separate path: it is decoded to code points, re-encoded as
 * UTF-16 and converted from there.
 */
#include "platform/devices/game_keys.h"

#include <vector>

#include "platform/devices/key_map.h"
#include "platform/system/codepage.h"

namespace platform {

namespace {

// Keys whose scan codes the window system sends differently from the engine's
// key map, or that the map leaves out.
struct SCAN_OVERRIDE {
    int scancode;
    int scan;
    bool extended;
};
constexpr SCAN_OVERRIDE kOverrides[] = {
    {SCANCODE_PAUSE, 0x45, false}, {SCANCODE_PRINTSCREEN, 0x37, true},         {SCANCODE_LGUI, 0x5B, true},
    {SCANCODE_RGUI, 0x5C, true},   {101 /* application (menu) */, 0x5D, true},
};

struct EXTENDED_CODE {
    int scan;
    int code;
};
// The extended keys 29, 56 and 69 get the same code as their plain counterparts; the others map
// into 191-207.
constexpr EXTENDED_CODE kExtendedCodes[] = {
    {28, 202}, {29, 29},  {53, 201}, {55, 206}, {56, 56},  {69, 69},  {70, 207},
    {71, 191}, {72, 192}, {73, 193}, {75, 194}, {77, 195}, {79, 196}, {80, 197},
    {81, 198}, {82, 199}, {83, 200}, {91, 203}, {92, 204}, {93, 205},
};

// One code point of UTF-8 from text[i]; advances i. Broken sequences give U+FFFD.
char32_t NextCodePoint(const std::string& text, std::size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0)
        return 0xFFFD;
    char32_t value = lead & (0x3F >> more);
    for (; more > 0; --more) {
        // The offending byte is not consumed, so it starts the next code point: C3 41 gives U+FFFD
        // and then A.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        value = (value << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return value > 0x10FFFF ? 0xFFFD : value;
}

}  // namespace

SCAN_KEY ScanKeyFromScancode(int scancode, bool ctrlHeld) {
    // Must come before the table, whose Pause entry would win with 0x45 and no extended bit; 0x46
    // extended ends as game code 207.
    if (scancode == SCANCODE_PAUSE && ctrlHeld)
        return SCAN_KEY{0x46, true};
    for (const SCAN_OVERRIDE& o : kOverrides) {
        if (o.scancode == scancode)
            return SCAN_KEY{o.scan, o.extended};
    }
    const int code = KeyCodeFromScancode(scancode);
    if (code >= 0x100)
        return SCAN_KEY{code & 0xFF, true};
    // Here the top bit marks an extended key: 0x9D becomes scan 0x1D with the bit set, which is
    // game code 29.
    if (code >= 0x80)
        return SCAN_KEY{code & 0x7F, true};
    return SCAN_KEY{code, false};
}

int GameKeyFromScan(int scan, bool extended) {
    if (!extended)
        return scan > 0 && scan < 128 ? scan : 0;
    for (const EXTENDED_CODE& e : kExtendedCodes) {
        if (e.scan == scan)
            return e.code;
    }
    return 0;
}

int GameKeyFromScancode(int scancode, bool ctrlHeld) {
    const SCAN_KEY key = ScanKeyFromScancode(scancode, ctrlHeld);
    return GameKeyFromScan(key.scan, key.extended);
}

std::string TextToCodePage(const char* utf8) {
    const std::string text = utf8 != nullptr ? utf8 : "";
    std::u16string wide;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = NextCodePoint(text, i);
        if (c < 0x20 || c == 0x7F)
            continue;
        if (c >= 0x10000) {
            // UTF-16 needs a surrogate pair here: U+1F600 leaves 0xF600, which splits into D83D
            // and DE00.
            c -= 0x10000;
            wide.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            wide.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            wide.push_back(static_cast<char16_t>(c));
        }
    }
    if (wide.empty())
        return {};
    const int length = static_cast<int>(wide.size());
    // The first call only measures, so that the second has a buffer of the right size.
    const int needed = WideToMultiByte(wide.data(), length, nullptr, 0);
    std::string out(static_cast<std::size_t>(needed), '\0');
    out.resize(static_cast<std::size_t>(WideToMultiByte(wide.data(), length, out.data(), needed)));
    return out;
}

}  // namespace platform
