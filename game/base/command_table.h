#pragma once

// Chat-line commands: a command object is found by its name's checksum; the
// lines that ran are kept in a ring of the last ten.

#include <cstdint>
#include <memory>

#include "base/whash.h"
#include "core/containers/array.h"
#include "core/text/strings.h"

namespace GAME {

class CHAT_COMMAND : public WHASH_NODE {
public:
    explicit CHAT_COMMAND(const char* name);
    virtual ~CHAT_COMMAND() = default;
    // Runs the command with the text after the name (null: none).
    virtual void Run(const char* arguments) = 0;
    const CORE::STRING& Name() const { return name_; }
    bool MatchesKey(const CORE::STRING& key) const;

private:
    CORE::STRING name_;
};

class COMMAND_TABLE {
public:
    static constexpr int kHistory = 10;
    static constexpr int kLineLimit = 255;

    COMMAND_TABLE();
    // The table does not own the command.
    void Add(CHAT_COMMAND* command);
    void Remove(CHAT_COMMAND* command);
    // 1 when a command ran: the name is the text before the first space.
    int Execute(const char* line);
    // Entry i of the ring, the newest index and whether the ring has wrapped.
    const CORE::STRING& History(int index) const { return history_[index]; }
    int Newest() const { return newest_; }
    bool Wrapped() const { return wrapped_; }

private:
    WHASH<CHAT_COMMAND, CORE::STRING> commands_{16, 1};
    CORE::STRING history_[kHistory];
    int newest_ = -1;
    bool wrapped_ = false;
};

}  // namespace GAME
