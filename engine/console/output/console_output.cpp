/*
 * Formats printed text, offers it to the optional echo and shifts it into a fixed-size array of
 * lines. The three print functions differ only in colour and in visibility while closed; all go
 * through PrintV to AddLine. The array is built on demand by EnsureLines, and the drawing code
 * reads it through GetLineCount and GetLine.
 */
#include "console/output/console_output.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "console/output/console_draw.h"
#include "console/output/edit_line.h"
#include "console/output/line_echo.h"
#include "core/containers/array.h"

namespace CONSOLE {

namespace {

// Colours of the three print functions.
struct PRINT_COLOUR {
    float red, green, blue;
};
constexpr PRINT_COLOUR kListing{0.6f, 0.8f, 0.6f};
constexpr PRINT_COLOUR kReport{0.8f, 1.0f, 0.8f};
constexpr PRINT_COLOUR kNotice{1.0f, 1.0f, 1.0f};

// Output lines: capacity + 1 elements once used; elements 0 .. count - 2 are
// the visible lines, oldest first; the last element is never written.
struct OUTPUT_STATE {
    CORE::ARRAY<CONSOLESTRING> lines;
    int capacity = 32;
};

OUTPUT_STATE& State() {
    static OUTPUT_STATE state;
    return state;
}

LINE_ECHO g_lineEcho = nullptr;

void EnsureLines(OUTPUT_STATE& state) {
    // An empty array means not built yet. Capacity 0 still gives one element, so it is not
    // mistaken for that state.
    if (state.lines.IsEmpty()) {
        state.lines.Resize(state.capacity + 1);
    }
}

void PrintV(const PRINT_COLOUR& colour, int shownWhenClosed, const char* format, va_list args) {
    char buffer[PRINT_BUFFER_SIZE];
    // Cuts at the buffer size and still writes the terminating zero, so AddLine gets a complete
    // string.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    AddLine(colour.red, colour.green, colour.blue, buffer, shownWhenClosed);
}

}  // namespace

void Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    PrintV(kNotice, 1, format, args);
    va_end(args);
}

void PrintfInfo(const char* format, ...) {
    va_list args;
    va_start(args, format);
    PrintV(kReport, 0, format, args);
    va_end(args);
}

void PrintfText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    PrintV(kListing, 0, format, args);
    va_end(args);
}

LINE_ECHO SetLineEcho(LINE_ECHO echo) {
    LINE_ECHO previous = g_lineEcho;
    g_lineEcho = echo;
    return previous;
}

void AddLine(float red, float green, float blue, const char* text, int shownWhenClosed) {
    // Comes before the capacity check, so the echo gets the text even when no line is kept. An
    // echo must not print to the console itself, as that would lead straight back here.
    if (g_lineEcho != nullptr) {
        g_lineEcho(text);
    }
    OUTPUT_STATE& state = State();
    EnsureLines(state);
    const int n = state.lines.Count();
    if (n < 2) {
        return;  // capacity 0: no visible line
    }
    // With capacity 3 there are 4 elements: 1 moves to 0 and 2 to 1, which drops the oldest, and
    // the new line goes into 2.
    for (int i = 0; i + 2 < n; ++i) {
        state.lines[i] = std::move(state.lines[i + 1]);
    }
    // This element's text was just moved away, so each field is set anew.
    CONSOLESTRING& newest = state.lines[n - 2];
    newest.shownWhenClosed = shownWhenClosed;
    newest.red = red;
    newest.green = green;
    newest.blue = blue;
    newest.text = text;
}

int GetCapacity() {
    return State().capacity;
}

void SetCapacity(int capacity) {
    OUTPUT_STATE& state = State();
    state.capacity = capacity > 0 ? capacity : 0;
    state.lines.Resize(state.capacity + 1);
}

int GetLineCount() {
    // The spare last element is not counted: 33 elements give 32 lines, and an empty array gives 0
    // rather than -1.
    const int n = State().lines.Count();
    return n > 1 ? n - 1 : 0;
}

// The index is not checked here, and the next AddLine shifts other contents into the referenced
// element.
const CONSOLESTRING& GetLine(int index) {
    return State().lines[index];
}

void EnsureLineBuffer() {
    EnsureLines(State());
}

void ClearLines() {
    // The capacity is kept, so the rebuilt buffer has the same size as before.
    State().lines.Resize(0);
}

// The font name becomes empty rather than returning to its initial value; the capacity and the
// echo stay.
void Clear() {
    ClearLines();
    ClearEditLine();
    SetFontName(CORE::STRING());
}

}  // namespace CONSOLE
