#pragma once

// The input of the dialog text targets: the first byte chooses the Japanese
// setting (its lowest bit, set on reading) and a width in steps (the other
// bits); the rest, up to the first zero, is the text. The setting returns to
// the plain one when the input goes out of scope.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dialogs/drawing.h"

namespace FUZZ {

// Ends the run as a finding when a property the target checks fails.
inline void Check(bool condition) {
    if (!condition)
        std::abort();
}

class DIALOG_TEXT_INPUT {
public:
    // size is at least 1.
    DIALOG_TEXT_INPUT(const std::uint8_t* data, std::size_t size)
        : widthSteps(data[0] >> 1), text(reinterpret_cast<const char*>(data + 1), size - 1) {
        text = text.substr(0, text.find('\0'));
        UI::SetJapaneseMode((data[0] & 1) != 0);
    }
    ~DIALOG_TEXT_INPUT() { UI::SetJapaneseMode(false); }
    DIALOG_TEXT_INPUT(const DIALOG_TEXT_INPUT&) = delete;
    DIALOG_TEXT_INPUT& operator=(const DIALOG_TEXT_INPUT&) = delete;

    int widthSteps;
    std::string text;
};

}  // namespace FUZZ
