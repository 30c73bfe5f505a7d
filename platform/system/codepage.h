#pragma once

// Conversion between the ANSI code page and 16-bit Unicode text, standing in
// for MultiByteToWideChar / WideCharToMultiByte. Supported code pages: 1251
// (Windows Cyrillic, the default) and 932 (Japanese Shift-JIS, Microsoft variant).

namespace platform {

inline constexpr unsigned kCodePageCyrillic = 1251;
inline constexpr unsigned kCodePageJapanese = 932;

// The process's ANSI code page. Returns false (and keeps the current one) for
// a code page that is not supported.
bool SetAnsiCodePage(unsigned codePage);
unsigned GetAnsiCodePage();
bool IsSupportedCodePage(unsigned codePage);

// Code pages other than 932 convert as 1251.
// Converts `length` bytes of `source` (-1: up to its terminator, which is not
// converted). Writes at most `capacity` units to `target` and returns the number
// written; with a null target (or capacity 0) returns the number needed.
// Only whole characters are written. Bytes without a mapping become U+30FB in
// code page 932; every byte of 1251 has one (0x98 maps to U+0098).
int MultiByteToWide(unsigned codePage, const char* source, int length, char16_t* target, int capacity);

// The reverse: characters without a mapping become `defaultChar`. An unpaired
// surrogate counts as a character without a mapping.
int WideToMultiByte(unsigned codePage, const char16_t* source, int length, char* target, int capacity,
                    char defaultChar = '?');

// The same in the current ANSI code page.
int MultiByteToWide(const char* source, int length, char16_t* target, int capacity);
int WideToMultiByte(const char16_t* source, int length, char* target, int capacity, char defaultChar = '?');

// The best-fit narrowing the system applies on a conversion to a code page
// that lacks the character: the full-width ASCII forms (U+FF01-U+FF5E) and
// the ideographic space become their ASCII characters; others stay.
char16_t BestFitNarrow(char16_t c);

// The lead bytes of code page 932's double-byte characters (0x81-0x9F,
// 0xE0-0xFC): the one table the whole program steps through Japanese text by.
bool IsJapaneseLeadByte(unsigned char byte);
// True for a byte that can end a double-byte character (0x40 to 0xFC but 0x7F).
bool IsJapaneseTrailByte(unsigned char byte);
// The bytes of the character at text[at] (1, or 2 for a lead byte followed
// by a trail byte before end), and the start of the character before at.
int JapaneseCharSize(const char* text, int at, int end);
int JapanesePreviousChar(const char* text, int at);

}  // namespace platform
