#pragma once

// The controls page: stick, rudder, throttle and keyboard with their
// settings. Its device lists, force-feedback boxes and live test area are
// still to come; the page shows its headings.

#include "preferences/pref_page.h"

namespace UI {

class PREF_CONTROLS : public PREF_PAGE {
public:
    explicit PREF_CONTROLS(PREF_CONTEXT& where);
    void OnShow() override;

    PREF_TEXT StickPromptTYPE;
    PREF_TEXT RudderPromptTYPE;
    PREF_TEXT ThrottlePromptTYPE;
    PREF_TEXT KeyboardPromptTYPE;
    SUBDIALOG_END End;
};

}  // namespace UI
