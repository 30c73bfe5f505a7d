#pragma once

// What every preferences page shares: its dialog's context, the placing of
// its controls and the fill of their lists.

#include <cstdint>

#include "preferences/pref_state.h"
#include "ui/options/option_controls.h"
#include "ui/options/subdialog.h"

namespace UI {

class PREF_PAGE : public SUBDIALOG {
public:
    explicit PREF_PAGE(PREF_CONTEXT& where) : context(where) {}
    PREF_CONTEXT& context;
};

using PREF_TEXT = SUBDIALOGS<PREF_OPTION_CONTROLS::TEXT>;
using PREF_COMBO = SUBDIALOGS<PREF_OPTION_CONTROLS::COMBO_BOX_>;
using PREF_CHECK = SUBDIALOGS<PREF_OPTION_CONTROLS::CHECK_BOX_>;
using PREF_BUTTON = SUBDIALOGS<PREF_OPTION_CONTROLS::BUTTON_>;
using PREF_SLIDER = SUBDIALOGS<PREF_OPTION_CONTROLS::HORIZONTAL_SLIDER_>;
using PREF_DISCRETE = SUBDIALOGS<PREF_OPTION_CONTROLS::HORIZONTAL_DISCRETE_SLIDER_>;

// Moves and sizes a control.
void Place(BASE_CNTR& control, int x, int y, int w, int h);
// A label with a game text, placed; right-aligned when asked.
void PlaceLabel(PREF_OPTION_CONTROLS::TEXT& label, int textId, int x, int y, int w, int h,
                bool right = false);
// A button with a game text, placed.
void PlaceButton(PREF_OPTION_CONTROLS::BUTTON_& button, int textId, int x, int y, int w, int h);

// The combo box emptied; items added in order (user values their indices).
void ClearItems(COMBO_BOX& combo);
void AddItem(COMBO_BOX& combo, const char* text, std::intptr_t value);
// The text of an item ("" out of range).
CORE::STRING ItemText(const COMBO_BOX& combo, int index);
int SelectedItem(const COMBO_BOX& combo);

// Copies text into a zero-terminated field, cut to its size less one.
void CopyToField(char* field, std::size_t size, const char* text);

}  // namespace UI
