#pragma once

// Building long texts (scripts written by saveall and savebindings) piece by
// piece: STRING grows exactly on every append, so a text made of many pieces
// would cost time quadratic in its size; AppendGrowing reserves geometrically.

#include "core/text/strings.h"

namespace CONSOLE {

inline void AppendGrowing(CORE::STRING& out, const char* text, int count) {
    const int length = out.Length();
    if (length + count > out.Capacity()) {
        out.GetBuffer(length + count + (length + count) / 2 + 16);
        out.ReleaseBuffer(length);
    }
    out.Append(text, count);
}

inline void AppendGrowing(CORE::STRING& out, const CORE::STRING& text) {
    AppendGrowing(out, text.c_str(), text.Length());
}

}  // namespace CONSOLE
