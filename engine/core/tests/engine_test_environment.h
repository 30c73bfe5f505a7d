#pragma once

// A test binary that includes this header (from exactly one of its files) runs
// all its suites inside one started engine: the start-up levels build the
// registries, the file system and every module's holders as the program does,
// and shut them down after the last test. `before` runs ahead of the start-up
// (for example to hide the machine's own input devices).

#include <gtest/gtest.h>

#include "core/runtime/wakeup.h"

namespace ENGINE_TEST {

class ENGINE_ENVIRONMENT : public ::testing::Environment {
public:
    explicit ENGINE_ENVIRONMENT(void (*before)() = nullptr) : before_(before) {}
    void SetUp() override {
        if (before_)
            before_();
        CORE::Startup();
    }
    void TearDown() override { CORE::Shutdown(); }

private:
    void (*before_)();
};

inline ::testing::Environment* AddEngineEnvironment(void (*before)() = nullptr) {
    return ::testing::AddGlobalTestEnvironment(new ENGINE_ENVIRONMENT(before));
}

}  // namespace ENGINE_TEST
