#pragma once

// Test support: recording fakes of what the game client asks of the
// dialogs, the mission, the event log and the object makers. FAKE_HOOKS
// installs all four for its lifetime.

#include <cstdint>
#include <string>
#include <vector>

#include "net/hooks/connection_wait.h"
#include "net/hooks/mission_exit.h"
#include "net/hooks/object_makers.h"
#include "net/hooks/server_text_log.h"
#include "net/session/net_objects.h"

namespace NET_TESTING {

struct FAKE_CONNECTION_WAIT : CONNECTION_WAIT {
    void DeleteProgressBar() override { ++progressBarsDeleted; }
    bool WindowActive() override { return windowActive; }
    bool RunWaitBox() override {
        ++waitBoxPasses;
        return dialogOpen;
    }
    void CloseAllDialogs() override {
        ++closes;
        dialogOpen = false;
    }
    bool windowActive = true;
    bool dialogOpen = true;
    int waitBoxPasses = 0;
    int closes = 0;
    int progressBarsDeleted = 0;
};

struct FAKE_MISSION_EXIT : MISSION_EXIT {
    void RequestMissionExit(const char* text, int textNumber) override {
        exits.push_back(text != nullptr ? std::string(text) : "#" + std::to_string(textNumber));
    }
    std::vector<std::string> exits;
};

struct FAKE_SERVER_TEXT_LOG : SERVER_TEXT_LOG {
    void AddServerText(const char* text, int colour) override {
        lines.push_back(text);
        colours.push_back(colour);
    }
    std::vector<std::string> lines;
    std::vector<int> colours;
};

// A network object that records what the session asks of it.
class RECORDING_OBJECT : public NET::OBJECT {
public:
    explicit RECORDING_OBJECT(int kind, std::vector<std::string>* log = nullptr) : OBJECT(kind), log_(log) {}
    void ApplyCoordinates(const std::uint8_t*, int length) override {
        Note("coords " + std::to_string(length));
    }
    void OnConfirmed() override { Note("confirmed " + std::to_string(Number())); }
    void OnRefused(int code) override { Note("refused " + std::to_string(code)); }
    void OnState(int kind, const std::uint8_t*, int length) override {
        Note("state " + std::to_string(kind) + " " + std::to_string(length));
    }
    void AdvanceTicks(int n) override { Note("advance " + std::to_string(n)); }
    void StepTick() override { Note("step"); }
    void EndTickSteps(int n) override { Note("end steps " + std::to_string(n)); }
    void EndTickUpdate() override { Note("end update"); }
    void BeginTickUpdate() override { Note("begin update"); }

private:
    void Note(const std::string& what) {
        if (log_ != nullptr)
            log_->push_back(what);
    }
    std::vector<std::string>* log_;
};

struct FAKE_OBJECT_MAKERS : NETWORK_OBJECT_MAKERS {
    MADE MakeObject(int kind, int camp, bool player, int owner, int number, const std::uint8_t*,
                    int) override {
        made.push_back(number);
        madeKinds.push_back(kind);
        (void)camp;
        (void)player;
        (void)owner;
        MADE result;
        if (makeNothing)
            return result;
        result.object = new RECORDING_OBJECT(kind, log);
        result.name = name;
        return result;
    }
    void RemoveObject(NET::OBJECT* object) override {
        removed.push_back(object->Number());
        delete object;
    }
    std::vector<int> made;
    std::vector<int> madeKinds;
    std::vector<int> removed;
    std::string name = "Object";
    bool makeNothing = false;
    std::vector<std::string>* log = nullptr;
};

class FAKE_HOOKS {
public:
    FAKE_HOOKS();
    ~FAKE_HOOKS();
    FAKE_HOOKS(const FAKE_HOOKS&) = delete;
    FAKE_HOOKS& operator=(const FAKE_HOOKS&) = delete;

    FAKE_CONNECTION_WAIT wait;
    FAKE_MISSION_EXIT exit;
    FAKE_SERVER_TEXT_LOG log;
    FAKE_OBJECT_MAKERS makers;
};

}  // namespace NET_TESTING
