#pragma once

// The notice after an arena shut down or was reset: the announcement in
// one or two header lines (split at its first line feed) and under it the
// camps' results, one column a camp headed by its name in its colour, read
// from the arena's camp records each time it is drawn ("-" for a camp
// whose record never came). OK, Enter, Space or Escape close it.

#include <memory>

#include "dialogs/static_text.h"
#include "dialogs/timeout_dialog.h"
#include "ui/widgets/vex_button_style.h"

class CAMP_ALLIANCES;

namespace UI {

class GAME_RESET_DIALOG : public TIMEOUT_DIALOG {
public:
    static constexpr int kCamps = 5;
    static constexpr int kFirstColumnX = 165;
    static constexpr int kColumnWidth = 90;
    static constexpr int kMarginUnits = 20;
    static constexpr int kRightLimitUnits = 785;

    explicit GAME_RESET_DIALOG(const char* announcement);
    ~GAME_RESET_DIALOG() override;

    void AfterControlsDrawn(int flag) override;

    class OK_BUTTON : public VEX_BUTTON_SPEC {
    public:
        OK_BUTTON() : VEX_BUTTON_SPEC("OK_BUTTON") {}
        int OnClick() override { return 0; }
    };

    STATIC_TEXT header1{"MAIN_HEADER_STATIC_TEXT_1"};
    STATIC_TEXT header2{"MAIN_HEADER_STATIC_TEXT_2"};
    OK_BUTTON okButton;

private:
    std::unique_ptr<CAMP_ALLIANCES> names_;
};

// The x of a text of that width centred in camp i's column, in pixels
// (halves rounded toward minus infinity; wider texts start left of it).
int ResetColumnX(int camp, int width);

}  // namespace UI
