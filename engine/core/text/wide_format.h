#pragma once

// printf-style formatting of 16-bit text, after the Windows wide printf family
// (the engine's WSTRING::Format). Used by wstring.cpp.

#include <cstdarg>
#include <string>

namespace CORE {

// Formats into 16-bit units. Conversions: d i u o x X c s S C p f F e E g G a A %,
// with flags, width, precision (also '*') and the length modifiers hh h l ll L j z t
// w I32 I64. %s and %c take wide text; %S, %C, %hs and %hc narrow text in the
// ANSI code page; %ls, %lc, %ws, %wc wide. %n writes nothing. An unknown
// conversion is copied to the output as written.
std::u16string FormatWideText(const char16_t* format, va_list args);

}  // namespace CORE
