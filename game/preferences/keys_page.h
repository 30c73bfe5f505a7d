#pragma once

// The keys page: the key bindings of flight, map and film player by category,
// with their schemes.

#include "preferences/pref_page.h"

namespace UI {

class PREF_KEYS : public PREF_PAGE {
public:
    explicit PREF_KEYS(PREF_CONTEXT& where);
    void OnShow() override;
    // The leave check from the second hiding on.
    void OnHide() override;
    bool CanLeave();

    PREF_TEXT CategoryPromptTYPE;
    PREF_TEXT CommandPromptTYPE;
    PREF_TEXT SchemePromptTYPE;
    SUBDIALOG_END End;
};

}  // namespace UI
