/*
 * Turns an error code, a printf-style message and a stored source place into three texts, hands
 * them to a hook and ends the program through the core. The place, program name, hook and language
 * flag live in one shared state, so a setter affects whichever report comes next. FatalError and
 * ReportError both end in Report and differ only in the code they pass. SetErrorPlace has to come
 * before the report it describes, and its place serves that one report.
 */
#include "files/fatal_report.h"

#include <cstdarg>
#include <cstdio>

#include "base/text_format.h"
#include "core/base/fatal_error.h"
#include "files/text_buffer.h"

namespace GAME {

namespace {

// Indexed directly by the error code, so code 3 gives "File damaged". Entry 0 also serves every
// code past the end and must stay the generic one; kKindCount has to match the number of entries.
const char* const kErrorKinds[] = {
    "Generic error",           "File creation error", "File opening error", "File damaged",
    "Memory allocation error", "Video mode error",    "DirectDraw error",   "DirectPlay error",
    "DirectSound error",       "Exception",           "Version mismatch",   "Program logic error",
};
constexpr int kKindCount = 12;

struct REPORT_STATE {
    CORE::STRING errorFile;
    bool placeSet = false;
    int errorLine = 0;
    CORE::STRING errorDate;
    CORE::STRING programName{"unknown program"};
    REPORT_HOOK hook = nullptr;
    bool japanese = false;
};

// Built on the first call, so a setter that runs during another file's static initialisation
// already finds a complete state.
REPORT_STATE& State() {
    static REPORT_STATE state;
    return state;
}

// Positive codes pick a kind from the array, so 14 falls back to entry 0. Codes of 0 and below go
// to the bug table instead.
[[noreturn]] void Report(int code, const char* message) {
    REPORT_STATE& s = State();
    CORE::STRING title;
    if (code >= 1) {
        const char* kind = kErrorKinds[code < kKindCount ? code : 0];
        title = FillTextBounded(kReportTitleLimit, GetBugText(20, "Exception in %s: %s error").c_str(),
                                {s.programName, kind});
    } else {
        // Code -5 asks for bug text 5. An empty answer means that the table exists but lacks that
        // text, and text 0 stands in.
        CORE::STRING text = GetBugText(-code, "unknown");
        if (text.Length() == 0)
            text = GetBugText(0, "unknown");
        title = FillTextBounded(kReportTitleLimit, GetBugText(21, "Exception in %s engine: %s error").c_str(),
                                {s.programName, text});
    }
    CORE::STRING place;
    if (s.placeSet) {
        place = FillTextBounded(kReportPlaceLimit, "file %s, line %i, %s",
                                {s.errorFile, s.errorLine, s.errorDate});
        // Used up before the hook runs, so a report raised later without its own place does not
        // show this one.
        s.placeSet = false;
    }
    // Without a hook the three texts go to the core themselves, so that the
    // report still tells what happened.
    const REPORT_HOOK hook = s.hook != nullptr ? s.hook : &JoinedReport;
    hook(title.c_str(), message, place.c_str());
    // Keeps the promise of noreturn when a hook merely shows the texts and comes back.
    CORE::FatalError("Fatal error happens");
}

// Longer messages are cut to 4095 characters plus the terminator.
CORE::STRING FormatMessage(const char* format, va_list args) {
    char message[kReportMessageLimit];
    std::vsnprintf(message, sizeof message, format, args);
    return CORE::STRING(message);
}

}  // namespace

void SetErrorPlace(const char* file, int line, const char* date) {
    REPORT_STATE& s = State();
    s.errorFile = file != nullptr ? file : "";
    // A null file withdraws the place; Report then passes an empty text.
    s.placeSet = file != nullptr;
    s.errorLine = line;
    s.errorDate = date != nullptr ? date : "";
}

void SetProgramName(const char* name) {
    State().programName = Truncated(name, kReportTitleLimit);
}

const char* ProgramName() {
    return State().programName.c_str();
}

REPORT_HOOK SetReportHook(REPORT_HOOK hook) {
    const REPORT_HOOK previous = State().hook;
    State().hook = hook;
    return previous;
}

void JoinedReport(const char* title, const char* message, const char* place) {
    CORE::FatalError("%s\n%s\n%s", title, message, place);
}

void SetJapaneseTexts(bool on) {
    State().japanese = on;
}

bool JapaneseTexts() {
    return State().japanese;
}

CORE::STRING GetBugText(int n, const char* defaultText) {
    // Read from disk on each call, so a lookup needs no LoadGameTexts before it and follows the
    // language set at that moment.
    const STRING_TABLE table(JapaneseTexts() ? "SYSJ\\bug.str" : "SYS\\bug.str");
    if (table.Count() == 0)
        return CORE::STRING(defaultText);
    const char* text = table.GetString(n);
    return CORE::STRING(text != nullptr ? text : "");
}

void FatalError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Formatted into a string first, because va_end must run before Report, which does not come
    // back.
    const CORE::STRING message = FormatMessage(format, args);
    va_end(args);
    Report(0, message.c_str());
}

void ReportError(int code, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const CORE::STRING message = FormatMessage(format, args);
    va_end(args);
    Report(code, message.c_str());
}

}  // namespace GAME
