/*
 * Fires the defence, attack and capture triggers at a handler object that writes down its calls as
 * strings, then compares the whole list with the expected one, so a missing, extra or reordered
 * call fails too. Each row holds its trigger as a captureless lambda, and gets a new recorder so
 * that no call carries over.
 */
#include "mission/network/ground_triggers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace MISSION_LOOP;

class RECORDING_HANDLERS : public TRIGGER_HANDLERS {
public:
    bool Active() override { return active; }
    void CallHandlerInt(const char* name, std::int32_t first, std::int32_t second) override {
        calls.push_back(std::string(name) + " " + std::to_string(first) + " " + std::to_string(second));
    }
    void CallHandlerString(const char* name, std::int32_t first, std::int32_t second,
                           const char* text) override {
        calls.push_back(std::string(name) + " " + std::to_string(first) + " " + std::to_string(second) + " " +
                        text);
    }
    // While this is false the rows expect no call at all, not one with empty arguments.
    bool active = true;
    std::vector<std::string> calls;
};

TEST(GroundTriggersTest, EachTriggerCallsItsHandlerWithTheScenesHandle) {
    struct CASE {
        const char* what;
        void (*fire)(TRIGGER_HANDLERS&);
        bool active;
        // A line reads name, handle, number, then the text for a string call. The handle 0x10007
        // is 65536 + 7, so "65543" shows that its upper bits survive. An empty attack text is
        // expected to arrive as "AI".
        std::vector<std::string> calls;
    } cases[] = {
        {"a defence",
         [](TRIGGER_HANDLERS& h) { DefenseTrigger(h, 2, 0x10007u, "squad"); },
         true,
         {"defense_scene 65543 2 squad"}},
        {"an attack with no text",
         [](TRIGGER_HANDLERS& h) { AttackTrigger(h, 1, 9u, ""); },
         true,
         {"attack_scene 9 1 AI"}},
        {"a capture", [](TRIGGER_HANDLERS& h) { CaptureTrigger(h, 3, 9u); }, true, {"capture_scene 9 3"}},
        {"a capture without its scene",
         [](TRIGGER_HANDLERS& h) { CaptureTrigger(h, 0, 0u); },
         true,
         {"capture_scene 0 0"}},
        {"no script service", [](TRIGGER_HANDLERS& h) { DefenseTrigger(h, 2, 7u, "x"); }, false, {}},
        {"no script service for a capture", [](TRIGGER_HANDLERS& h) { CaptureTrigger(h, 2, 7u); }, false, {}},
    };
    for (const CASE& c : cases) {
        RECORDING_HANDLERS handlers;
        handlers.active = c.active;
        c.fire(handlers);
        EXPECT_EQ(handlers.calls, c.calls) << c.what;
    }
}

}  // namespace
