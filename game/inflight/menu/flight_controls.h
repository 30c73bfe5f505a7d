#pragma once

// The in-flight pages' controls: half transparent over the running flight
// and greyed out when disabled. Each takes the game's widget (or the
// toolkit's control) by its name in the dialog file and changes only its
// construction style and its Enable; the dialog file, read afterwards, may
// override any value set here.

#include "dialogs/controls/check_boxes.h"
#include "dialogs/static_text.h"
#include "ui/widgets/vex_button_style.h"
#include "ui/widgets/vex_combo_box.h"
#include "ui/widgets/vex_scrollers.h"

namespace UI {

// The background picture's alpha set for the state (0xFF enabled, 0x80
// disabled), its colour kept; nothing without a picture.
void FadeBackground(TEXTURE_DESC& picture, int enabled);

class FLIGHT_BUTTON_SPEC : public VEX_BUTTON_SPEC {
public:
    explicit FLIGHT_BUTTON_SPEC(const char* controlName);
    void Enable(int flag) override;
};

// OK, CANCEL, SEND and GAG: on the "key1" plates.
class FLIGHT_BUTTON_SPEC_100x31 : public FLIGHT_BUTTON_SPEC {
public:
    explicit FLIGHT_BUTTON_SPEC_100x31(const char* controlName);
};

class FLIGHT_CHECK_BOX : public CHECK_BOX {
public:
    static constexpr std::uint32_t kEnabledColour = 0x78FFFFFFu;
    static constexpr std::uint32_t kDisabledColour = 0x1EFFFFFFu;
    explicit FLIGHT_CHECK_BOX(const char* controlName);
    void Enable(int flag) override;
};

class FLIGHT_COMBO_BOX : public VEX_COMBO_BOX {
public:
    explicit FLIGHT_COMBO_BOX(const char* controlName);
    void Enable(int flag) override;
};

// The game's formatted list with a transparent scroller.
class FLIGHT_LIST_BOX_FORMATTED : public VEX_LIST_BOX_FORMATTED {
public:
    explicit FLIGHT_LIST_BOX_FORMATTED(const char* controlName);
};

class FLIGHT_STATIC_TEXT : public STATIC_TEXT {
public:
    explicit FLIGHT_STATIC_TEXT(const char* controlName);
    void Enable(int flag) override;
};

}  // namespace UI
