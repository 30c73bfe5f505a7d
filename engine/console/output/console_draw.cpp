/*
 * Turns the console's state into at most one quad and one text block per Draw. BuildConsoleText
 * flattens the output lines and the edit line into a single string whose inline codes carry
 * colours and cursor, so the sink receives no line structure. Panel colour and font name live in
 * one shared PANEL_STATE; a change made through the setters shows at the next Draw.
 */
#include "console/output/console_draw.h"

#include <cmath>
#include <cstdio>

#include "console/keys/input_path.h"
#include "console/output/console_output.h"
#include "console/output/draw_interface.h"
#include "console/output/edit_line.h"

namespace CONSOLE {

namespace {

// Panel and text areas in normalised screen coordinates.
constexpr SCREEN_AREA kPanelArea{-0.95f, 0.95f, 0.55f, -0.55f};
// Inset by 0.02 from the panel on each side; the values run left, top, right, bottom.
constexpr SCREEN_AREA kTextArea{-0.93f, 0.93f, 0.53f, -0.53f};
// The text renderer's mode words.
constexpr int kTextModeOpen = 3;
constexpr int kTextModeClosed = 0;

struct PANEL_STATE {
    unsigned colour = 0x80808080u;
    CORE::STRING fontName{"test666"};
};

// Built on the first call, so the font STRING already exists when a static initialiser elsewhere
// asks for its address.
PANEL_STATE& Panel() {
    static PANEL_STATE panel;
    return panel;
}

// Rounds to the nearest step and then clamps, because a value above 255 would spill into the
// neighbouring channel in LineColour: 0.6 gives 153, 1.2 gives 306 and so 255.
unsigned ChannelByte(float value) {
    const long rounded = std::lround(value * 255.0f);
    return static_cast<unsigned>(rounded < 0 ? 0 : rounded > 255 ? 255 : rounded);
}

// Lines are always opaque: the channels 0.6, 0.8, 0.6 give 0xFF99CC99.
unsigned LineColour(const CONSOLESTRING& line) {
    return 0xFF000000u | ChannelByte(line.red) << 16 | ChannelByte(line.green) << 8 | ChannelByte(line.blue);
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return 0;
}

}  // namespace

CORE::STRING BuildConsoleText() {
    const int open = IsOpen();
    CORE::STRING text;
    // The colour code takes 13 characters and the terminating zero, so 16 bytes hold it.
    char colour[16];
    for (int i = 0; i < GetLineCount(); ++i) {
        const CONSOLESTRING& line = GetLine(i);
        if (line.shownWhenClosed || open) {
            std::snprintf(colour, sizeof colour, "^d0x%08X;", LineColour(line));
            text += colour;
            text += line.text;
            text += '\n';
        }
    }
    if (open) {
        const CORE::STRING& edit = GetEditLine();
        text += "^d0xFFFFFFFF;> ";
        // The cursor code goes between the two halves of the line: "abc" with the cursor at 1
        // becomes "a^c;bc".
        text += edit.Left(GetCursor());
        text += "^c;";
        text += edit.MidToEnd(GetCursor());
    }
    return text;
}

void Draw() {
    if (!IsInputPathOpen()) {
        return;
    }
    // After a clear this puts blank lines back, so an open panel shows the prompt below a full set
    // of rows, 32 at the initial capacity.
    EnsureLineBuffer();
    DRAW_SINK* sink = GetDrawSink();
    if (sink == nullptr) {
        return;
    }
    const int open = IsOpen();
    if (open) {
        sink->DrawQuad2D(kPanelArea, Panel().colour);
    }
    TEXT_BLOCK_PARAMS params;
    params.colour = 0xFFFFFFFFu;
    params.scale = 1.0f;
    params.mode = open ? kTextModeOpen : kTextModeClosed;
    sink->DrawTextBlock(BuildConsoleText(), kTextArea, Panel().fontName, params);
}

unsigned GetPanelColour() {
    return Panel().colour;
}

void SetPanelColour(unsigned argb) {
    Panel().colour = argb;
}

CORE::STRING GetPanelColourText() {
    const unsigned c = Panel().colour;
    char text[64];
    // Alpha moves from the top byte to the last place: 0xFF102030 reads "(16,32,48,255)".
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", static_cast<int>(c >> 16 & 0xFF),
                  static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c & 0xFF), static_cast<int>(c >> 24));
    return CORE::STRING(text);
}

void SetPanelColourText(const CORE::STRING& text) {
    unsigned& colour = Panel().colour;
    if (text.Length() == 10 && text[0] == '0' && text[1] == 'x') {
        unsigned value = 0;
        for (int i = 2; i < 10; ++i) {
            // The first digit ends up highest; eight digits of four bits fill the word exactly.
            value = value << 4 | static_cast<unsigned>(HexDigit(text[i]));
        }
        colour = value;
        return;
    }
    // The current channels are the defaults, since sscanf leaves the variables it does not reach
    // untouched: "(255,0" applied to 0x80808080 gives 0x80FF0080. Text that does not start with a
    // bracket changes nothing.
    int r = static_cast<int>(colour >> 16 & 0xFF);
    int g = static_cast<int>(colour >> 8 & 0xFF);
    int b = static_cast<int>(colour & 0xFF);
    int a = static_cast<int>(colour >> 24);
    std::sscanf(text.c_str(), "(%d,%d,%d,%d)", &r, &g, &b, &a);
    // The masks keep an out-of-range number inside its own channel: 300 becomes 44 and -1 becomes
    // 255.
    colour = (static_cast<unsigned>(a) & 0xFF) << 24 | (static_cast<unsigned>(r) & 0xFF) << 16 |
             (static_cast<unsigned>(g) & 0xFF) << 8 | (static_cast<unsigned>(b) & 0xFF);
}

const CORE::STRING& GetFontName() {
    return Panel().fontName;
}

void SetFontName(const CORE::STRING& name) {
    Panel().fontName = name;
}

// The address stays valid for the whole run; a write through it bypasses SetFontName and is picked
// up by the next Draw.
CORE::STRING* FontNameVariable() {
    return &Panel().fontName;
}

}  // namespace CONSOLE
