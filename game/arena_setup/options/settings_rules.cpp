/*
 * Turns stored game settings into what the settings page shows, and typed or chosen text back into
 * values to store. The functions keep no state and touch no control, so they depend on their
 * arguments alone. Typed alliances take two steps, AllianceFromTyped and then CleanAlliances,
 * because the first can leave repeated camps and surplus separators. Numbers out of range are
 * clamped rather than refused, and text without a number falls back to a fixed or current value.
 */
#include "arena_setup/options/settings_rules.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace UI::SETTINGS_RULES {

namespace {

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The camp digit that typed text beginning at this position names; 0: none.
char CampAt(const char* at) {
    if (StartsWith(at, "US"))
        return '0';
    if (*at == 'B')
        return '1';
    if (StartsWith(at, "SU") || StartsWith(at, "RU") || StartsWith(at, "RO"))
        return '2';
    if (StartsWith(at, "GE"))
        return '3';
    if (*at == 'J')
        return '4';
    return 0;
}

float Clamped(float height) {
    if (height > kMaxOxygenHeight)
        return kMaxOxygenHeight;
    if (height < kMinOxygenHeight)
        return kMinOxygenHeight;
    return height;
}

}  // namespace

// "01-3" gives 1837, 1844, 1838, 1843, 1840: the joint goes between neighbouring camps, and a '-'
// takes its place between alliances. Null gives an empty list.
std::vector<int> AllianceDisplayIds(const char* alliances) {
    std::vector<int> ids;
    if (alliances == nullptr)
        return ids;
    for (int i = 0; alliances[i] != '\0'; ++i) {
        const char c = alliances[i];
        if (c == '-') {
            ids.push_back(kSeparatorText);
            continue;
        }
        if (i > 0 && alliances[i - 1] != '-')
            ids.push_back(kJointText);
        ids.push_back(c >= '0' && c <= '4' ? kCampTexts + (c - '0') : kOtherCampText);
    }
    return ids;
}

CORE::STRING AllianceFromTyped(const char* typed, const char* separatorWord) {
    CORE::STRING upper(typed);
    // ASCII upper case alone: the locale's rules must not change the names.
    for (int i = 0; i < upper.Length(); ++i) {
        const char c = upper[i];
        if (c >= 'a' && c <= 'z')
            upper.SetAt(i, static_cast<char>(c - 'a' + 'A'));
    }
    // An empty word has to be ruled out here: StartsWith compares zero characters for it and would
    // match at every position, turning the whole text into '-'.
    const bool hasSeparator = separatorWord != nullptr && *separatorWord != '\0';
    CORE::STRING result;
    for (int i = 0; i < upper.Length(); ++i) {
        const char* at = upper.c_str() + i;
        if (hasSeparator && StartsWith(at, separatorWord)) {
            result += '-';
            continue;
        }
        // The test is for the character code, so camp '0' counts as found; only the 0 byte means
        // no camp. With the separator word "VS", "Germany vs Japan" gives "3-4".
        if (const char camp = CampAt(at))
            result += camp;
    }
    return result;
}

// Needs two passes, since dropping a repeated camp can leave two separators side by side: "01-1-2"
// first becomes "01--2" and then "01-2". Null gives an empty string.
CORE::STRING CleanAlliances(const char* alliances) {
    std::string once;
    for (const char* c = alliances; c != nullptr && *c != '\0'; ++c)
        if (*c == '-' || once.find(*c) == std::string::npos)
            once += *c;
    CORE::STRING clean;
    for (std::size_t i = 0; i < once.size(); ++i) {
        if (once[i] == '-' && (i == 0 || i + 1 == once.size() || once[i + 1] == '-'))
            continue;
        clean += once[i];
    }
    return clean;
}

int CountItemIndex(int count) {
    if (count == 0)
        return 5;
    // A count of 3 gives index 2 (text 1850), and 9 is held at index 4 (text 1852).
    const int index = count - 1;
    if (index < 0)
        return 0;
    return index >= 5 ? 4 : index;
}

int CountFromItem(const char* itemText, int index) {
    char* end = nullptr;
    const long number = std::strtol(itemText, &end, 10);
    if (end == itemText)
        return index == 0 ? 1 : 0;
    return static_cast<int>(number);
}

int FuelItemIndex(int percent) {
    for (int i = 0; i < 4; ++i)
        if (kFuelPercents[i] == percent)
            return i;
    return -1;
}

// percent must not be 0; that value has its own item and needs no factor text. 150 gives
// "0.666667".
CORE::STRING FuelFactorText(int percent) {
    return CORE::STRING().Format("%f", 100.0 / percent);
}

int FuelFromItem(const char* itemText, const char* unlimitedText, const char* normalText, int extraPercent,
                 int current) {
    auto clamp = [](long long f) { return static_cast<int>(f < 1 ? 1 : f > 255 ? 255 : f); };
    if (std::strcmp(itemText, unlimitedText) == 0)
        return 0;
    if (std::strcmp(itemText, normalText) == 0)
        return 100;
    // The stored percent is used instead of the text because the text is rounded: "0.666667" would
    // read back as 149, not 150.
    if (extraPercent >= 0)
        return clamp(extraPercent);
    double x = 0.0;
    // Written as a negated comparison so that a NaN is turned down along with zero and negative
    // factors.
    if (std::sscanf(itemText, "%lg", &x) != 1 || !(x > 0.0))
        return current;
    const double f = 100.0 / x;
    // The quotient is capped before the cast, as a double beyond the range of long long has no
    // defined conversion. "2" stores 50, and "0.1" gives 1000, which clamps to 255.
    return clamp(f > 1e9 ? 1000000000LL : static_cast<long long>(f));
}

// The height just typed wins: a lower height of 9000 against an upper one of 8000 leaves both at
// 9000 and returns true, so the caller can show the moved one again.
bool StoreOxygenHeight(float typed, bool lower, float& lowerHeight, float& upperHeight) {
    const float height = Clamped(typed);
    if (lower) {
        lowerHeight = height;
        if (lowerHeight > upperHeight) {
            upperHeight = lowerHeight;
            return true;
        }
        return false;
    }
    upperHeight = height;
    if (upperHeight < lowerHeight) {
        lowerHeight = upperHeight;
        return true;
    }
    return false;
}

bool ParseChangeDelay(const char* text, int& delay) {
    char* end = nullptr;
    // strtoll saturates on huge numbers and keeps their sign, so they still clamp to 255 or 0. "12
    // s" gives 12.
    const long long number = std::strtoll(text, &end, 10);
    if (end == text)
        return false;
    delay = static_cast<int>(number < 0 ? 0 : number > 255 ? 255 : number);
    return true;
}

int GunnerSkill(double sliderValue) {
    // The added 0.4 absorbs rounding in the division before the cut to a whole number: 0.55 gives
    // 3.3 + 0.4 and so 3, while 0.62 gives 3.72 + 0.4 and so 4.
    return static_cast<int>(sliderValue / kGunnerStep + 0.4);
}

double GunnerSliderValue(int skill) {
    return skill * kGunnerStep;
}

int GameTypeIndex(int type) {
    return type >= 0 && type <= 3 ? type : 0;
}

int FuseTypeIndex(int fuseType) {
    if (fuseType < 0)
        return 2;
    return fuseType <= 2 ? fuseType : -1;
}

}  // namespace UI::SETTINGS_RULES
