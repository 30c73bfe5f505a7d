/*
 * Looks up and changes named parameters; all three functions rest on one backward search, so when
 * a name occurs more than once the entry nearest the end is the one read or replaced.
 */
#include "gui/windows/window_params.h"

#include "core/base/fatal_error.h"

namespace GUI {

namespace {

// With entries "x", "Y" and "X" a search for "x" gives 2, not 0.
int FindLast(const WNDPARAMS& params, const CORE::STRING& name) {
    for (int i = params.Count() - 1; i >= 0; --i) {
        if (params[i].name.CompareNoCase(name) == 0)
            return i;
    }
    return -1;
}

}  // namespace

int GetParam(const WNDPARAMS& params, const CORE::STRING& name, CORE::STRING& out, int required) {
    const int index = FindLast(params, name);
    if (index < 0) {
        if (required)
            CORE::FatalError("parameter \"%s\" must be specified", name.c_str());
        return 0;
    }
    try {
        out = any2_cast<CORE::STRING>(params[index].value);
    } catch (const bad_any2_cast& error) {
        CORE::FatalError("parameter \"%s\" must be of type %s, not %s:\n%s", name.c_str(), "STRING",
                         HeldTypeName(params[index].value), error.what());
    }
    return 1;
}

CORE::STRING GetParamDefault(const WNDPARAMS& params, const CORE::STRING& name,
                             const CORE::STRING& fallback) {
    CORE::STRING text;
    // Passing 0 for required makes only an absent name harmless; a value held as another type
    // still goes to the fatal error in GetParam.
    return GetParam(params, name, text, 0) ? text : fallback;
}

int SetParam(WNDPARAMS& params, const CORE::STRING& name, const any2& value) {
    const int index = FindLast(params, name);
    if (index < 0) {
        params.Add(WNDPARAM{name, value});
        return 1;
    }
    if (params[index].value == value)
        return 0;
    params[index].value = value;
    return 1;
}

}  // namespace GUI
