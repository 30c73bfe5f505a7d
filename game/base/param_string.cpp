/*
 * Looks up key values inside one bracketed group of a text it keeps its own copy of. SelectGroup
 * marks the group by two offsets into that copy, and the number getters read through FindValue,
 * which searches that range only. Parse drops the selection, so a group has to be selected after
 * it before a lookup can succeed.
 */
#include "base/param_string.h"

#include <cstdlib>
#include <cstring>

namespace GAME {

void PARAM_STRING::Parse(const char* text) {
    text_ = text != nullptr ? text : "";
    groupBegin_ = groupEnd_ = -1;
}

bool PARAM_STRING::SelectGroup(const char* name) {
    // Cleared first, so after a failed search lookups give their fallbacks, not the previous
    // group's values.
    groupBegin_ = groupEnd_ = -1;
    const char* all = text_.c_str();
    const char* from = all;
    if (name != nullptr && *name != 0) {
        from = std::strstr(all, name);
        if (from == nullptr)
            return false;
        from += std::strlen(name);
    }
    const char* open = std::strchr(from, '(');
    if (open == nullptr)
        return false;
    const char* close = std::strchr(open + 1, ')');
    if (close == nullptr)
        return false;
    // For "Speed(Min=2)" the offsets become 6 and 11, leaving "Min=2".
    groupBegin_ = static_cast<int>(open + 1 - all);
    groupEnd_ = static_cast<int>(close - all);
    return true;
}

bool PARAM_STRING::FindValue(const char* key, CORE::STRING& value) const {
    if (groupBegin_ < 0 || key == nullptr || *key == 0)
        return false;
    // Searching a copy of the group keeps strstr and strchr from running on into later groups.
    const CORE::STRING group = text_.Mid(groupBegin_, groupEnd_ - groupBegin_);
    const char* begin = group.c_str();
    const char* found = std::strstr(begin, key);
    if (found == nullptr)
        return false;
    const char* equals = std::strchr(found + std::strlen(key), '=');
    if (equals == nullptr)
        return false;
    const char* end = std::strchr(equals + 1, ',');
    const int length =
        end != nullptr ? static_cast<int>(end - equals - 1) : static_cast<int>(std::strlen(equals + 1));
    value = CORE::STRING(equals + 1).Left(length);
    return true;
}

std::int32_t PARAM_STRING::GetInt(const char* key, std::int32_t fallback) const {
    CORE::STRING value;
    // Only a missing key gives the fallback; a value without a leading number reads as 0.
    if (!FindValue(key, value))
        return fallback;
    // atoi without its undefined overflow: the value is clamped to 32 bits.
    const long long number = std::strtoll(value.c_str(), nullptr, 10);
    if (number > INT32_MAX)
        return INT32_MAX;
    if (number < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(number);
}

float PARAM_STRING::GetFloat(const char* key, float fallback) const {
    CORE::STRING value;
    if (!FindValue(key, value))
        return fallback;
    return static_cast<float>(std::atof(value.c_str()));
}

}  // namespace GAME
