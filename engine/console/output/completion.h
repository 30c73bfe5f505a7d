#pragma once

// Tab completion of console names on the edit line.

#include "core/text/strings.h"

namespace CONSOLE {

// Completes the word before the cursor (it starts after the last space, '+'
// or '-' before the cursor) from the console registry: one match replaces the
// word with the name; several are listed and the word grows to their longest
// common prefix; none prints "<word>: cant autocomplete". The text after the
// cursor stays; the cursor ends after the completed word.
void CompleteWord(CORE::STRING& line, int& cursor);

}  // namespace CONSOLE
