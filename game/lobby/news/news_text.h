#pragma once

// The server's news message (202) as the News tab reads it: the news text,
// then, when any byte of the payload follows its zero, a welcome text up to
// the next zero or the payload's end; both cut at CR and LF, empty pieces
// dropped.

#include <string>
#include <vector>

namespace UI {

struct NEWS_TEXT {
    std::vector<std::string> news;
    bool hasWelcome = false;
    std::vector<std::string> welcome;
};

NEWS_TEXT SplitNewsPayload(const char* payload, int length);

}  // namespace UI
