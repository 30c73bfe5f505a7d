#pragma once

// The log the object-file readers write their diagnostics to. Until the
// program installs one of its own, the log sends its texts to the attached
// debugger (nothing without one), so readers may always write to it.

class DEBUG_LOG {
public:
    virtual ~DEBUG_LOG() = default;
    virtual void Write(const char* text) = 0;
};

// The installed log; never null.
DEBUG_LOG* GetDebugLog();
// Installs a log (null: the debugger log again). The log must outlive its use.
void SetDebugLog(DEBUG_LOG* log);

// Formats the text (at most 16,383 characters; longer texts are cut) and
// writes it to log (null: the installed log).
void DebugLogPrintf(DEBUG_LOG* log, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Detail level of the readers' diagnostics: 1.
int GetDebugLogLevel();
