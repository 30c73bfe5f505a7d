#pragma once

// The controls both physics tabs of the wizard share: the three-level
// combo box (off, moderate, full), the choice that keeps a loaded value it
// cannot show, the slider over one member of a realism set, and the sets
// of the edited definition (packed there; unpacked to be shown).

#include <cstdint>

#include "arena_setup/wizard/na_controls.h"
#include "flight/data/realism_options.h"

class GAME_DEF;

namespace UI {

inline constexpr int kRealisticLevel = 2;

// The level in use (outside 0..2: the realistic one) and a set of the
// definition, in and out.
int LevelInUse(const GAME_DEF& definition);
PLN_PHYS_OPTIONS DefinitionSet(const GAME_DEF& definition, int level);
void StoreDefinitionSet(GAME_DEF& definition, int level, const PLN_PHYS_OPTIONS& set);

// Entries 0 and 1 show 0 and 1, entry 2 every other value; entry 3 of a
// four-level box every value above 2.
int ThreeLevelIndex(std::int32_t value);
int FourLevelIndex(std::int32_t value);

// A check box shows a flag as checked only when it is 1.
void LoadFlag(CHECK_BOX& box, std::int32_t value);
std::int32_t StoredFlag(const CHECK_BOX& box);

// A combo box that shows a value as an entry; one that cannot be selected
// (none such, or refused) leaves the box without a selection and keeps
// the value until the player chooses.
class NA_KEPT_CHOICE_COMBO_BOX : public NA_MULTI_COLORS_COMBO_BOX {
public:
    using NA_MULTI_COLORS_COMBO_BOX::NA_MULTI_COLORS_COMBO_BOX;
    int OnSelChange(int element) override;
    // Selects the entry with notification, else keeps the value.
    void Load(int entry, std::int32_t value);
    // The kept value, else the selected entry (none: fallback).
    std::int32_t Stored(std::int32_t fallback) const;

    bool kept = false;
    std::int32_t keptValue = 0;
};

// Three entries, texts 1525, 1526 and 1527, a list of three rows.
class COMBO_BOX_TYPE_3 : public NA_KEPT_CHOICE_COMBO_BOX {
public:
    static constexpr int kFirstText = 1525;
    explicit COMBO_BOX_TYPE_3(const char* controlName);
};

// A slider over one float member of a set: member = position x
// perPosition (through the member's clamping setter); the value text
// shows what the position stands for.
class NA_PHYS_SLIDER : public NA_SLIDER_HORIZONTAL {
public:
    enum class SHOWN {
        kHundredths,
        kNegativeHundredths,
        kOnePlusNegativeHundredths,
        kPercent,
        kOverspeedPercent,
        kClimbSpeed,
        kGroundSpeed
    };
    using FLOAT_MEMBER = float PLN_PHYS_OPTIONS::*;
    using SETTER = float (PLN_PHYS_OPTIONS::*)(float);

    NA_PHYS_SLIDER(const char* controlName, NA_STATIC_TEXT& valueText, FLOAT_MEMBER member, SETTER setter,
                   double perPosition, SHOWN shown);
    double GetValue() const override;
    int OnPositionChanged() override;
    // The value text of the position.
    CORE::STRING ValueText() const;
    // The set's member as a position, with notification.
    void LoadFrom(const PLN_PHYS_OPTIONS& set);
    void StoreTo(PLN_PHYS_OPTIONS& set) const;
    // The position of a member value within the range (clamped).
    int PositionOf(double value) const;
    double MemberValue() const;

    NA_STATIC_TEXT& valueText;
    FLOAT_MEMBER member;
    SETTER setter;
    double perPosition;
    SHOWN shown;
};

// Header, slider and value text enabled together.
void EnableSliderGroup(NA_STATIC_TEXT& header, NA_PHYS_SLIDER& slider, int flag);

}  // namespace UI
