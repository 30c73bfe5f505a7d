/*
 * Linear scans over an object's parameter list, with the number lookup built on the string lookup,
 * plus a comma splitter and a wildcard test on the render object's name.
 */
#include "worldfx/object_parameters.h"

#include "core/text/text.h"
#include "scene/objects/scene_object.h"
#include "scene/records/keyword_file.h"

const CORE::STRING* FindObjectParameter(const OBJECT& object, const char* name) {
    const CORE::STRING* found = nullptr;
    // There is no early exit on a hit, so a later entry replaces the pointer. It points into the
    // object's own list and lasts only as long as that entry.
    for (const OBJECT_DATA::OBJECTPARAM& parameter : object.parameters)
        if (CORE::StrICmp(parameter.name.c_str(), name) == 0)
            found = &parameter.value;
    return found;
}

float ObjectParameterNumber(const OBJECT& object, const char* name, float fallback) {
    const CORE::STRING* value = FindObjectParameter(object, name);
    return value ? FARSH_LOAD::ToFloat(value->c_str()) : fallback;
}

namespace {

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

}  // namespace

CORE::ARRAY<CORE::STRING> SplitParameterList(const CORE::STRING& value) {
    CORE::ARRAY<CORE::STRING> items;
    if (value.IsEmpty())
        return items;
    const char* text = value.c_str();
    const int length = value.Length();
    int start = 0;
    // The test is <= so that the text behind a final comma still counts: "a, b," has length 5 and
    // gives "a", "b" and an empty item.
    while (start <= length) {
        int end = start;
        while (end < length && text[end] != ',') ++end;
        int first = start, last = end;
        while (first < last && IsBlank(text[first])) ++first;
        while (last > first && IsBlank(text[last - 1])) --last;
        items.Add(CORE::STRING::FromBytes(last - first, text + first));
        start = end + 1;
    }
    return items;
}

bool RenderObjectNameMatches(const OBJECT& object, const char* pattern, bool ignoreCase) {
    if (!object.robject)
        return false;
    const char* name = object.robject->name.c_str();
    return ignoreCase ? CORE::MatchWildcardNoCase(pattern, name) : CORE::MatchWildcard(pattern, name);
}
