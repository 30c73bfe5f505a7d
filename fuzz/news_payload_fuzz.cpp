// The server's news message (202) after its code, as the News tab splits it
// into news and welcome lines: no piece may hold a CR, LF or zero, and the
// pieces together are never longer than the payload.

#include <cstdlib>
#include <string>

#include "fuzz_engine.h"
#include "lobby/news/news_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const UI::NEWS_TEXT text =
        UI::SplitNewsPayload(reinterpret_cast<const char*>(data), static_cast<int>(size));
    std::size_t total = 0;
    for (const auto* pieces : {&text.news, &text.welcome})
        for (const std::string& piece : *pieces) {
            if (piece.empty() || piece.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
                std::abort();
            total += piece.size();
        }
    if (total > size || (!text.hasWelcome && !text.welcome.empty()))
        std::abort();
    return 0;
}
