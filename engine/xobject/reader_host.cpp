/*
 * Finds the host the readers report to and formats their messages for it. The host is whatever is
 * installed as the debug log, provided it is an XREADER_HOST; otherwise one static quiet host
 * stands in, so callers get a reference without having to check.
 */
#include "xobject/reader_host.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int kTextSize = 16384;

// Sends texts on to the debugger log; accepts nothing.
class QUIET_HOST final : public XREADER_HOST {
public:
    // The text goes through "%s" so that percent signs in it are not taken as formats.
    void Print(const char* text) override { DebugLogPrintf(nullptr, "%s", text); }
    void Warn(const char* text) override { DebugLogPrintf(nullptr, "%s", text); }
    void EndRecord(int) override {}
    void AddCost(float) override {}
    bool Accepts(const CORE::STRING&) override { return false; }
    CORE::STRING NewName() override { return "controller"; }
    void BeginFile(const CORE::STRING&) override {}
};

}  // namespace

XREADER_HOST& ReaderHost() {
    static QUIET_HOST quiet;
    if (auto* host = dynamic_cast<XREADER_HOST*>(GetDebugLog()))
        return *host;
    return quiet;
}

void InstallReaderHost(XREADER_HOST* host) {
    SetDebugLog(host);
}

namespace {

// Formats into the one text buffer (cut at 16,383 characters).
const char* FormatText(const char* format, va_list args) {
    // Shared by all calls: a returned text holds only until the next one is formatted.
    static char text[kTextSize];
    std::vsnprintf(text, sizeof text, format, args);
    return text;
}

}  // namespace

void PrintToReaderHost(XREADER_HOST& host, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const char* text = FormatText(format, args);
    va_end(args);
    host.Print(text);
}

void WarnToReaderHost(XREADER_HOST& host, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const char* text = FormatText(format, args);
    va_end(args);
    host.Warn(text);
}
