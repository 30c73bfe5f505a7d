#pragma once

// The administrator's chat commands: "##word arguments" lines typed into any
// chat input run one of the commands registered here in the program's
// command table; each sends its administrator message through the installed
// MISSION_CHAT_NETWORK and logs its reply. The command words are entries of
// the game text table, so a translated table gives translated commands; an
// entry that is missing or empty registers no command. Beside them: the
// typed words that start and stop the performance log.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/command_table.h"
#include "core/text/strings.h"

namespace GAME {
class PERF_LOG;
}

namespace MISSION_LOOP {

// Text number -> the word (null or "" when the table lacks it).
using COMMAND_WORDS = std::function<const char*(int text)>;

class ADMIN_COMMANDS {
public:
    // The texts of the command words, in their order of registration.
    static constexpr int kWordTexts[] = {811, 816, 896, 897, 898, 899, 900, 901, 821,
                                         920, 921, 923, 924, 925, 926, 927, 931};
    // The player request's pick list of the in-flight menus.
    static constexpr int kRequestList = 4;
    // The performance monitor's typed words: text 880 has id 2, text 881 id 3.
    static constexpr int kPerfStartText = 880;
    static constexpr int kPerfStopText = 881;
    static constexpr int kPerfStartId = 2;
    static constexpr int kPerfStopId = 3;
    // Width of a name field of the messages (31 characters and a zero).
    static constexpr int kNameField = 32;
    static constexpr int kMessageTextLimit = 1385;

    explicit ADMIN_COMMANDS(GAME::COMMAND_TABLE& table);
    ~ADMIN_COMMANDS();
    ADMIN_COMMANDS(const ADMIN_COMMANDS&) = delete;
    ADMIN_COMMANDS& operator=(const ADMIN_COMMANDS&) = delete;

    // Registers every command whose word exists (once; again replaces them).
    void Register(const COMMAND_WORDS& words);
    int Count() const { return static_cast<int>(commands_.size()); }

    // A line without its "##": 1 when its first word is a command (it ran
    // and the line is in the history), else 0. Clears the result first.
    int Execute(const char* line);
    // The argument text of the last command that took one, else "".
    const CORE::STRING& Result() const { return result_; }
    void SetResult(const char* text) { result_ = text != nullptr ? text : ""; }

    GAME::COMMAND_TABLE& Table() { return table_; }

private:
    void Unregister();

    GAME::COMMAND_TABLE& table_;
    std::vector<std::unique_ptr<GAME::CHAT_COMMAND>> commands_;
    CORE::STRING result_;
};

// The typed-word hook: id 2 starts the performance log, id 3 stops it, each
// with its event line; nothing without a log (the game was not started with
// "/PerfMon"); other ids are ignored.
void PerfMonitorHook(int wordId, GAME::PERF_LOG* log);

// The tokens of a command's argument text, split at blanks, commas,
// parentheses, carriage returns, line feeds and tabs.
std::vector<CORE::STRING> CommandTokens(const char* arguments);
// A decimal integer with an optional sign from the token's leading digits
// (0 without any), held to the 32-bit range.
std::int32_t CommandNumber(const char* token);

}  // namespace MISSION_LOOP
