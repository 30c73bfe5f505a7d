#pragma once

// Catches the end of a fatal report in tests: the report hook records what
// was handed on and the core's fatal handler throws instead of ending.

#include <gtest/gtest.h>

#include <string>

#include "core/base/fatal_error.h"
#include "files/fatal_report.h"

namespace SERVICES_TESTING {

// What a fatal report handed on; the report ends by throwing it.
struct FATAL_REPORT {
    std::string title;
    std::string message;
    std::string place;
    std::string fatalText;
};

// Runs the call, which must end in a fatal report, and answers the report.
template <class CALL>
FATAL_REPORT CatchFatal(CALL call) {
    static FATAL_REPORT report;
    report = FATAL_REPORT{};
    const GAME::REPORT_HOOK savedHook =
        GAME::SetReportHook([](const char* title, const char* message, const char* place) {
            report.title = title, report.message = message, report.place = place;
        });
    const CORE::FATAL_HANDLER savedHandler = CORE::SetFatalHandler([](const char* text) {
        report.fatalText = text;
        throw FATAL_REPORT{};
    });
    bool ended = false;
    try {
        call();
    } catch (const FATAL_REPORT&) {
        ended = true;
    }
    CORE::SetFatalHandler(savedHandler);
    GAME::SetReportHook(savedHook);
    EXPECT_TRUE(ended) << "the call returned instead of ending in a fatal report";
    return report;
}

}  // namespace SERVICES_TESTING
