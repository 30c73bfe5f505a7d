#pragma once

// The visual-aids page of the flight menu (tab 3, "Vis_Aids.txt"): three
// colour sets of nine entries (head-up display, gunsight, damage screen and
// the chat lines by kind) edited as a working copy, the damage-screen and
// head-up-display font sizes, airfield highlighting; written back on
// ApplyPage.

#include <array>
#include <cstdint>

#include "inflight/menu/colors_combo_box.h"
#include "inflight/menu/flight_dialog.h"

namespace UI {

class VISUAL_AIDS_DIALOG : public FLIGHT_DIALOG {
public:
    static constexpr int kOwnTab = 3;
    static constexpr int kSets = 3;
    static constexpr int kEntries = 9;
    static constexpr int kNarrowScreen = 1024;

    class COLOR_CONFIG_NUMBER_COMBO_BOX : public FLIGHT_COMBO_BOX {
    public:
        explicit COLOR_CONFIG_NUMBER_COMBO_BOX(VISUAL_AIDS_DIALOG& owner);
        int OnSelChange(int row) override;

    private:
        VISUAL_AIDS_DIALOG& owner_;
    };
    // One colour entry's chooser: list A, or list B for the damage screen.
    class ENTRY_COLORS_COMBO_BOX : public COLORS_COMBO_BOX {
    public:
        ENTRY_COLORS_COMBO_BOX(const char* controlName, VISUAL_AIDS_DIALOG& owner, int entry);
        int OnSelChange(int row) override;

    private:
        VISUAL_AIDS_DIALOG& owner_;
        int entry_;
    };

    VISUAL_AIDS_DIALOG();
    void ApplyPage() override;
    // The set being edited (the number box's row), -1 without one.
    int CurrentSet() const;
    // The set's colours into the nine choosers.
    void ShowSet(int set);

    std::array<std::array<std::int32_t, kEntries>, kSets> sets{};
    COLOR_CONFIG_NUMBER_COMBO_BOX setNumber{*this};
    ENTRY_COLORS_COMBO_BOX hudColors{"HUD_COLORS_COMBO_BOX", *this, 0};
    ENTRY_COLORS_COMBO_BOX crossColors{"CROSS_COLORS_COMBO_BOX", *this, 1};
    ENTRY_COLORS_COMBO_BOX damageScreenColors{"DAMAGE_SCREEN_COLORS_COMBO_BOX", *this, 2};
    ENTRY_COLORS_COMBO_BOX sendedChatColors{"SENDED_CHAT_COLORS_COMBO_BOX", *this, 3};
    ENTRY_COLORS_COMBO_BOX myChatColors{"MY_CHAT_COLORS_COMBO_BOX", *this, 4};
    ENTRY_COLORS_COMBO_BOX friendChatColors{"FRIEND_CHAT_COLORS_COMBO_BOX", *this, 5};
    ENTRY_COLORS_COMBO_BOX enemyChatColors{"ENEMY_CHAT_COLORS_COMBO_BOX", *this, 6};
    ENTRY_COLORS_COMBO_BOX aiChatColors{"AI_CHAT_COLORS_COMBO_BOX", *this, 7};
    ENTRY_COLORS_COMBO_BOX squadChatColors{"SQUAD_CHAT_COLORS_COMBO_BOX", *this, 8};
    FLIGHT_CHECK_BOX highlightAirfields{"HILIGHT_AIRFIELDS_CHECK_BOX"};
    FLIGHT_COMBO_BOX damageFontSize{"DAMAGE_SCREEN_FONT_SIZE_COMBO_BOX"};
    FLIGHT_COMBO_BOX hudFontSize{"HUD_FONT_SIZE_COMBO_BOX"};
    FLIGHT_STATIC_TEXT damageFontSizeLabel{"DAMAGE_SCREEN_FONT_SIZE_STATIC_TEXT"};
    FLIGHT_STATIC_TEXT hudFontSizeLabel{"HUD_FONT_SIZE_STATIC_TEXT"};
    FLIGHT_STATIC_TEXT highlightAirfieldsLabel{"HILIGHT_AIRFIELDS_STATIC_TEXT"};

    ENTRY_COLORS_COMBO_BOX* Chooser(int entry);

private:
    bool loaded_ = false;
};

}  // namespace UI
