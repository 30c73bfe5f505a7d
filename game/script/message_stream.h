#pragma once

// The stream scripts print into: every write becomes at most one game event
// line, its characters up to the first line break or NUL and at most 250 of
// them; an empty line is never logged. A line is logged as it stands (never
// used as a format). Lines go to the game event log through a cell the
// program fills (nothing is logged while it is empty).

#include "base/text_stream.h"

namespace SCRIPT {

using GAME_EVENT_LINE = void (*)(const char* line);
// The program's event-log line taker (null: lines are dropped).
GAME_EVENT_LINE& LogGameEventCell();

class OSMSTREAM : public STDOIT::IO::OSTREAMI {
public:
    static constexpr int kLineLength = 250;

    ~OSMSTREAM() override { Flush(); }
    void Touch() override {}
    void Flush() override;
    void Write(const char* characters, int count) override;

private:
    int length_ = 0;
    char line_[kLineLength + 1] = {};
};

// The program-wide text stream over the sink.
STDOIT::IO::OTSTREAM& ScriptMessages();

// A text, or a number in decimal, written as one item.
void PrintScriptText(const char* text);
void PrintScriptNumber(int value);

}  // namespace SCRIPT
