#pragma once

// The reader of the library's configuration file ("qlnknet.ini"): sections
// in brackets, "key=value" lines, ';' comments; names match without regard
// to case, as the profile functions of the original system did.

#include <string>

namespace QLNK {

// The integer of a key: its leading decimal digits (with a sign), the default
// when the file, section or key is missing or the value has no digits.
int ReadConfigInt(const std::string& path, const char* section, const char* key, int fallback);
// The same over the text of a file.
int ParseConfigInt(const std::string& text, const char* section, const char* key, int fallback);

}  // namespace QLNK
