#pragma once

// PARAM_STRING: the parameter strings of wind models and effects, groups of
// key=value pairs such as "Speed(Min=2,Max=6,Time=12),Rotate(Time=24)".
// A group is the text between the first "(" after the group's name (after
// the start when no name is given) and the next ")"; a key's value runs
// from the first "=" after the key's first occurrence in the group to the
// next "," or the group's end. Numbers read as atoi and atof read them;
// anything missing gives the default.

#include <cstdint>

#include "core/text/strings.h"

namespace GAME {

class PARAM_STRING {
public:
    // Copies the text and selects no group.
    void Parse(const char* text);
    // Selects a group (null: the first one); false when there is none.
    bool SelectGroup(const char* name);
    std::int32_t GetInt(const char* key, std::int32_t fallback) const;
    float GetFloat(const char* key, float fallback) const;
    // The value's text of a key in the selected group; false when absent.
    bool GetText(const char* key, CORE::STRING& value) const { return FindValue(key, value); }

private:
    // The value's text of a key in the selected group, empty when absent.
    bool FindValue(const char* key, CORE::STRING& value) const;

    CORE::STRING text_;
    int groupBegin_ = -1;  // first character after "("
    int groupEnd_ = -1;    // the ")"
};

}  // namespace GAME
