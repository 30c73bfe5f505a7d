#pragma once

// Multibyte text of the program's code page (Shift-JIS in the Japanese
// setting, where a character is one byte or two; one byte elsewhere):
// stepping over characters, narrowing double-byte characters that have a
// single-byte form, and breaking text into lines of a pixel width by the
// Japanese rules on characters that must not begin or end a line. Widths are
// the host font's pixels for the font number given, unadjusted: callers
// pass the number they draw with.

#include "core/text/strings.h"

namespace UI {

// The bytes of the character at text: 0 at the terminator, 2 for a lead
// byte followed by a trail byte (0x40 to 0xFC but 0x7F; Japanese setting
// only), else 1: a blank or a zero never ends a double-byte character.
int MbCharLength(const char* text);
// The start of the character that ends at byte at (counted from the start,
// since lead and trail bytes overlap).
int MbPreviousChar(const char* text, int at);

// Japanese setting only: the text with every character in its single-byte
// form of the ANSI code page (best fit); true when every byte is printable
// ASCII (32 to 127). Elsewhere, and for an empty text, out is empty and the
// answer false.
bool ToSingleByteText(CORE::STRING& out, const char* text);
// Each double-byte character that narrows to single bytes is replaced by
// them; outCursor counts the bytes made from the characters within the
// first cursor bytes of text. Outside the Japanese setting a copy.
void NormalizeDoubleByteText(CORE::STRING& out, int& outCursor, const char* text, int cursor);

// Whether the character at p must not end (begin) a line.
bool IsNoLineEndChar(const char* p);
bool IsNoLineStartChar(const char* p);

// The bytes of text that may follow prefix on a line of width: a break
// only after a double-byte character, moved back over the characters the
// rules forbid (a break after a blank always holds); 0 for none.
int FindLineBreak(const char* prefix, const char* text, int width, int font);
// The bytes of the longest run of whole characters from the start of text
// no wider than width (the whole length when everything fits).
int CountFittingBytes(const char* text, int width, int font);

// The program-wide wrap buffer: SetWrapText fills it (normalised), each
// WrapNextLine takes one line of width from it; 0 when no word is left.
// Every line takes at least one character, so a loop until 0 ends.
void SetWrapText(const char* text);
int WrapNextLine(CORE::STRING& out, int width, int font);
// The same on a buffer of the caller's.
int WrapNextLine(CORE::STRING& buffer, CORE::STRING& out, int width, int font);

// The first word after the leading blanks and tabs.
CORE::STRING NextWord(const char* text);
void TrimLeadingBlanks(CORE::STRING& text);
// Removes the leading blanks, the first word and the blanks after it.
void SkipWord(CORE::STRING& text);

// The bytes of text the first wrapped line of width takes, the blanks
// before the next line included (the chat log's breaker); the whole length
// when everything fits, at least one character of a non-empty text.
int JapaneseLineLength(const char* text, int width, int font);

}  // namespace UI
