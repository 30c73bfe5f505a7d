#pragma once

// A skinned game button by control name whose click runs one of its
// dialog's operations; the operation's answer is the click's (0 closes the
// dialog).

#include "ui/widgets/vex_button_style.h"

namespace LOBBY {

template <class OWNER, class BASE = UI::BUTTON_SPEC_200x62>
class OWNER_BUTTON : public BASE {
public:
    using ACTION = int (OWNER::*)();
    OWNER_BUTTON(const char* controlName, OWNER& owner, ACTION action)
        : BASE(controlName), owner_(owner), action_(action) {}
    // Built in code at a rectangle of its dialog.
    OWNER_BUTTON(const UI::RECT& rect, OWNER& owner, ACTION action)
        : BASE(rect, 0), owner_(owner), action_(action) {}
    int OnClick() override { return (owner_.*action_)(); }

private:
    OWNER& owner_;
    ACTION action_;
};

}  // namespace LOBBY
