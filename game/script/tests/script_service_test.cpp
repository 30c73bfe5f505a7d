/*
 * Drives the mission script service frame by frame with a fake compiler, a hand-set clock and
 * images assembled in memory. A test puts images into Sources(), starts them by name, calls
 * RunScripts once per frame and then reads the machines, the clock or the globals that the host
 * functions write. The fixture constructs the mission before a test and destroys it afterwards;
 * the last two tests do this themselves because they check the state around a mission's life. The
 * sources and globals outlive a test, so they have to be reset before use.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "console/language/console_registry.h"
#include "script/host_table.h"
#include "script/script_service.h"
#include "script/script_vm.h"
#include "script/testing/fake_script_mission.h"
#include "script/testing/script_assembler.h"

using SCRIPT::MSN_SCRIPT;
using SCRIPT::SCRIPT_IMAGE;
using SCRIPT::SCRIPT_VM;
using namespace SCRIPT_TEST;

namespace {

// The images the fake compiler hands out by source name.
std::map<std::string, SCRIPT_IMAGE>& Sources() {
    // Built on first use and kept until the program ends, so entries from an earlier test stay
    // visible until a test clears them.
    static std::map<std::string, SCRIPT_IMAGE> sources;
    return sources;
}

bool FakeCompile(const char* source, SCRIPT_IMAGE& image, std::string& error) {
    auto found = Sources().find(source);
    if (found == Sources().end()) {
        error = "1 : cannot open file";
        return false;
    }
    // Copies the image and leaves the entry in place, so one source can be started several times,
    // as the handler and answer tests do.
    image = found->second;
    return true;
}

std::uint32_t g_now = 0;
std::uint32_t FakeClock() {
    return g_now;
}

std::vector<std::string> g_seen;
// Host functions are plain function pointers without a context argument, so AskServer reaches the
// fixture's service through this global.
MSN_SCRIPT* g_service = nullptr;
int g_exits = 0;

// Host 22 (no words): counts the exit functions that ran.
std::int32_t CountExit(SCRIPT_VM&, const std::int32_t*) {
    ++g_exits;
    return 0;
}

// Host 20 (one word, a result of 0): records the string argument's text and
// count as the handler saw them.
std::int32_t SeeString(SCRIPT_VM& vm, const std::int32_t* arguments) {
    const std::uint32_t handle = static_cast<std::uint32_t>(arguments[0]);
    // Gives entries such as "module:text:1": machine name, text, reference count.
    g_seen.push_back(vm.Name() + ":" + vm.Text(handle) + ":" + std::to_string(vm.ReferenceCount(handle)));
    return 0;
}

// Host 21 (a variable address, a result): asks the server and waits.
std::int32_t AskServer(SCRIPT_VM& vm, const std::int32_t* arguments) {
    // The second argument is the variable that receives the answer. The -5 returned below does not
    // reach the script: the answer test finds 1 as the call's result once an answer came, and 0
    // without one.
    vm.BeginAnswerWait(g_service->NextRequestKey(), static_cast<std::uint32_t>(arguments[0]));
    return -5;
}

class SERVICE : public ::testing::Test {
protected:
    void SetUp() override {
        Sources().clear();
        g_seen.clear();
        g_now = 1000;
        g_service = &service;
        GAME::Install<SCRIPT_MISSION>(mission);
        service.SetCompiler(&FakeCompile);
        service.SetClock(&FakeClock);
        service.OnMissionConstructed();
        // Registered again for each fixture test, because destroying the mission empties the host
        // table.
        SCRIPT::RegisterHostFunction(20, 6, &SeeString);
        SCRIPT::RegisterHostFunction(21, 6, &AskServer);
        SCRIPT::RegisterHostFunction(22, 0, &CountExit);
        g_exits = 0;
    }
    void TearDown() override {
        // The service still uses the mission while it shuts down (the life test counts one delete
        // on it), so the mission is removed only afterwards.
        service.OnMissionDestroyed(true);
        GAME::Remove<SCRIPT_MISSION>();
    }

    // A script whose ~main counts in static word 0 and through host 22, and
    // that ends after the given pushes; handlers named "h" see their string
    // argument.
    static SCRIPT_IMAGE Script(int pushes, bool handler) {
        ASSEMBLER a;
        // Each round is two instructions, a push and a drop, so a stepwise script lives 2 * pushes
        // frames and leaves on the next one, at kEnd.
        for (int i = 0; i < pushes; ++i) a.Push(i).Op(kDrop).U16(4);
        a.Op(kEnd);
        // The exit function lies behind kEnd, so the top-level code cannot run into it; it is
        // reached through its export.
        const std::uint16_t exit = a.Here();
        a.Op(kFromStatic).Var(0, 4).Push(1).Op(kAdd).Op(kToStatic).Var(0, 4).Op(kHost).U16(22).Op(kReturn);
        if (handler) {
            const std::uint16_t h = a.Here();
            // The handler gets three words, 12 bytes; offset 8 is the third one, the string
            // handle.
            a.Op(kFromFrame).Var(8, 4).Op(kHost).U16(20).Op(kReturn);
            a.Export("h", h, 100, 12);
        }
        a.Export("~main", exit, 255);
        return a.Image(4);
    }

    // Declared before the service and therefore destroyed after it.
    SCRIPT_TEST::FAKE_SCRIPT_MISSION mission;
    MSN_SCRIPT service;
};

}  // namespace

TEST_F(SERVICE, AStepwiseScriptLeavesOnTheFrameItEndsAndAModuleStays) {
    Sources()["step"] = Script(2, false);
    Sources()["module"] = Script(0, true);
    ASSERT_TRUE(service.CompileAndRun("step"));
    EXPECT_EQ(service.Start("module"), 0);
    EXPECT_EQ(service.Start("missing"), -1);
    EXPECT_FALSE(service.CompileAndRun("missing"));
    ASSERT_EQ(service.ScriptCount(), 2);
    // A new script goes to the front of the list, so the module started second is at index 0 and
    // the step script at 1.
    SCRIPT_VM* module = service.Script(0);
    EXPECT_EQ(module->id, 0);
    EXPECT_EQ(service.Script(1)->id, -1);
    // The step script has four instructions and the end.
    for (int frame = 0; frame < 4; ++frame) {
        service.RunScripts();
        EXPECT_EQ(service.ScriptCount(), 2) << frame;
    }
    EXPECT_EQ(g_exits, 0);
    service.RunScripts();
    EXPECT_EQ(service.ScriptCount(), 1);
    EXPECT_EQ(service.Script(0), module);
    EXPECT_EQ(g_exits, 1);  // the step script's ~main ran on the frame it ended
    EXPECT_EQ(mission.updates, 5);
    service.StopAll();
    EXPECT_EQ(service.ScriptCount(), 0);
    EXPECT_EQ(g_exits, 2);  // and the module's when all stopped
    // Ids keep counting.
    EXPECT_EQ(service.Start("module"), 1);
}

TEST_F(SERVICE, HandlerCallsGiveEachModuleItsOwnString) {
    Sources()["module"] = Script(0, true);
    Sources()["step"] = Script(50, true);
    service.Start("module");
    service.Start("module");
    service.CompileAndRun("step");  // step scripts get no handler calls
    // The result counts the handlers that ran: one for each of the two module copies, although the
    // step script exports "h" too.
    EXPECT_EQ(service.CallHandlerString("h", 1, 2, "text"), 2);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"module:text:1", "module:text:1"}));
    // The string made for a call is freed once the handler is done, without the handler releasing
    // it.
    for (int i = 0; i < service.ScriptCount(); ++i) EXPECT_EQ(service.Script(i)->LiveBlocks(), 0);
    EXPECT_EQ(service.CallHandlerString("nobody", 1, 2, "text"), 0);
    EXPECT_EQ(service.CallHandlerInt("h", 1, 2), 2);
}

TEST_F(SERVICE, AnswersArriveOrTimeOut) {
    // Asks, keeps the request call's result in static 4 and then waits on.
    ASSEMBLER a;
    // Static 0 takes the answer and static 4 the result of the call; together they fill the 8
    // static bytes of the image.
    a.Op(kStaticAddress).U16(0).Op(kHost).U16(21).Op(kToStatic).Var(4, 4);
    const std::uint16_t spin = a.Here();
    a.Op(kJump).U16(spin);
    Sources()["ask"] = a.Image(8);
    ASSERT_TRUE(service.CompileAndRun("ask"));
    ASSERT_TRUE(service.CompileAndRun("ask"));
    SCRIPT_VM* newer = service.Script(0);
    SCRIPT_VM* older = service.Script(1);
    // The first frame pushes the variable address, the second makes the host call that starts the
    // wait.
    service.RunScripts();
    service.RunScripts();
    // Scripts run newest first, so the newer one asked first.
    EXPECT_EQ(newer->answerKey, 1);
    EXPECT_EQ(older->answerKey, 2);
    // No script waits for key 9. An answer also uses up its key, so the second answer to key 1 is
    // refused.
    EXPECT_FALSE(service.AnswerScriptRequest(9, 5));
    EXPECT_TRUE(service.AnswerScriptRequest(1, 1234));
    EXPECT_FALSE(service.AnswerScriptRequest(1, 1234));
    service.RunScripts();
    EXPECT_EQ(newer->StaticWord(0), 1234);
    EXPECT_EQ(newer->StaticWord(4), 1);
    int frames = 0;
    // The 3000 is a bound, so a wait that fails to end shows up as a wrong frame count instead of
    // a hang.
    while (older->answerKey >= 0 && frames < 3000) {
        service.RunScripts();
        ++frames;
    }
    // The wait ends on the 2001st frame after the ask (one was the answer's).
    EXPECT_EQ(frames, 2000);
    EXPECT_EQ(older->StaticWord(4), 0);
    EXPECT_EQ(older->StaticWord(0), 0);
    EXPECT_EQ(service.ScriptCount(), 2);
}

TEST_F(SERVICE, AModuleThatAsksWhileLoadingGetsZero) {
    ASSEMBLER a;
    a.Op(kStaticAddress).U16(0).Op(kHost).U16(21).Op(kToStatic).Var(4, 4).Op(kEnd);
    a.Export("~main", a.Here(), 255);
    a.Op(kReturn);
    Sources()["ask"] = a.Image(8);
    // A module's top-level code runs to its end inside Start, so there is no later frame in which
    // an answer could arrive; the wait is given up and answerKey is back at -1.
    ASSERT_EQ(service.Start("ask"), 0);
    EXPECT_EQ(service.Script(0)->answerKey, -1);
    EXPECT_EQ(service.Script(0)->StaticWord(4), 0);
}

TEST_F(SERVICE, AFaultDropsOnlyItsScript) {
    ASSEMBLER bad;
    // The division is the third instruction, so the fault comes on the third frame. The good
    // script needs 21 frames and is still running then.
    bad.Push(1).Push(0).Op(kDiv).Op(kEnd);
    bad.Export("~main", bad.Here(), 255);
    bad.Op(kHost).U16(22).Op(kReturn);
    Sources()["bad"] = bad.Image();
    Sources()["good"] = Script(10, false);
    service.CompileAndRun("good");
    service.CompileAndRun("bad");
    for (int frame = 0; frame < 3; ++frame) service.RunScripts();
    ASSERT_EQ(service.ScriptCount(), 1);
    EXPECT_EQ(service.Script(0)->Name(), "good");
    EXPECT_EQ(service.Script(0)->Fault(), "");
    EXPECT_EQ(g_exits, 0);  // a script that faulted runs no exit function
}

TEST_F(SERVICE, TheClockRoundsToTheNearestSecond) {
    // 1499 ms after the start set in SetUp rounds down to 1 second; 1500 ms rounds up to 2.
    g_now = 1000 + 1499;
    service.RunScripts();
    EXPECT_EQ(service.Seconds(), 1);
    g_now = 1000 + 1500;
    service.RunScripts();
    EXPECT_EQ(service.Seconds(), 2);
    // The tick counter wraps: the elapsed time still counts, and the clock
    // goes on from the new start.
    service.OnMissionDestroyed(false);
    g_now = 0xFFFFF000u;
    service.OnMissionConstructed();
    // 0x1000 ms up to the wrap plus 0x400 after it make 5120 ms, which rounds to 5. The next 2000
    // ms give 7120 ms and so 7.
    g_now = 0x400u;  // 5120 ms later
    service.RunScripts();
    EXPECT_EQ(service.Seconds(), 5);
    g_now = 0x400u + 2000u;
    service.RunScripts();
    EXPECT_EQ(service.Seconds(), 7);
}

TEST_F(SERVICE, ServerNamesAreBareFileNames) {
    // The service looks a server's name up under SCRIPTS\, so the image is stored with that prefix
    // while the call passes the bare name.
    Sources()["SCRIPTS\\ok.scr"] = Script(1, false);
    EXPECT_TRUE(service.CompileAndRunFromServer("ok.scr"));
    for (const char* name : {"../x", "a\\b", "a/b", "c:x", "!MEM", "", ".."})
        EXPECT_FALSE(service.CompileAndRunFromServer(name)) << name;
    const std::string longName(65, 'a');
    EXPECT_FALSE(service.CompileAndRunFromServer(longName.c_str()));
}

TEST(ScriptServiceLife, DestroyingTheMissionStopsEveryScriptAndEmptiesTheHostTable) {
    SCRIPT_TEST::FAKE_SCRIPT_MISSION mission;
    GAME::Install<SCRIPT_MISSION>(mission);
    MSN_SCRIPT service;
    service.SetCompiler(&FakeCompile);
    Sources().clear();
    Sources()["m"] = ASSEMBLER().Op(kEnd).Image();
    EXPECT_FALSE(service.Active());
    service.OnMissionConstructed();
    EXPECT_TRUE(service.Active());
    EXPECT_NE(SCRIPT::FindHostFunction(10), nullptr);
    service.Start("m");
    service.Side(0).side = 3;
    service.OnMissionDestroyed(true);
    EXPECT_FALSE(service.Active());
    EXPECT_EQ(service.ScriptCount(), 0);
    EXPECT_EQ(SCRIPT::FindHostFunction(10), nullptr);
    // The side data belongs to one mission: destroying it puts the changed 3 back to -1.
    EXPECT_EQ(service.Side(0).side, -1);
    EXPECT_EQ(mission.deletes, 1);
    GAME::Remove<SCRIPT_MISSION>();
}

TEST(ScriptServiceCommands, RunScriptAndStopAllScriptsDriveTheProgramsService) {
    MSN_SCRIPT& service = SCRIPT::MissionScripts();
    service.SetCompiler(&FakeCompile);
    Sources().clear();
    // Jumps to itself, so the script stays in the list until StopAllScripts takes it out.
    Sources()["loop"] = ASSEMBLER().Op(kJump).U16(0).Image();
    SCRIPT::RegisterScriptCommands();
    CONSOLE::REGISTER_VARIABLE* run = CONSOLE::FindVariable("RunScript");
    CONSOLE::REGISTER_VARIABLE* stop = CONSOLE::FindVariable("StopAllScripts");
    ASSERT_NE(run, nullptr);
    ASSERT_NE(stop, nullptr);
    run->Invoke("loop");  // no mission: nothing starts
    EXPECT_EQ(service.ScriptCount(), 0);
    service.OnMissionConstructed();
    run->Invoke("loop");
    run->Invoke("missing");
    EXPECT_EQ(service.ScriptCount(), 1);
    stop->Invoke("");
    EXPECT_EQ(service.ScriptCount(), 0);
    service.OnMissionDestroyed(true);
    SCRIPT::UnregisterScriptCommands();
    EXPECT_EQ(CONSOLE::FindVariable("RunScript"), nullptr);
    // This service belongs to the program and outlives the test, so the fake compiler is taken out
    // again.
    service.SetCompiler(nullptr);
}
