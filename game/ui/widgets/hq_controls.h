#pragma once

// The styled controls of the headquarters (grey, HQ_*) and the arena (MN_*)
// frames: push buttons on the "key" plates and combo boxes whose drop-down
// list, drop arrow and disabled text colour follow their frame.

#include "ui/widgets/vex_button_style.h"
#include "ui/widgets/vex_combo_box.h"

namespace UI {

class HQ_BUTTON_SPEC_100x31 : public VEX_BUTTON_SPEC {
public:
    explicit HQ_BUTTON_SPEC_100x31(const char* controlName);
};
class HQ_BUTTON_SPEC_200x31 : public VEX_BUTTON_SPEC {
public:
    explicit HQ_BUTTON_SPEC_200x31(const char* controlName);
};
class MN_BUTTON_SPEC_100x31 : public VEX_BUTTON_SPEC {
public:
    explicit MN_BUTTON_SPEC_100x31(const char* controlName);
};

// A frame's combo-box style.
struct FRAME_COMBO_STYLE {
    std::uint32_t listColour;
    const char* dropPicture;
    int disabledTextColour;
};

class FRAME_COMBO_BOX : public VEX_COMBO_BOX {
public:
    FRAME_COMBO_BOX(const char* controlName, const FRAME_COMBO_STYLE& style);
    // The toolkit's enable, then the frame's colours for the state.
    void Enable(int flag) override;

private:
    const FRAME_COMBO_STYLE& style_;
};

class HQ_COMBO_BOX : public FRAME_COMBO_BOX {
public:
    explicit HQ_COMBO_BOX(const char* controlName);
};
class MN_COMBO_BOX : public FRAME_COMBO_BOX {
public:
    explicit MN_COMBO_BOX(const char* controlName);
};

}  // namespace UI
