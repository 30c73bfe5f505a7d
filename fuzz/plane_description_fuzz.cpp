// A plane type's description file as the arming page reads it: line by
// line, each line split into its columns when it holds grave accents. Every
// line must lie inside the text and every column inside its line.

#include <cstring>
#include <vector>

#include "fuzz_engine.h"
#include "hq/arming/description_reader.h"
#include "hq/arming/plane_entry_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> text(data, data + size);
    HQ::DESCRIPTION_READER reader(text);
    std::size_t lines = 0, read = 0;
    for (; reader.CurrentLine() != nullptr; reader.Advance()) {
        const CORE::STRING line = HQ::DescriptionLine(reader.CurrentLine());
        const std::size_t length = std::strlen(line.c_str());
        read += length + 1;
        if (++lines > size || read > size + 1)
            __builtin_trap();
        if (HQ::IsColumnLine(line.c_str()))
            for (const HQ::DESCRIPTION_COLUMN& column : HQ::DescriptionColumns(line.c_str(), 8, 400))
                if (column.text.size() > length || column.left < 0 || column.left >= 400)
                    __builtin_trap();
    }
    return 0;
}
