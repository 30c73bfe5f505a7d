// The mission extra parameters of a definition a server sends: the list,
// named-item and count-range readers over any text (a read past the text
// or a range that grows without bound is a finding).

#include <string>

#include "defs/mission_extra_params.h"
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CORE::STRING value(text.c_str());
    const std::vector<int> rows = UI::ExtraCountRows(value);
    if (rows.size() > static_cast<std::size_t>(UI::kMaxExtraCountRows))
        __builtin_trap();
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i] != rows[i - 1] + 1)
            __builtin_trap();
    for (const CORE::STRING& piece : UI::SplitExtraList(value))
        if (piece.IsEmpty() || piece.Find(',') >= 0)
            __builtin_trap();
    for (const UI::EXTRA_NAMED_ITEM& item : UI::SplitExtraNamedItems(value))
        if (item.name.IsEmpty() || item.name.Find(':') >= 0)
            __builtin_trap();
    UI::LeadingExtraNumber(value);
    return 0;
}
