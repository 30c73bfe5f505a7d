/*
 * Checks formatting and cutting of log texts through a log that keeps the last text written. The
 * installed log is global, so it must be replaced before capture is destroyed.
 */
#include "core/base/debug_log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CAPTURE_LOG : public DEBUG_LOG {
public:
    void Write(const char* text) override { written = text; }
    std::string written;
};

TEST(DebugLogTest, FormatsIntoTheLogAndCutsLongTexts) {
    EXPECT_NE(GetDebugLog(), nullptr);  // readers write without checking
    EXPECT_EQ(GetDebugLogLevel(), 1);

    CAPTURE_LOG capture;
    SetDebugLog(&capture);
    // A null log selects the installed one.
    DebugLogPrintf(nullptr, "%s %d", "mesh", 7);
    EXPECT_EQ(capture.written, "mesh 7");

    const std::string huge(20000, 'x');
    DebugLogPrintf(&capture, "%s", huge.c_str());
    EXPECT_EQ(capture.written.size(), 16383u);
    SetDebugLog(nullptr);
    EXPECT_NE(GetDebugLog(), &capture);
}

}  // namespace
