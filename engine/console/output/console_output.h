#pragma once

// Console output: the lines shown in the console panel and the three print
// functions every subsystem uses to put text there.
//
//   Printf      notice  (white)      also shown while the panel is closed
//   PrintfInfo  report  (pale green) shown only while the panel is open
//   PrintfText  listing (green)      shown only while the panel is open
//
// Each call formats with bounded formatting (longer texts are cut at
// PRINT_BUFFER_SIZE - 1 characters) and adds one line; a text with line feeds
// is still one line.

#include "core/text/strings.h"

namespace CONSOLE {

// One output line of the console.
struct CONSOLESTRING {
    int shownWhenClosed = 0;
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    CORE::STRING text;
};

// Bytes of the print buffer, terminating zero included.
constexpr int PRINT_BUFFER_SIZE = 4096;

void Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintfInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintfText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Adds one line in the given colour (0..1 channels) as the newest visible line.
void AddLine(float red, float green, float blue, const char* text, int shownWhenClosed);

// ---- the line buffer ----

// Visible lines kept (the console variable con_capacity; initially 32). A value
// below 1 is kept as 0: no line is visible then.
int GetCapacity();
// Stores the capacity and resizes the buffer (surplus lines drop from the end).
void SetCapacity(int capacity);

// The visible lines, oldest first: element 0 .. GetLineCount() - 1. Before the
// first line or after ClearLines the count is 0.
int GetLineCount();
const CONSOLESTRING& GetLine(int index);

// Makes the buffer capacity + 1 empty lines when it holds none (first use,
// after ClearLines).
void EnsureLineBuffer();
// The "cls" command: drops every line; the next line added starts a fresh
// buffer of empty lines.
void ClearLines();

// Final clean-up at engine shut-down: lines, history, edit line and font name.
void Clear();

}  // namespace CONSOLE
