/*
 * Holds the one shared gag list and looks players up in it by their cleaned names.
 */
#include "files/quiet_list.h"

namespace GAME {

std::unique_ptr<TEXT_LINES_FILE>& QuietList() {
    static std::unique_ptr<TEXT_LINES_FILE> list;
    return list;
}

std::string QuietName(const char* name) {
    constexpr std::size_t kNameField = 31;  // a pilot name's field
    std::string kept;
    for (const char* c = name; c != nullptr && *c != '\0' && kept.size() < kNameField; ++c) {
        // Unsigned, so a byte such as 0xE9 counts as 233 and is kept; as a signed char it would be
        // -23 and be dropped.
        const auto byte = static_cast<unsigned char>(*c);
        if (byte >= 0x20 && byte != 0x7F)
            kept += *c;
    }
    return kept;
}

bool IsQuiet(const char* name) {
    const std::unique_ptr<TEXT_LINES_FILE>& list = QuietList();
    return list != nullptr && list->Contains(QuietName(name).c_str()) != 0;
}

}  // namespace GAME
