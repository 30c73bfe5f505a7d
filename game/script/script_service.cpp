/*
 * Keeps the mission's scripts in one owning list, newest first, and drives them. Starting a script
 * compiles its source, loads the image into a new machine and puts that machine at the front of
 * the list. The frame call and the handler calls walk a copied list of pointers and check that the
 * service still holds each one before using it, because a script may stop others while it runs.
 * While a machine is loaded, run or called, current_ points to it, so that host functions can find
 * their script.
 */
#include "script/script_service.h"

#include <algorithm>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "script/host_functions.h"
#include "script/host_table.h"
#include "script/message_stream.h"
#include "script/script_compiler.h"
#include "script/script_mission.h"
#include "script/script_names.h"
#include "script/script_vm.h"

SCRIPT_MISSION::~SCRIPT_MISSION() = default;

namespace SCRIPT {
namespace {

// Restores the current script when it goes.
class CURRENT_SCOPE {
public:
    // The initializers save the old pointer before the body overwrites it, so scopes nest: when a
    // host function of script A starts script B, A is current again once B's scope ends.
    CURRENT_SCOPE(SCRIPT_VM*& current, SCRIPT_VM* vm) : current_(current), saved_(current) { current_ = vm; }
    ~CURRENT_SCOPE() { current_ = saved_; }
    CURRENT_SCOPE(const CURRENT_SCOPE&) = delete;
    CURRENT_SCOPE& operator=(const CURRENT_SCOPE&) = delete;

private:
    SCRIPT_VM*& current_;
    SCRIPT_VM* saved_;
};

}  // namespace

MSN_SCRIPT::MSN_SCRIPT() = default;
// The header only forward-declares SCRIPT_VM, and destroying the unique_ptr list needs the full
// type, so the destructor has to be defined where script_vm.h is included.
MSN_SCRIPT::~MSN_SCRIPT() = default;

void MSN_SCRIPT::SetCompiler(SCRIPT_COMPILER compiler) {
    compiler_ = compiler;
}

void MSN_SCRIPT::SetClock(SCRIPT_CLOCK clock) {
    clock_ = clock;
}

void MSN_SCRIPT::RegisterHostFunctions() {
    ClearHostFunctions();
    RegisterGameHostFunctions(*this);
}

void MSN_SCRIPT::OnMissionConstructed() {
    RegisterHostFunctions();
    startTick_ = clock_ != nullptr ? clock_() : GAME::GAME_TIME::SystemNow();
    baseSeconds_ = 0;
    seconds_ = 0;
    active_ = true;
    DebugLogPrintf(nullptr, "Mission scripts started\n");
}

// A call while inactive returns before the side records, so clearSides has no effect then. nextId_
// and requestKey_ are not reset, so script ids go on rising from one mission to the next.
void MSN_SCRIPT::OnMissionDestroyed(bool clearSides) {
    if (!active_)
        return;
    // The scripts stop while the host table is still filled, because Retire runs their exit
    // functions and these may call host functions.
    StopAll();
    ClearHostFunctions();
    active_ = false;
    seconds_ = 0;
    baseSeconds_ = 0;
    startTick_ = 0;
    if (GAME::IsInstalled<SCRIPT_MISSION>())
        GAME::Use<SCRIPT_MISSION>().DeleteDynamicMissions();
    if (clearSides) {
        sides_[0] = SCRIPT_SIDE_RECORD();
        sides_[1] = SCRIPT_SIDE_RECORD();
    }
    DebugLogPrintf(nullptr, "Mission scripts stopped\n");
}

bool MSN_SCRIPT::Compile(const char* source, SCRIPT_IMAGE& image) {
    std::string error;
    const bool compiled =
        compiler_ != nullptr ? compiler_(source, image, error) : CompileScript(source, image, error);
    if (!compiled)
        DebugLogPrintf(nullptr, "\n Compiling %s ... Failed \n%s\n", source, error.c_str());
    return compiled;
}

void MSN_SCRIPT::Add(std::unique_ptr<SCRIPT_VM> vm) {
    scripts_.insert(scripts_.begin(), std::move(vm));
}

// Compares addresses without following vm, so it can be asked about a script that has been removed
// since the snapshot was taken.
bool MSN_SCRIPT::Contains(const SCRIPT_VM* vm) const {
    return std::any_of(scripts_.begin(), scripts_.end(), [vm](const auto& held) { return held.get() == vm; });
}

// Erasing the entry destroys the machine, so current_ is cleared first and vm must not be used
// after the call.
void MSN_SCRIPT::Remove(SCRIPT_VM* vm) {
    if (current_ == vm)
        current_ = nullptr;
    scripts_.erase(
        std::remove_if(scripts_.begin(), scripts_.end(), [vm](const auto& held) { return held.get() == vm; }),
        scripts_.end());
}

// After true the machine is gone, and the caller must not touch vm again.
bool MSN_SCRIPT::DropIfFaulted(SCRIPT_VM* vm) {
    if (!vm->Faulted())
        return false;
    DebugLogPrintf(nullptr, "%s\n", vm->Fault().c_str());
    Remove(vm);
    return true;
}

void MSN_SCRIPT::Retire(SCRIPT_VM* vm) {
    {
        // The inner block ends the scope before Remove destroys the machine. An open answer wait
        // is closed with 0 first, while the old stack is still in place, since the exit call
        // resets the stack.
        CURRENT_SCOPE scope(current_, vm);
        if (vm->answerKey >= 0)
            vm->EndAnswerWait(0);
        if (!vm->Faulted())
            vm->CallExportByKind(SCRIPT_VM::kExitKind, 0);
        if (vm->Faulted())
            DebugLogPrintf(nullptr, "%s\n", vm->Fault().c_str());
    }
    Remove(vm);
}

bool MSN_SCRIPT::CompileAndRun(const char* source) {
    if (source == nullptr)
        return false;
    SCRIPT_IMAGE image;
    if (!Compile(source, image))
        return false;
    auto vm = std::make_unique<SCRIPT_VM>(source);
    {
        CURRENT_SCOPE scope(current_, vm.get());
        vm->id = -1;
        vm->answerKey = -1;
        vm->answerDestination = 0;
        // This only loads. The first instruction runs in the next RunScripts, which also drops the
        // script if loading faulted.
        vm->LoadImageStepwise(image);
    }
    Add(std::move(vm));
    return true;
}

bool MSN_SCRIPT::CompileAndRunFromServer(const char* name) {
    if (!active_ || name == nullptr || !IsBareScriptName(name)) {
        DebugLogPrintf(nullptr, "A script name from the server was refused\n");
        return false;
    }
    return CompileAndRun((std::string(kScriptFolder) + name).c_str());
}

int MSN_SCRIPT::Start(const char* source) {
    if (source == nullptr)
        return -1;
    SCRIPT_IMAGE image;
    if (!Compile(source, image))
        return -1;
    auto vm = std::make_unique<SCRIPT_VM>(source);
    // The id is taken after compiling but before running: with nextId_ at 4, a script whose
    // top-level code faults returns -1 and the next one gets 5.
    const int id = nextId_++;
    {
        CURRENT_SCOPE scope(current_, vm.get());
        vm->id = id;
        vm->answerKey = -1;
        // The top-level code runs before the script joins the list, so handler calls made
        // meanwhile do not reach it.
        vm->LoadImage(image);
        vm->answerDestination = 0;
    }
    if (vm->Faulted()) {
        DebugLogPrintf(nullptr, "%s\n", vm->Fault().c_str());
        return -1;
    }
    Add(std::move(vm));
    return id;
}

int MSN_SCRIPT::CallHandlerInt(const char* name, std::int32_t first, std::int32_t second) {
    int called = 0;
    for (SCRIPT_VM* vm : Snapshot()) {
        // Step-by-step scripts (id -1) are passed over, because a handler call would reset the
        // stack and position they are still running with.
        if (!Contains(vm) || vm->id < 0 || vm->Faulted())
            continue;
        CURRENT_SCOPE scope(current_, vm);
        if (vm->HasExport(name)) {
            vm->CallExport2(name, first, second);
            ++called;
            DropIfFaulted(vm);
        }
    }
    return called;
}

int MSN_SCRIPT::CallHandlerString(const char* name, std::int32_t first, std::int32_t second,
                                  const char* text) {
    int called = 0;
    for (SCRIPT_VM* vm : Snapshot()) {
        if (!Contains(vm) || vm->id < 0 || vm->Faulted())
            continue;
        CURRENT_SCOPE scope(current_, vm);
        // Each machine has its own blocks, so the text is made anew for every script. The new
        // string holds one reference, which the Release below gives back after the call.
        const std::uint32_t string = vm->MakeString(text != nullptr ? text : "");
        if (vm->HasExport(name)) {
            vm->CallExport3(name, first, second, static_cast<std::int32_t>(string));
            ++called;
        }
        vm->Release(string);
        DropIfFaulted(vm);
    }
    return called;
}

// The first script waiting for the key gets the answer: 1 becomes the result of its request and
// the value goes to the variable it named. Negative keys mean no wait and match nothing.
bool MSN_SCRIPT::AnswerScriptRequest(std::int32_t key, std::int32_t value) {
    for (const auto& held : scripts_) {
        SCRIPT_VM* vm = held.get();
        if (vm->answerKey != key || key < 0)
            continue;
        vm->EndAnswerWait(1);
        vm->WriteVariable(vm->answerDestination, value);
        return true;
    }
    return false;
}

// Retire removes the front script each time, so scripts started by an exit function are stopped by
// the same loop.
void MSN_SCRIPT::StopAll() {
    while (!scripts_.empty()) Retire(scripts_.front().get());
}

void MSN_SCRIPT::RunScripts() {
    if (!active_)
        return;
    const std::uint32_t now = clock_ != nullptr ? clock_() : GAME::GAME_TIME::SystemNow();
    // Rounds to the nearest second: 1499 ms gives 1 and 1500 ms gives 2. The unsigned difference
    // stays right across a wrap, as from 4294967000 to 704, which is 1000 ms.
    seconds_ = baseSeconds_ + static_cast<std::int32_t>((now - startTick_ + 500u) / 1000u);
    // After a wrap the seconds so far move into baseSeconds_ and counting restarts at now, so the
    // total does not fall back when the clock passes the old start again.
    if (startTick_ > now) {
        startTick_ = now;
        baseSeconds_ = seconds_;
    }
    if (GAME::IsInstalled<SCRIPT_MISSION>())
        GAME::Use<SCRIPT_MISSION>().UpdateDynamicMissions();
    for (SCRIPT_VM* vm : Snapshot()) {
        if (!Contains(vm))
            continue;
        bool running = false;
        {
            CURRENT_SCOPE scope(current_, vm);
            // The count must fall below zero, so a timeout of 2 goes 1, 0, -1 and ends in the
            // third frame. The request then yields 0 and the script runs on in that same frame.
            if (vm->answerKey >= 0 && --vm->answerTimeout < 0)
                vm->EndAnswerWait(0);
            running = vm->Run();
        }
        if (DropIfFaulted(vm))
            continue;
        // Handler modules also report that they are not running, but they stay in the list to
        // answer later calls.
        if (!running && vm->id < 0)
            Retire(vm);
    }
}

std::vector<SCRIPT_VM*> MSN_SCRIPT::Snapshot() const {
    std::vector<SCRIPT_VM*> list;
    for (const auto& held : scripts_) list.push_back(held.get());
    return list;
}

SCRIPT_VM* MSN_SCRIPT::Script(int position) const {
    return position >= 0 && position < ScriptCount() ? scripts_[static_cast<std::size_t>(position)].get()
                                                     : nullptr;
}

MSN_SCRIPT& MissionScripts() {
    static MSN_SCRIPT service;
    return service;
}

}  // namespace SCRIPT
