#pragma once

// What the keys page reads of the key tables: the category items of its
// category combo, which commands it lists, and the first chords of a
// command in the current layout.

#include <cstdint>
#include <vector>

#include "core/containers/array.h"
#include "core/text/strings.h"

namespace UI {

// One element of the category combo: its text, key context and category.
struct KEY_CATEGORY_ITEM {
    CORE::STRING text;
    int context = 0;
    int category = 0;
};
// In their order: the flight categories but those of texts 619, 623 and 624
// (context 0); 2114 (0, 0); 624 (1, 0), every map command; the film
// categories (context 2), 610 alone, the others after "<2238>: "; 2239 (2, 0).
std::vector<KEY_CATEGORY_ITEM> KeyCategoryItems();

// Bit 0x20 of the command's flags in the context's command definitions
// (0 flight, 1 map, 2 film; another context is a fatal error); 0 for a
// command the definitions do not hold.
int InSetup(int context, int command);

// The chords bound to the command in the current context's live layout, in
// layout order, at most two.
CORE::ARRAY<int> GetFirstTwoCommandKeys(int command);

// The print header: the scheme, then the context (" context" added unless
// its text holds it) and the category.
CORE::STRING KeysPrintHeader(const char* scheme, const char* category, const char* context);

}  // namespace UI
