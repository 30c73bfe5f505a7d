#pragma once

// The camp colours of both map screens: CAMPS_NAMES_COMBO_BOX chooses the
// camp (camps 0 to 4, and in a single-group world a sixth line, text 1642,
// for the scenes' shared colour), COLORS_COMBO_BOX its colour from the 14
// swatches, DEFAULT_COLORS_BUTTON restores the defaults and is enabled only
// while a colour differs from them. A change goes at once into the map's
// colour table, the preferences record and every view.
//
//     HQ::CAMP_COLOUR_BOXES<UI::HQ_COMBO_BOX, UI::HQ_BUTTON_SPEC_100x31> colours;
//     // after LoadFromFile: colours.Start(); before each drawing: colours.UpdateDefaultButton();

#include <array>
#include <functional>

#include "ui/widgets/hq_controls.h"

namespace HQ {

inline constexpr std::array<int, 6> kDefaultCampColours = {14, 10, 12, 13, 11, 9};
inline constexpr std::array<int, 14> kCampColourChoices = {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15};

// The drop-down list of the colours box: 14 rows of 20 units, the swatch
// in its own colours, "+++++" on the chosen one.
class LIST_BOX_FOR_COLORS_COMBO_BOX : public UI::VEX_LIST_BOX_FOR_COMBO_BOX {
public:
    LIST_BOX_FOR_COLORS_COMBO_BOX();
    void DrawRowText(int row, const CORE::ARRAY<CORE::STRING>& texts, int alignment) override;
};

// What the three controls do, apart from their frame's styles.
class CAMP_COLOUR_CHOICE {
public:
    CAMP_COLOUR_CHOICE(UI::COMBO_BOX& names, UI::COMBO_BOX& colours, UI::CONTROL& restore);
    CAMP_COLOUR_CHOICE(const CAMP_COLOUR_CHOICE&) = delete;
    CAMP_COLOUR_CHOICE& operator=(const CAMP_COLOUR_CHOICE&) = delete;

    // Once the description is read: the lines of both boxes, the working
    // copy of the map's colours, the camp line 5 (single group) or 0 chosen.
    void Start();
    // The colour box shows the colour of camp line line.
    void ShowCampColor(int line);
    // A swatch chosen: the camp line's colour becomes it.
    void OnSwatchChosen(int index);
    void ApplyCampColors();
    void RestoreDefaults();
    // Before each drawing.
    void UpdateDefaultButton();
    // The blink colour for the swatch chosen: 15, or 14 over colour 15.
    void UpdateBlinkColour() const;

    std::array<int, 6> colours{};

private:
    // Into the map's table, the preferences record and every view.
    void Publish();
    UI::COMBO_BOX& names_;
    UI::COMBO_BOX& colours_;
    UI::CONTROL& restore_;
};

template <class COMBO, class BUTTON>
class CAMP_COLOUR_BOXES {
public:
    class CAMPS_NAMES_COMBO_BOX : public COMBO {
    public:
        explicit CAMPS_NAMES_COMBO_BOX(CAMP_COLOUR_BOXES& owner)
            : COMBO("CAMPS_NAMES_COMBO_BOX"), owner_(owner) {
            COMBO::SetListRows(6);
        }
        int OnSelChange(int index) override {
            owner_.choice.ShowCampColor(index);
            return 1;
        }

    private:
        CAMP_COLOUR_BOXES& owner_;
    };
    class COLORS_COMBO_BOX : public COMBO {
    public:
        explicit COLORS_COMBO_BOX(CAMP_COLOUR_BOXES& owner) : COMBO("COLORS_COMBO_BOX"), owner_(owner) {
            COMBO::SetList(new LIST_BOX_FOR_COLORS_COMBO_BOX(), 14, 20);
        }
        int OnSelChange(int index) override {
            owner_.choice.OnSwatchChosen(index);
            return 1;
        }

    private:
        CAMP_COLOUR_BOXES& owner_;
    };
    class DEFAULT_COLORS_BUTTON : public BUTTON {
    public:
        explicit DEFAULT_COLORS_BUTTON(CAMP_COLOUR_BOXES& owner)
            : BUTTON("DEFAULT_COLORS_BUTTON"), owner_(owner) {
            BUTTON::Enable(0);
        }
        int OnClick() override {
            owner_.choice.RestoreDefaults();
            return 1;
        }

    private:
        CAMP_COLOUR_BOXES& owner_;
    };

    CAMPS_NAMES_COMBO_BOX names{*this};
    COLORS_COMBO_BOX colours{*this};
    DEFAULT_COLORS_BUTTON restore{*this};
    CAMP_COLOUR_CHOICE choice{names, colours, restore};
};

}  // namespace HQ
