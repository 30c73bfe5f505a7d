/*
 * Runs chat lines as commands. Execute cuts a copy of the line at its first space, looks the first
 * part up by folded checksum and name, and puts the line in the history once the command has run.
 */
#include "base/command_table.h"

#include <cstring>

#include "base/checksums.h"

namespace GAME {

CHAT_COMMAND::CHAT_COMMAND(const char* name) : name_(name) {
    hash = Crc32NoCase(name);
}

bool CHAT_COMMAND::MatchesKey(const CORE::STRING& key) const {
    return EqualNoCase(name_.c_str(), key.c_str()) != 0;
}

COMMAND_TABLE::COMMAND_TABLE() = default;

void COMMAND_TABLE::Add(CHAT_COMMAND* command) {
    commands_.Insert(command);
}

void COMMAND_TABLE::Remove(CHAT_COMMAND* command) {
    commands_.Remove(command);
}

int COMMAND_TABLE::Execute(const char* line) {
    char text[kLineLimit + 1];
    std::strncpy(text, line != nullptr ? line : "", kLineLimit);
    text[kLineLimit] = '\0';
    char* space = std::strchr(text, ' ');
    const char* arguments = nullptr;
    if (space != nullptr) {
        *space = '\0';
        arguments = space + 1;
    }
    const CORE::STRING name(text);
    CHAT_COMMAND* command = commands_.Find(Crc32NoCase(text), name);
    if (command == nullptr)
        return 0;
    // The arguments point into the local buffer, so they are gone once Execute returns.
    command->Run(arguments);
    if (space != nullptr)
        *space = ' ';
    // The first line goes to entry 0, as newest_ starts at -1; the eleventh wraps back to it.
    if (++newest_ >= kHistory) {
        newest_ = 0;
        wrapped_ = true;
    }
    history_[newest_] = text;
    return 1;
}

}  // namespace GAME
