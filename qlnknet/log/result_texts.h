#pragma once

// The texts of the library's result codes (its string table).

namespace QLNK {

// The text of result r: string -r taken as a 16-bit number; none when the
// table has no such string.
const char* ResultText(int result);
inline constexpr const char* kNoResultText = "Internal server error.";

}  // namespace QLNK
