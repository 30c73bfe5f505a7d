#pragma once

// Test support: the game's text table replaced by one whose text n reads
// "T<n>" followed by the real text's placeholders ("T1572 %i"), so a unit
// test names the texts a screen shows without depending on their wording.

namespace UI_TESTING {

// Every number of the loaded table (texts loaded first) gets its "T<n>".
void UseNumberedTexts();

}  // namespace UI_TESTING
