#include "script/message_stream.h"

#include <cstdio>
#include <cstring>

namespace SCRIPT {

GAME_EVENT_LINE& LogGameEventCell() {
    static GAME_EVENT_LINE cell = nullptr;
    return cell;
}

void OSMSTREAM::Flush() {
    if (length_ == 0)
        return;
    line_[length_] = 0;
    length_ = 0;
    if (GAME_EVENT_LINE log = LogGameEventCell())
        log(line_);
}

void OSMSTREAM::Write(const char* characters, int count) {
    // One line per write: up to the first line break or NUL, at most the
    // room left; the rest of the write is dropped.
    const int room = kLineLength - length_;
    int scanned = 0;
    while (scanned < room && scanned < count && characters[scanned] != 0 && characters[scanned] != '\n' &&
           characters[scanned] != '\r')
        ++scanned;
    std::memcpy(line_ + length_, characters, static_cast<std::size_t>(scanned));
    length_ += scanned;
    Flush();
}

STDOIT::IO::OTSTREAM& ScriptMessages() {
    static OSMSTREAM sink;
    static STDOIT::IO::OTSTREAM stream(&sink);
    return stream;
}

void PrintScriptText(const char* text) {
    ScriptMessages() << text;
}

void PrintScriptNumber(int value) {
    // The number's characters go to the sink in one write.
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%d", value);
    ScriptMessages() << digits;
}

}  // namespace SCRIPT
