#pragma once

// Named window parameters: the pairs read from a description file, searched
// from the last entry back with names compared without case.

#include "core/containers/array.h"
#include "core/text/strings.h"
#include "gui/windows/any2.h"

namespace GUI {

struct WNDPARAM {
    CORE::STRING name;
    any2 value;
};

using WNDPARAMS = CORE::ARRAY<WNDPARAM>;

// 1 with out set to the text of the last parameter of that name. A value that
// is not a text is a fatal error "parameter \"%s\" must be of type %s, not
// %s:\n%s"; a missing one with required non-zero is the fatal error
// "parameter \"%s\" must be specified"; otherwise 0.
int GetParam(const WNDPARAMS& params, const CORE::STRING& name, CORE::STRING& out, int required);
// The parameter's text, or fallback when it is absent.
CORE::STRING GetParamDefault(const WNDPARAMS& params, const CORE::STRING& name, const CORE::STRING& fallback);
// Appends or replaces the last parameter of that name; 0 when the stored
// value already equals value (it is kept), else 1.
int SetParam(WNDPARAMS& params, const CORE::STRING& name, const any2& value);

}  // namespace GUI
