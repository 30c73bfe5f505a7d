#include "inflight/chat/gag_list.h"

#include "files/game_texts.h"

namespace UI {
namespace {

constexpr std::size_t kNameField = 31;

GAG_LIST_SOURCE& Source() {
    static GAG_LIST_SOURCE source = nullptr;
    return source;
}

}  // namespace

std::string GagListName(const std::string& name) {
    std::string clean;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            continue;
        if (clean.size() == kNameField)
            break;
        clean += c;
    }
    return clean;
}

void SetGagListSource(GAG_LIST_SOURCE source) {
    Source() = source;
}

bool WriteGagList(const std::string& name, bool gagged) {
    GAME::TEXT_LINES_FILE* list = Source() != nullptr ? Source()() : nullptr;
    if (list == nullptr)
        return false;
    const std::string line = GagListName(name);
    if (line.empty())
        return false;
    if (gagged)
        list->Add(line.c_str());
    else
        list->Remove(line.c_str());
    return true;
}

}  // namespace UI
