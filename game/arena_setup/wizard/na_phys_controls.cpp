/*
 * Carries realism values between a definition's packed sets and the controls. DefinitionSet
 * unpacks one level, LoadFlag, Load and LoadFrom show its values, StoredFlag, Stored and StoreTo
 * read the controls back, and StoreDefinitionSet packs the result. A slider has two readings of
 * one position: MemberValue goes into the set, GetValue only into the text beside it.
 */
#include "arena_setup/wizard/na_phys_controls.h"

#include <charconv>
#include <cmath>
#include <string>

#include "arena_setup/options/option_slider_scale.h"
#include "arena_setup/options/option_units.h"
#include "defs/game_def.h"
#include "files/game_texts.h"

namespace UI {

namespace {

constexpr int kLevels = 3;

// The number with that many decimals, in the C locale.
std::string Fixed(double value, int decimals) {
    char text[64];
    // to_chars writes no closing zero, so the string is built from the start and end pointers.
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, written.ptr);
}

}  // namespace

int LevelInUse(const GAME_DEF& definition) {
    const int level = definition.physicsLevel;
    return level >= 0 && level < kLevels ? level : kLevels - 1;
}

// Returns an unpacked copy: changes to it reach the definition only through StoreDefinitionSet
// with the same level.
PLN_PHYS_OPTIONS DefinitionSet(const GAME_DEF& definition, int level) {
    PLN_PHYS_OPTIONS set;
    set.Unpack(definition.physics[level >= 0 && level < kLevels ? level : kLevels - 1]);
    return set;
}

void StoreDefinitionSet(GAME_DEF& definition, int level, const PLN_PHYS_OPTIONS& set) {
    definition.physics[level >= 0 && level < kLevels ? level : kLevels - 1] = set.Pack();
}

int ThreeLevelIndex(std::int32_t value) {
    return value == 0 || value == 1 ? value : 2;
}

int FourLevelIndex(std::int32_t value) {
    // Negative values also fall to the last entry: -1 gives 3, as 7 does.
    return value >= 0 && value <= 2 ? value : 3;
}

void LoadFlag(CHECK_BOX& box, std::int32_t value) {
    box.SetChecked(value == 1 ? 1 : 0, 1);
}

std::int32_t StoredFlag(const CHECK_BOX& box) {
    return box.checked != 0 ? 1 : 0;
}

int NA_KEPT_CHOICE_COMBO_BOX::OnSelChange(int) {
    kept = false;
    return 1;
}

void NA_KEPT_CHOICE_COMBO_BOX::Load(int entry, std::int32_t value) {
    Select(entry, 1);
    // Select may be refused, so the result is read back. The test for entry >= 0 is needed because
    // -1 would equal the answer for no selection.
    if (Selected() == entry && entry >= 0) {
        kept = false;
        return;
    }
    ClearSelection();
    // Set only after Select and ClearSelection, since a notification from them would run
    // OnSelChange and clear it again.
    kept = true;
    keptValue = value;
}

// An entry's index is its value. After Load(5, 5) in a box of three this gives 5; once the player
// picks row 1 it gives 1.
std::int32_t NA_KEPT_CHOICE_COMBO_BOX::Stored(std::int32_t fallback) const {
    if (kept)
        return keptValue;
    const int entry = Selected();
    return entry >= 0 ? entry : fallback;
}

COMBO_BOX_TYPE_3::COMBO_BOX_TYPE_3(const char* controlName) : NA_KEPT_CHOICE_COMBO_BOX(controlName) {
    for (int level = 0; level < 3; ++level) Add(GAME::GameText(kFirstText + level));
    SetListRows(3);
}

// The label is held by reference and must outlive the slider.
NA_PHYS_SLIDER::NA_PHYS_SLIDER(const char* controlName, NA_STATIC_TEXT& text, FLOAT_MEMBER m, SETTER s,
                               double scale, SHOWN how)
    : NA_SLIDER_HORIZONTAL(controlName),
      valueText(text),
      member(m),
      setter(s),
      perPosition(scale),
      shown(how) {}

double NA_PHYS_SLIDER::GetValue() const {
    switch (shown) {
        case SHOWN::kHundredths:
            return position * 0.01;
        case SHOWN::kNegativeHundredths:
            return -position * 0.01;
        case SHOWN::kOnePlusNegativeHundredths:
            return 1.0 - position * 0.01;
        case SHOWN::kPercent:
            return position;
        case SHOWN::kOverspeedPercent:
            // Position 50 stands for 300 * 2 / 3 = 200 percent, position 0 for about 167.
            return (position + 250) * 2.0 / 3.0;
        case SHOWN::kClimbSpeed:
        case SHOWN::kGroundSpeed:
            break;
    }
    return position * 0.1;
}

CORE::STRING NA_PHYS_SLIDER::ValueText() const {
    switch (shown) {
        case SHOWN::kPercent:
            // The cast cuts off decimals; the small addition lets 2.999999 show as 3.
            return (std::to_string(static_cast<int>(GetValue() + 0.00001)) + "%").c_str();
        case SHOWN::kOverspeedPercent:
            return (Fixed(GetValue(), 0) + "%").c_str();
        case SHOWN::kClimbSpeed:
            return ClimbSpeedText(GetValue());
        case SHOWN::kGroundSpeed:
            return TravelSpeedText(GetValue());
        default:
            return Fixed(GetValue(), 2).c_str();
    }
}

int NA_PHYS_SLIDER::OnPositionChanged() {
    valueText.SetText(ValueText().c_str());
    return 1;
}

int NA_PHYS_SLIDER::PositionOf(double value) const {
    if (maximum == minimum)
        return minimum;
    const SLIDER_ENDS ends{minimum * perPosition, maximum * perPosition};
    // Adding 0.5 before floor rounds to the nearest position. With positions 0 to 200 and 0.01
    // each, the value 0.5 lies at 0.25 of the range and gives floor(50.5) = 50.
    return minimum + static_cast<int>(std::floor(SliderPosition(ends, value) * (maximum - minimum) + 0.5));
}

double NA_PHYS_SLIDER::MemberValue() const {
    // A range of one position would divide by zero below.
    if (maximum == minimum)
        return position * perPosition;
    const SLIDER_ENDS ends{minimum * perPosition, maximum * perPosition};
    // The cast to double must precede the division, or whole-number division would give 0 for
    // every position below the maximum.
    return SliderValue(ends, static_cast<double>(position - minimum) / (maximum - minimum));
}

void NA_PHYS_SLIDER::LoadFrom(const PLN_PHYS_OPTIONS& set) {
    // The 1 asks for the notification, through which OnPositionChanged brings the value text up to
    // date.
    SetPosition(PositionOf(static_cast<double>(set.*member)), 1, 0);
}

void NA_PHYS_SLIDER::StoreTo(PLN_PHYS_OPTIONS& set) const {
    (set.*setter)(static_cast<float>(MemberValue()));
}

void EnableSliderGroup(NA_STATIC_TEXT& header, NA_PHYS_SLIDER& slider, int flag) {
    header.Enable(flag);
    slider.Enable(flag);
    slider.valueText.Enable(flag);
}

}  // namespace UI
