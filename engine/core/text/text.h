#pragma once

// Text helpers used program-wide: code-page 1251 case tables, comparisons
// without case, wildcard matching and the string hash.

namespace CORE {

// Case tables of the Windows Cyrillic code page 1251, indexed by the unsigned
// byte: ASCII letters and the Cyrillic case pairs; every other byte maps to itself.
extern const unsigned char (&LowerCaseTable)[256];
extern const unsigned char (&UpperCaseTable)[256];

inline char ToLowerChar(char ch) noexcept {
    return static_cast<char>(LowerCaseTable[static_cast<unsigned char>(ch)]);
}
inline char ToUpperChar(char ch) noexcept {
    return static_cast<char>(UpperCaseTable[static_cast<unsigned char>(ch)]);
}

// Compares lower-case images of unsigned bytes; returns image(a) - image(b) at
// the first difference (or at the end of a). Null counts as empty.
int StrICmp(const char* a, const char* b) noexcept;
// The same over at most n characters; 0 for n <= 0.
int StrNICmp(const char* a, const char* b, int n) noexcept;

// Map each byte of a zero-terminated text through the lower/upper case table.
void LowerInPlace(char* text) noexcept;
void UpperInPlace(char* text) noexcept;

// '*' matches any run (also empty), '?' any one character. The no-case variant
// compares lower-case images.
bool MatchWildcard(const char* pattern, const char* text) noexcept;
bool MatchWildcardNoCase(const char* pattern, const char* text) noexcept;

// The engine's string hash; bytes count as signed whatever the compiler's char.
// The empty text hashes to 0xca76ba54.
unsigned HashString(const char* text) noexcept;

// strtok: splits text at any of the delimiters; null continues the previous
// text. The position is kept per thread.
char* StrTok(char* text, const char* delimiters) noexcept;

}  // namespace CORE
