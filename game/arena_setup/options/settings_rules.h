#pragma once

// The value rules of the game settings page, apart from its controls: the
// alliance text shown as camp names and read back from typed names, the
// paratrooper and ordnance counts, the fuel factor items, the oxygen
// heights, the side-change delay, the gunner-skill positions and the
// indexes the stored values select.

#include <vector>

#include "core/text/strings.h"

namespace UI::SETTINGS_RULES {

// Text ids of the alliance display: camp 0 to 4, another character, the
// separator word of '-' and the joint between two camps of one alliance.
constexpr int kCampTexts = 1837, kOtherCampText = 1842, kSeparatorText = 1843, kJointText = 1844;

// The text ids the alliance string shows, in order.
std::vector<int> AllianceDisplayIds(const char* alliances);
// Typed camp names turned into camp digits (ASCII upper case; the separator
// word as the string table holds it gives '-'), not yet cleaned.
CORE::STRING AllianceFromTyped(const char* typed, const char* separatorWord);
// Each camp once, no '-' at either end or twice in a row.
CORE::STRING CleanAlliances(const char* alliances);

// Count items (paratroopers, ammunition, rockets): 1845, 1849-1852, 1846.
constexpr int kCountItems[6] = {1845, 1849, 1850, 1851, 1852, 1846};
// The item a stored count shows: 0 the last, below 1 the first, 6 and more
// the fifth (1852).
int CountItemIndex(int count);
// The count an item stands for: the number its text begins with, else 1
// for the first item and 0 for the others.
int CountFromItem(const char* itemText, int index);

// Fuel items for 200, 100, 50 and 0 %: 1848, 1845, 1849, 1846, and the
// text after the factor of an extra item.
constexpr int kFuelItems[4] = {1848, 1845, 1849, 1846};
constexpr int kFuelPercents[4] = {200, 100, 50, 0};
constexpr int kFactorSuffixText = 1847;
// The index among the four items of a percent; -1: it needs an extra item.
int FuelItemIndex(int percent);
// The factor text of an extra item ("%f" of 100 / percent).
CORE::STRING FuelFactorText(int percent);
// The percent a chosen item stores. An extra item given back (extraPercent
// 0 or more) stores the percent it was made for within 1 to 255; text
// without a positive number keeps current.
int FuelFromItem(const char* itemText, const char* unlimitedText, const char* normalText, int extraPercent,
                 int current);

// Oxygen heights in metres, both within 5000 to 16000 and lower <= upper.
constexpr float kMinOxygenHeight = 5000.0f, kMaxOxygenHeight = 16000.0f;
// Stores a typed height as the lower (or upper) one; true when the other
// height had to follow.
bool StoreOxygenHeight(float typed, bool lower, float& lowerHeight, float& upperHeight);

// The side-change delay typed: a leading decimal number clamped to 0-255;
// false (delay unchanged) without one.
bool ParseChangeDelay(const char* text, int& delay);

// Gunner sliders: 7 positions 0 to 6 for skills 0 to 6.
constexpr double kGunnerStep = 1.0 / 6.0;
int GunnerSkill(double sliderValue);
double GunnerSliderValue(int skill);

// Choice indexes of stored values: a game type outside 0-3 shows 0; a
// negative fuse type the last item, one of 3 or more no item (-1).
int GameTypeIndex(int type);
int FuseTypeIndex(int fuseType);

}  // namespace UI::SETTINGS_RULES
