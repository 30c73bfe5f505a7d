#pragma once

// Named parameters of scene objects as the destruction controllers read
// them: names compared without regard to case, the last entry wins; list
// values split at commas with every item trimmed of blanks.

#include "core/containers/array.h"
#include "core/text/strings.h"

class OBJECT;

// The value of the last parameter of that name, or null.
const CORE::STRING* FindObjectParameter(const OBJECT& object, const char* name);
// The value as a number (0 when it reads none); fallback without the parameter.
float ObjectParameterNumber(const OBJECT& object, const char* name, float fallback);
// The items of a comma-separated list, trimmed (an empty value gives none).
CORE::ARRAY<CORE::STRING> SplitParameterList(const CORE::STRING& value);
// True when the render object's name matches the wildcard.
bool RenderObjectNameMatches(const OBJECT& object, const char* pattern, bool ignoreCase);
