#pragma once

// Test support: for one scope a fatal error throws FATAL_RAISED (its text
// as what()) instead of ending the program, and its message box is
// answered at once.
//
//     TESTING::FATAL_THROWS fatal;
//     EXPECT_THROW(LoadBrokenThing(), TESTING::FATAL_RAISED);

#include <stdexcept>
#include <string>

#include "core/base/fatal_error.h"
#include "platform/display/message_box.h"

namespace TESTING {

struct FATAL_RAISED : std::runtime_error {
    explicit FATAL_RAISED(const char* text) : std::runtime_error(text) {}
};

class FATAL_THROWS {
public:
    FATAL_THROWS()
        : previousBox_(platform::SetMessageBoxResponder(
              [](const std::string&, const std::string&, platform::MESSAGE_BOX_KIND) {
                  return platform::MESSAGE_BOX_ANSWER::Ok;
              })),
          previousFatal_(CORE::SetFatalHandler([](const char* text) { throw FATAL_RAISED(text); })) {}
    ~FATAL_THROWS() {
        platform::SetMessageBoxResponder(previousBox_);
        CORE::SetFatalHandler(previousFatal_);
    }
    FATAL_THROWS(const FATAL_THROWS&) = delete;
    FATAL_THROWS& operator=(const FATAL_THROWS&) = delete;

private:
    platform::MESSAGE_BOX_RESPONDER previousBox_;
    CORE::FATAL_HANDLER previousFatal_;
};

}  // namespace TESTING
