#pragma once

// The message of the exception a call raises, for tests that check what a
// refusal says.

#include <string>

namespace RENDER_TEST {

// The message of the exception of type E that call raises ("" for none).
template <class E, class CALL>
std::string MessageOf(CALL call) {
    try {
        call();
    } catch (const E& error) {
        return error.Message().c_str();
    }
    return "";
}

}  // namespace RENDER_TEST
