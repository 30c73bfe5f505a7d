/*
 * Converts between console text and typed targets. Invoke parses a text and stores the result or
 * passes it to a setter; GetValue formats the current value into the caller's string. Integers go
 * through shared parse helpers that clamp them to 32 bits, and vectors and colours are stored only
 * if all three numbers were read. Wrappers over memory keep raw pointers, so a target has to
 * outlive the wrapper and its clones.
 */
#include "console/language/wrappers.h"

#include <bit>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "core/runtime/settings.h"
#include "core/text/text.h"

namespace CONSOLE {

namespace {

// Numbers are formatted into a local buffer of this size.
constexpr int kNumberBuffer = 512;

// atol of a 32-bit long: out-of-range numbers saturate.
long long ParseLong(const char* text) {
    // Parsed in 64 bits so that the clamp sees the real size: "3000000000" gives 2147483647, and
    // "abc" gives 0.
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return value;
}

// The whole unsigned range; a negative number keeps its 32-bit pattern.
unsigned ParseUnsigned(const char* text) {
    long long value = std::strtoll(text, nullptr, 10);
    if (value > static_cast<long long>(UINT_MAX))
        value = UINT_MAX;
    else if (value < INT_MIN)
        value = INT_MIN;
    // The cast wraps modulo 2^32: "-1" becomes 4294967295, while "5000000000" has been clamped to
    // that same value above.
    return static_cast<unsigned>(value);
}

// "(x,y,z)"; false (and nothing stored) when a number is missing.
bool ParseVector(const char* text, VECTOR3& out) {
    // Read into locals first, so a text such as "(1,2)", which fills only two of them, leaves out
    // untouched.
    float x, y, z;
    if (std::sscanf(text, "(%f,%f,%f)", &x, &y, &z) != 3)
        return false;
    out.Vector3Set(x, y, z);
    return true;
}

CORE::STRING FormatVector(const VECTOR3& v) {
    char buffer[kNumberBuffer];
    std::snprintf(buffer, sizeof buffer, "(%g,%g,%g)", v.x, v.y, v.z);
    return buffer;
}

CORE::STRING FormatInt(long long value) {
    char buffer[kNumberBuffer];
    std::snprintf(buffer, sizeof buffer, "%lld", value);
    return buffer;
}

}  // namespace

// A text that is neither word is judged by its leading integer, 0 if it has none: "yes" and "0.5"
// give 0, while "-1" gives 1.
int IsTrueText(const char* text) {
    // atoi of a 32-bit int saturates, so a number too large for it still counts as true.
    return CORE::StrICmp(text, "true") == 0 || CORE::StrICmp(text, "on") == 0 || ParseLong(text) != 0;
}

const char* BoolText(int value) {
    return value != 0 ? "TRUE" : "FALSE";
}

CORE::STRING FormatFloat(double value) {
    char buffer[kNumberBuffer];
    // Keeps six significant digits: 1234567 is written as "1.23457e+06".
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// ---- numbers ----

template <class T>
void FP_NUMERIC_WRAPPER<T>::Invoke(const CORE::STRING& text) {
    *target_ = static_cast<T>(std::atof(text));
}
template <class T>
void FP_NUMERIC_WRAPPER<T>::GetValue(CORE::STRING& out) const {
    out = FormatFloat(*target_);
}

namespace {

// atol for int, the full range for unsigned.
template <class T>
T ParseIntegral(const char* text) {
    // Every type but unsigned takes the clamp to the int range.
    if constexpr (std::is_same_v<T, unsigned>)
        return ParseUnsigned(text);
    else
        return static_cast<T>(ParseLong(text));
}

}  // namespace

template <class T>
void INTEGRAL_NUMERIC_WRAPPER<T>::Invoke(const CORE::STRING& text) {
    *target_ = ParseIntegral<T>(text);
}
template <class T>
void INTEGRAL_NUMERIC_WRAPPER<T>::GetValue(CORE::STRING& out) const {
    // Widened to long long, so one format prints both int and unsigned values in full.
    out = FormatInt(*target_);
}

template <class T>
void BIFUNCTIONAL_INTEGRAL_NUMERIC_WRAPPER<T>::Invoke(const CORE::STRING& text) {
    setter_(ParseIntegral<T>(text));
}
template <class T>
void BIFUNCTIONAL_INTEGRAL_NUMERIC_WRAPPER<T>::GetValue(CORE::STRING& out) const {
    out = FormatInt(getter_());
}

// The member definitions above are visible only in this file, so a wrapper for a further type
// needs its own instantiation here, or code that uses it fails to link.
template class FP_NUMERIC_WRAPPER<float>;
template class FP_NUMERIC_WRAPPER<double>;
template class INTEGRAL_NUMERIC_WRAPPER<int>;
template class INTEGRAL_NUMERIC_WRAPPER<unsigned>;
template class BIFUNCTIONAL_INTEGRAL_NUMERIC_WRAPPER<int>;
template class BIFUNCTIONAL_INTEGRAL_NUMERIC_WRAPPER<unsigned>;

// ---- flags ----

void BOOL_WRAPPER::Invoke(const CORE::STRING& text) {
    *target_ = IsTrueText(text) ? 1 : 0;
}
void BOOL_WRAPPER::GetValue(CORE::STRING& out) const {
    out = BoolText(*target_);
}

void BIFUNCTIONAL_BOOL_WRAPPER::Invoke(const CORE::STRING& text) {
    setter_(IsTrueText(text) ? 1 : 0);
}
void BIFUNCTIONAL_BOOL_WRAPPER::GetValue(CORE::STRING& out) const {
    out = BoolText(getter_());
}

// ---- colours and vectors ----

void FRGB_WRAPPER::Invoke(const CORE::STRING& text) {
    // Just under 1/255 (the bit pattern 0x3B808080), so that 255 stays below 1.0.
    const float scale = std::bit_cast<float>(0x3B808080u);
    int channels[3];
    if (std::sscanf(text, "(%d,%d,%d)", &channels[0], &channels[1], &channels[2]) != 3)
        return;
    for (int i = 0; i < 3; ++i) rgb_[i] = static_cast<float>(channels[i]) * scale;
}
void FRGB_WRAPPER::GetValue(CORE::STRING& out) const {
    int channels[3];
    // The cast drops the fraction, so the small addition matters: 255 is stored as just under 1.0
    // and comes back as just under 255. The addition rounds it up to 255 in float arithmetic;
    // without it the channel would print as 254.
    for (int i = 0; i < 3; ++i) channels[i] = static_cast<int>(rgb_[i] * 255.0f + 0.00001f);
    char buffer[kNumberBuffer];
    std::snprintf(buffer, sizeof buffer, "(%d,%d,%d)", channels[0], channels[1], channels[2]);
    out = buffer;
}

void VECTOR3_WRAPPER::Invoke(const CORE::STRING& text) {
    ParseVector(text, *target_);
}
void VECTOR3_WRAPPER::GetValue(CORE::STRING& out) const {
    out = FormatVector(*target_);
}

void BIFUNCTIONAL_VECTOR3_WRAPPER::Invoke(const CORE::STRING& text) {
    VECTOR3 value{};
    if (ParseVector(text, value))
        setter_(value);
}
void BIFUNCTIONAL_VECTOR3_WRAPPER::GetValue(CORE::STRING& out) const {
    out = FormatVector(getter_());
}

// ---- texts ----

void SETTINGSTRING_WRAPPER::Invoke(const CORE::STRING& text) {
    CORE::SetSetting(setting_, text);
}
void SETTINGSTRING_WRAPPER::GetValue(CORE::STRING& out) const {
    out = CORE::GetSetting(setting_, "");
}

void FUNCTIONAL_STRING_ARRAY_WRAPPER::GetValue(CORE::STRING& out) const {
    const CORE::ARRAY<CORE::STRING> items = getter_();
    // Cleared first because the loop only appends and the caller's string may hold an old text.
    // Items a and b give 'a', 'b'; an empty list gives an empty text.
    out.Empty();
    for (int i = 0; i < items.Count(); ++i) {
        if (i > 0)
            out += ", ";
        out += '\'';
        out += items[i];
        out += '\'';
    }
}

}  // namespace CONSOLE
