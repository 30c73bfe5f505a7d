#pragma once

// The mission script service: the running scripts of the current mission.
// A script run step by step (CompileAndRun, id -1) executes one instruction
// per mission frame outside lock blocks and leaves the list when it ends,
// after its exit function "~main" ran. A handler module (Start, id 0 and up)
// runs its top-level code at once and then answers the game's handler calls
// until every script is stopped. The mission calls OnMissionConstructed,
// RunScripts once per frame and OnMissionDestroyed; game code calls the
// handlers and passes the server's answers. A script that faults is dropped
// and its message goes to the debug log.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/script_image.h"

namespace SCRIPT {

class SCRIPT_VM;

struct SCRIPT_SIDE_RECORD {
    std::int32_t side = -1;
    std::int32_t value = -1;
    std::string first;
    std::string second;
};

// Compiles the named source into an image; false with the error line.
using SCRIPT_COMPILER = bool (*)(const char* source, SCRIPT_IMAGE& image, std::string& error);
// The script clock's millisecond source (wrapping at 32 bits).
using SCRIPT_CLOCK = std::uint32_t (*)();

// The folder of the mission scripts a server may name.
inline constexpr const char* kScriptFolder = "SCRIPTS\\";

class MSN_SCRIPT {
public:
    MSN_SCRIPT();
    ~MSN_SCRIPT();
    MSN_SCRIPT(const MSN_SCRIPT&) = delete;
    MSN_SCRIPT& operator=(const MSN_SCRIPT&) = delete;

    // ---- what the program plugs in (null: the defaults) ----
    void SetCompiler(SCRIPT_COMPILER compiler);
    void SetClock(SCRIPT_CLOCK clock);

    // ---- the mission's events ----
    // Fills the host table, starts the script clock and makes the service active.
    void OnMissionConstructed();
    // Stops every script, empties the host table and makes the service
    // inactive; clearSides also clears both side records.
    void OnMissionDestroyed(bool clearSides);
    // Once per mission frame: the clock, the dynamic missions, one run call
    // for every script.
    void RunScripts();
    bool Active() const { return active_; }

    // ---- starting, calling and stopping scripts ----
    bool CompileAndRun(const char* source);
    // A source the server names: a bare file name inside the script folder.
    bool CompileAndRunFromServer(const char* name);
    int Start(const char* source);
    int CallHandlerInt(const char* name, std::int32_t first, std::int32_t second);
    int CallHandlerString(const char* name, std::int32_t first, std::int32_t second, const char* text);
    bool AnswerScriptRequest(std::int32_t key, std::int32_t value);
    void StopAll();

    // ---- what host functions use ----
    SCRIPT_VM* Current() const { return current_; }
    std::uint16_t NextRequestKey() { return ++requestKey_; }
    std::int32_t Seconds() const { return seconds_; }
    SCRIPT_SIDE_RECORD& Side(int index) { return sides_[index & 1]; }

    // ---- inspection ----
    int ScriptCount() const { return static_cast<int>(scripts_.size()); }
    // The script at the position in the list (newest first), or null.
    SCRIPT_VM* Script(int position) const;

private:
    bool Compile(const char* source, SCRIPT_IMAGE& image);
    void Add(std::unique_ptr<SCRIPT_VM> vm);
    bool Contains(const SCRIPT_VM* vm) const;
    // The list as it stands: a script run from it may start or stop others.
    std::vector<SCRIPT_VM*> Snapshot() const;
    void Remove(SCRIPT_VM* vm);
    // Drops a script that faulted, with its message in the debug log.
    bool DropIfFaulted(SCRIPT_VM* vm);
    void Retire(SCRIPT_VM* vm);
    void RegisterHostFunctions();

    std::vector<std::unique_ptr<SCRIPT_VM>> scripts_;
    SCRIPT_VM* current_ = nullptr;
    bool active_ = false;
    SCRIPT_COMPILER compiler_ = nullptr;
    SCRIPT_CLOCK clock_ = nullptr;
    std::uint32_t startTick_ = 0;
    std::int32_t baseSeconds_ = 0;
    std::int32_t seconds_ = 0;
    std::int32_t nextId_ = 0;
    std::uint16_t requestKey_ = 0;
    SCRIPT_SIDE_RECORD sides_[2];
};

// The program's service.
MSN_SCRIPT& MissionScripts();

// The console commands "RunScript" (a source name) and "StopAllScripts".
void RegisterScriptCommands();
void UnregisterScriptCommands();

}  // namespace SCRIPT
