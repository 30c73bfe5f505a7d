#pragma once

// The styled controls of the headquarters (grey, HQ_*) and the arena (MN_*)
// frames: push buttons on the "key" plates, combo boxes whose drop-down
// list, drop arrow and disabled text colour follow their frame, formatted
// lists with a transparent game scroller and the grey slider.

#include "dialogs/controls/sliders.h"
#include "ui/widgets/vex_button_style.h"
#include "ui/widgets/vex_combo_box.h"
#include "ui/widgets/vex_scrollers.h"

namespace UI {

class HQ_BUTTON_SPEC_100x31 : public VEX_BUTTON_SPEC {
public:
    explicit HQ_BUTTON_SPEC_100x31(const char* controlName);
    // A button made in code (the HQ message box's), joined when registerIt.
    explicit HQ_BUTTON_SPEC_100x31(int registerIt);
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

// The formatted list of both frames: paragraphs indented 3, empty ones
// skipped, its game scroller without a background fill.
class FRAME_LIST_BOX_FORMATTED : public VEX_LIST_BOX_FORMATTED {
public:
    explicit FRAME_LIST_BOX_FORMATTED(const char* controlName);
    // Made in code (the option pages' lists): rows of rowHeight units.
    FRAME_LIST_BOX_FORMATTED(int rows, int rowHeight, int registerIt);
    void CreateScroller();

private:
    void SetFrameDefaults();
};
class HQ_LIST_BOX_FORMATTED : public FRAME_LIST_BOX_FORMATTED {
public:
    using FRAME_LIST_BOX_FORMATTED::FRAME_LIST_BOX_FORMATTED;
};
class MN_LIST_BOX_FORMATTED : public FRAME_LIST_BOX_FORMATTED {
public:
    using FRAME_LIST_BOX_FORMATTED::FRAME_LIST_BOX_FORMATTED;
};

// White with a one-pixel black frame, its crawler framed two pixels thick.
class HQ_SLIDER_HORIZONTAL : public SLIDER_HORIZONTAL {
public:
    explicit HQ_SLIDER_HORIZONTAL(const char* controlName);
};

}  // namespace UI
