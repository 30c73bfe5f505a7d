// Multibyte text: any bytes (up to the first zero) through the line
// breaker, the fitting count and the narrowing, in the Japanese setting and
// outside it (the first byte chooses the setting and the line width). The
// lines must cover the text's words in order, every line must start and end
// on a character boundary of the narrowed text, and the wrapping must end.

#include <string>
#include <vector>

#include "dialog_text_input.h"
#include "dialogs/drawing.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "dialogs/text/multibyte_text.h"
#include "fuzz_engine.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The character boundaries of text in the current setting.
std::vector<bool> Boundaries(const std::string& text) {
    std::vector<bool> at(text.size() + 1, false);
    for (std::size_t i = 0; i < text.size();) {
        at[i] = true;
        i += static_cast<std::size_t>(UI::MbCharLength(text.c_str() + i));
    }
    at[text.size()] = true;
    return at;
}

using FUZZ::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    UI_TESTING::RECORDING_HOST host;
    const FUZZ::DIALOG_TEXT_INPUT input(data, size);
    const std::string& text = input.text;
    const int width = input.widthSteps * 4;

    const int fitting = UI::CountFittingBytes(text.c_str(), width, 0);
    Check(fitting >= 0 && fitting <= static_cast<int>(text.size()) &&
          Boundaries(text)[static_cast<std::size_t>(fitting)]);
    const int breakAt = UI::FindLineBreak("", text.c_str(), width, 0);
    Check(breakAt >= 0 && breakAt <= static_cast<int>(text.size()) &&
          Boundaries(text)[static_cast<std::size_t>(breakAt)]);
    CORE::STRING narrow;
    UI::ToSingleByteText(narrow, text.c_str());
    int cursor = 0;
    CORE::STRING normal;
    UI::NormalizeDoubleByteText(normal, cursor, text.c_str(), static_cast<int>(text.size()) / 2);
    const std::string normalised = normal.c_str();
    Check(cursor >= 0 && cursor <= static_cast<int>(normalised.size()));

    // Walks the lines against the normalised text: blanks may stand for any
    // run of blanks, everything else must match byte for byte.
    const std::vector<bool> boundary = Boundaries(normalised);
    UI::SetWrapText(text.c_str());
    std::size_t p = 0;
    auto skipBlanks = [&] {
        while (p < normalised.size() && IsBlank(normalised[p])) ++p;
    };
    CORE::STRING line;
    int lines = 0;
    while (UI::WrapNextLine(line, width, 0) != 0) {
        Check(++lines <= static_cast<int>(normalised.size()) + 1);
        const std::string l = line.c_str();
        Check(!l.empty());
        skipBlanks();
        Check(boundary[p]);
        for (std::size_t i = 0; i < l.size(); ++i) {
            if (IsBlank(l[i])) {
                Check(p < normalised.size() && IsBlank(normalised[p]));
                skipBlanks();
                continue;
            }
            Check(p < normalised.size() && normalised[p] == l[i]);
            ++p;
        }
        Check(boundary[p]);
    }
    skipBlanks();
    Check(p == normalised.size());
    return 0;
}
