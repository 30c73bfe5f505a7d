/*
 * Converts text between the code page the program uses and the UTF-8 that SDL's clipboard uses,
 * with UTF-16 as the step between. Reading goes from SDL through CodePageFromUtf8, writing goes
 * through Utf8FromCodePage to SDL. The clipboard calls first check that SDL's video subsystem is
 * running, while the two conversions work without it.
 */
#include "platform/display/clipboard.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/system/codepage.h"

namespace platform {

namespace {

// UTF-8 to UTF-16; malformed bytes are skipped.
std::u16string Utf16FromUtf8(const std::string& utf8) {
    std::u16string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // The lead byte's high bits tell how many continuation bytes follow, and its low bits
        // start the code. C3 A9 gives extra 1 and code 3, then (3 << 6) | 29 hex = E9.
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, code = lead & 0x07;
        } else {
            ++i;
            continue;
        }
        if (i + static_cast<std::size_t>(extra) >= utf8.size())
            break;  // a character cut short at the end
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read again as
            // a possible lead: C3 41 still yields the letter A.
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        // Codes above FFFF need a surrogate pair: 1F600 less 10000 is F600, which splits into D83D
        // and DE00. Surrogate codes and values above 10FFFF match neither branch and are dropped.
        if (code >= 0x10000 && code <= 0x10FFFF) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else if (code < 0xD800 || (code >= 0xE000 && code < 0x10000)) {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

// Each further byte carries six bits under the marker 80, the highest bits first: 20AC becomes E2
// 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string CodePageFromUtf8(const std::string& utf8) {
    const std::u16string wide = Utf16FromUtf8(utf8);
    std::string out;
    // One character at a time, so that one without a mapping can be dropped.
    for (std::size_t i = 0; i < wide.size(); ++i) {
        // Both halves of a surrogate pair go into one call, since neither half is a character
        // alone; the loop's end then steps over the second.
        const int units = (wide[i] >= 0xD800 && wide[i] < 0xDC00 && i + 1 < wide.size()) ? 2 : 1;
        char bytes[4] = {};
        const int n = WideToMultiByte(wide.data() + i, units, bytes, sizeof bytes, '\0');
        for (int k = 0; k < n; ++k)
            if (bytes[k] != '\0')
                out += bytes[k];
        i += static_cast<std::size_t>(units - 1);
    }
    return out;
}

std::string Utf8FromCodePage(const std::string& text) {
    const int length = static_cast<int>(text.size());
    // The first call has no output buffer and only asks for the length. The extra element keeps
    // the buffer non-empty for empty text.
    const int needed = MultiByteToWide(text.data(), length, nullptr, 0);
    std::vector<char16_t> wide(static_cast<std::size_t>(needed) + 1);
    const int n = MultiByteToWide(text.data(), length, wide.data(), needed);
    std::string out;
    for (int i = 0; i < n; ++i) {
        std::uint32_t code = wide[static_cast<std::size_t>(i)];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < n) {
            const std::uint32_t low = wide[static_cast<std::size_t>(i) + 1];
            // Joins a surrogate pair back into one code: D83D DE00 gives 10000 + F400 + 200 =
            // 1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            ++i;
        }
        AppendUtf8(out, code);
    }
    return out;
}

bool ClipboardHasText() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_HasClipboardText() == SDL_TRUE;
}

std::optional<std::string> GetClipboardText() {
    if (!ClipboardHasText())
        return std::nullopt;
    char* utf8 = SDL_GetClipboardText();
    if (utf8 == nullptr)
        return std::nullopt;
    std::string text = CodePageFromUtf8(utf8);
    // SDL allocated this buffer, so SDL_free must release it, after the conversion has made its
    // own string.
    SDL_free(utf8);
    return text;
}

bool SetClipboardText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    return SDL_SetClipboardText(Utf8FromCodePage(text).c_str()) == 0;
}

}  // namespace platform
