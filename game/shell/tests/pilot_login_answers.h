#pragma once

// Test support: the session server's answers that take the program from
// its login to a chosen pilot: the matching version and the account id
// (222), the account's pilots "Ace" and "Bob" (225) and the choice accepted
// (228). Answers whether the message was one of them.

#include <cstdint>
#include <vector>

#include "qlnknet/testing/session_server.h"
#include "shell/tests/version_answer.h"

namespace APP_TEST {

inline bool AnswerPilotLogin(QLNK_TESTING::SESSION_SERVER& server, const std::vector<std::uint8_t>& data) {
    switch (data.empty() ? 0 : data[0]) {
        case 222:
            server.SendApplication(0, MatchingVersionAnswer());
            server.SendApplication(0, {214, 7, 0, 0, 0});  // the account id
            return true;
        case 225:
            server.SendApplication(0, {225, 'A', 'c', 'e', 0, 'B', 'o', 'b', 0});
            return true;
        case 228: {
            std::vector<std::uint8_t> accepted{228, 0, 0, 0, 0, 0};
            accepted.insert(accepted.end(), data.begin() + 6, data.end());
            server.SendApplication(0, accepted);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace APP_TEST
