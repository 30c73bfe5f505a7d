#pragma once

// What every keyboard popup of the keys page shares: the pod background,
// the black border, and its texts and buttons placed in popup units.

#include "core/text/strings.h"
#include "preferences/pref_popup_dialog.h"
#include "ui/options/option_controls.h"

namespace UI {

// The game texts of the keyboard popups.
constexpr int kOkText = 2031, kCancelText = 2032;
constexpr int kKeyDefinitionPromptText = 2094, kLayoutFullText = 2095, kDeleteKeyText = 2096;
constexpr int kSharedByText = 2097, kLoadFailedText = 2098, kNameExistsText = 2099;
constexpr int kNameRefusedText = 2100, kSaveAsPromptText = 2101, kNewPromptText = 2102;
constexpr int kNewNameExistsText = 2103, kDefaultEditPromptText = 2104;
constexpr int kDeletePromptText = 2105, kDeletePrompt2Text = 2106;
constexpr int kCheckTitleText = 2107, kSharedKeysText = 2108, kUnboundText = 2109;
constexpr int kSaveWarningText = 2110, kDiscardText = 2112, kSaveFailedText = 2113;
constexpr int kSharedChordText = 2115, kPrintFailedText = 2116, kSaveText = 2090;
// The check's context headers: flight, map, film.
constexpr int kContextHeaderTexts[3] = {2117, 2118, 2119};

// The name of a command of the context ("#<id>" for one without a text).
CORE::STRING KeyCommandName(int context, int command);

// The popup base at (x, y), w x h, with the pod background.
class KEY_POPUP_DIALOG : public PREF_POPUP_DIALOG {
public:
    KEY_POPUP_DIALOG(int x, int y, int w, int h);
};

// A text of the popup in its light text colour; alignment 3 centres it.
void PlacePopupText(PREF_OPTION_CONTROLS::TEXT& text, const char* caption, int x, int y, int w, int h,
                    int alignment = 0);
void PlacePopupButton(PREF_OPTION_CONTROLS::BUTTON_& button, const char* caption, int x, int y, int w, int h);

// A popup button whose click answers a fixed value (0 closes the popup).
class POPUP_BUTTON : public PREF_OPTION_CONTROLS::BUTTON_ {
public:
    explicit POPUP_BUTTON(int answer) : answer_(answer) {}
    int OnClick() override { return answer_; }

private:
    int answer_;
};

}  // namespace UI
