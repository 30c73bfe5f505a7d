#pragma once

// The base of the preferences popups in both placements: a bordered dialog
// that lays a faint white veil over itself after it is drawn.

#include <cstdint>

#include "dialogs/dialog.h"

namespace UI {

class PREF_POPUP_DIALOG : public BORDERED_DIALOG {
public:
    static constexpr std::uint32_t kVeilColour = 0x30FFFFFFu;
    explicit PREF_POPUP_DIALOG(const RECT& rect);
    void AfterControlsDrawn(int flag) override;
};

}  // namespace UI
