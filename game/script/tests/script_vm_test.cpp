/*
 * Checks the script machine at the level of single instructions, with small programs put together
 * by the assembler. Most tests load an image stepwise, call Run until it returns false and then
 * look at the registers, stack, frame, statics and fault text; LoadImage is used where the
 * top-level code should run at once. The host function table is shared by the whole program, so a
 * HOST_SCOPE at the start of each test empties it on entry and exit. The last test runs each
 * program twice, in and out of a lock block, and requires both machines to end alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/host_table.h"
#include "script/script_vm.h"
#include "script/testing/script_assembler.h"

using SCRIPT::SCRIPT_IMAGE;
using SCRIPT::SCRIPT_VM;
using namespace SCRIPT_TEST;

namespace {

std::vector<std::int32_t> g_hostCalls;

// Reads two argument words; the word pushed last comes first. The 77 shows up on the operand stack
// as the result of the call.
std::int32_t RecordHost(SCRIPT_VM&, const std::int32_t* arguments) {
    g_hostCalls.push_back(arguments[0]);
    g_hostCalls.push_back(arguments[1]);
    return 77;
}

// The destructor also runs when an ASSERT leaves the test early, so no registration reaches the
// next test.
struct HOST_SCOPE {
    HOST_SCOPE() {
        SCRIPT::ClearHostFunctions();
        g_hostCalls.clear();
    }
    ~HOST_SCOPE() { SCRIPT::ClearHostFunctions(); }
};

// Runs a stepwise-loaded image until it finishes (bounded).
void RunOut(SCRIPT_VM& vm, int limit = 10000) {
    // Stops at the first Run that returns false or at the limit. A program cut off by the limit is
    // not finished, which the callers' checks on Finished() or the final state bring out.
    for (int i = 0; i < limit && vm.Run(); ++i) {
    }
}

}  // namespace

TEST(ScriptVm, ProgramsLeaveTheirResultOrStopWithTheirMessage) {
    HOST_SCOPE host;
    SCRIPT::RegisterHostFunction(3, 7, &RecordHost);
    struct CASE {
        const char* what;
        ASSEMBLER program;
        std::uint32_t staticSize;
        std::int32_t top;   // TOS when it finished
        // Compared as a prefix, so a case may leave out the registers that follow the message.
        std::string fault;  // the start of the stop message, or empty
    };
    std::vector<CASE> cases;
    auto add = [&](const char* what, ASSEMBLER a, std::int32_t top, std::string fault = "",
                   std::uint32_t stat = 0) {
        // Ends each program with kEnd. In "operand past the code" that byte counts as well, yet
        // the push still finds two of its four operand bytes.
        a.Op(kEnd);
        cases.push_back({what, std::move(a), stat, top, std::move(fault)});
    };
    add("arithmetic wraps", ASSEMBLER().Push(0x7fffffff).Push(1).Op(kAdd), INT32_MIN);
    // The lower word is the left operand: 7 - 10 = -3, then -3 * -3 = 9.
    add("subtract and multiply", ASSEMBLER().Push(7).Push(10).Op(kSub).Push(-3).Op(kMul), 9);
    add("division truncates", ASSEMBLER().Push(-7).Push(2).Op(kDiv), -3);
    add("remainder keeps the sign", ASSEMBLER().Push(-7).Push(2).Op(kRem), -1);
    // kNot is the logical not: -5 becomes 0, where a bitwise one would give 4.
    add("negate and not", ASSEMBLER().Push(5).Op(kNegate).Op(kNot), 0);
    add("host call takes two words", ASSEMBLER().Push(2).Push(1).Op(kHost).U16(3), 77);
    add("division by zero", ASSEMBLER().Push(1).Push(0).Op(kDiv), 0,
        " Script:\"s\" [bc_idiv] division by zero");
    add("remainder by zero", ASSEMBLER().Push(1).Push(0).Op(kRem), 0,
        " Script:\"s\" [bc_irem] division by zero");
    // The quotient 2147483648 does not fit into 32 bits, and the same division in C++ is
    // undefined, so the machine has to stop before it divides.
    add("smallest by minus one", ASSEMBLER().Push(INT32_MIN).Push(-1).Op(kDiv), 0,
        " Script:\"s\" [bc_idiv] quotient");
    add("empty host slot", ASSEMBLER().Op(kHost).U16(9), 0, " Script:\"s\" no host function 9");
    add("pop from an empty stack", ASSEMBLER().Op(kDrop).U16(4).Op(kAdd), 0,
        " Script:\"s\" operand stack underrun");
    add("return without a call", ASSEMBLER().Op(kReturn), 0, " Script:\"s\" return stack underrun");
    // A word at frame offset o lies at fp - o - 4. With fp still 0 that is -4, below the area.
    add("frame below its area", ASSEMBLER().Push(1).Op(kToFrame).Var(0, 4), 0, " Script:\"s\" frame overrun");
    add("operand past the code", ASSEMBLER().Op(kPush).U8(1), 0,
        " Script:\"s\" an operand runs past the code");
    {
        ASSEMBLER a;  // index = count
        a.StaticArray(0, {10, 20});
        // The static word holds the array's handle, and the load takes handle and index from the
        // stack. ip=11 is just behind the load: five bytes for kFromStatic, five for the push, one
        // for the load.
        a.Op(kFromStatic).Var(0, 4).Push(2).Op(kLoad);
        add("load at the count", std::move(a), 0,
            " Script:\"s\" [bc_iaload] index out of range ip=11 sp=12 fp=0 index=2 size=2", 4);
    }
    {
        ASSEMBLER a;
        a.StaticArray(0, {10, 20});
        // The store takes array, index and value, in the order they are pushed; a negative index
        // must not pass as a valid one.
        a.Op(kFromStatic).Var(0, 4).Push(-1).Push(5).Op(kStore);
        add("store at -1", std::move(a), 0, " Script:\"s\" [bc_iastore] index out of range", 4);
    }
    add("load from a null array", ASSEMBLER().Push(0).Push(0).Op(kLoad), 0,
        " Script:\"s\" [bc_iaload] arr==NULL", 0);
    add("word get of a null block", ASSEMBLER().Push(0).Push(1).Op(kWordGet), 0,
        " Script:\"s\" [bc_iaload] arr==NULL");
    {
        ASSEMBLER a;
        a.StaticArray(0, {10, 20}, 0);
        a.Op(kFromStatic).Var(0, 4).Push(1).Op(kLoad);
        add("array load", std::move(a), 20, "", 4);
    }
    {
        ASSEMBLER a;
        a.StaticArray(0, {10, 20}, 0);
        // kWordGet indexes the raw words of the block. Word 0 is the count, so word 2 is the
        // second element, 20, which kLoad reaches with index 1.
        a.Op(kFromStatic).Var(0, 4).Push(2).Op(kWordGet);
        add("word get reads past the count word", std::move(a), 20, "", 4);
    }
    {
        ASSEMBLER a;
        a.StaticArray(0, {10, 20}, 0);
        // Two elements and the count make three words, so 2 is the last valid word index.
        a.Op(kFromStatic).Var(0, 4).Push(3).Op(kWordGet);
        add("word get out of range", std::move(a), 0, " Script:\"s\" [bc_iaload] index out of range", 4);
    }
    for (CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRIPT_VM vm("s");
        SCRIPT_IMAGE image = c.program.Image(c.staticSize);
        vm.LoadImageStepwise(image);
        RunOut(vm);
        EXPECT_TRUE(vm.Finished());
        if (c.fault.empty()) {
            EXPECT_EQ(vm.Fault(), "");
            // Sp is in bytes and StackWord takes a word index, so the top word is at Sp / 4 - 1.
            EXPECT_EQ(vm.StackWord(vm.Sp() / 4 - 1), c.top);
        } else {
            EXPECT_EQ(vm.Fault().substr(0, c.fault.size()), c.fault);
        }
    }
    // Pushed as 2 and then 1, but the handler sees {1, 2}. The list also shows that no other case
    // reached the handler.
    EXPECT_EQ(g_hostCalls, (std::vector<std::int32_t>{1, 2}));
}

TEST(ScriptVm, SchedulingRunsOneInstructionPerCallOutsideLocks) {
    HOST_SCOPE host;
    // A counting loop of five rounds in frame... in the static word 0.
    auto loop = [](bool locked) {
        ASSEMBLER a;
        if (locked)
            a.Op(kLock);
        // Taken after the lock instruction, so the jump back does not run the lock again.
        const std::uint16_t top = a.Here();
        // kToStatic leaves the stored value on the stack; without the drop the stack would grow by
        // a word each round.
        a.Op(kFromStatic).Var(0, 4).Push(1).Op(kAdd).Op(kToStatic).Var(0, 4).Op(kDrop).U16(4);
        a.Op(kFromStatic).Var(0, 4).Push(5).Op(kEqual).Op(kJumpIfZero).U16(top);
        if (locked)
            a.Op(kUnlock);
        a.Op(kEnd);
        return a.Image(4);
    };
    SCRIPT_VM plain("plain");
    SCRIPT_IMAGE image = loop(false);
    plain.LoadImageStepwise(image);
    int calls = 0;
    while (plain.Run()) ++calls;
    EXPECT_EQ(plain.StaticWord(0), 5);
    EXPECT_EQ(calls, 5 * 9);  // nine instructions a round; the end returns false
    // A finished machine parks ip one past the end of the code, where no instruction can lie.
    EXPECT_EQ(plain.Ip(), plain.CodeSize() + 1);

    SCRIPT_VM locked("locked");
    image = loop(true);
    locked.LoadImageStepwise(image);
    // One call runs the whole block, all five rounds, up to the unlock. The next call meets kEnd
    // and returns false.
    EXPECT_TRUE(locked.Run());
    EXPECT_EQ(locked.StaticWord(0), 5);
    EXPECT_FALSE(locked.Run());

    // A wait of 100 skips the next 100 calls.
    SCRIPT_VM waiting("waiting");
    image = ASSEMBLER().Push(1).Push(2).Op(kEnd).Image();
    waiting.LoadImageStepwise(image);
    // Set after loading. A skipped call still returns true, but ip stays at 0; the 101st call runs
    // the five-byte push.
    waiting.waitCounter = 100;
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(waiting.Run());
    EXPECT_EQ(waiting.Ip(), 0u);
    EXPECT_TRUE(waiting.Run());
    EXPECT_EQ(waiting.Ip(), 5u);

    // An unlock outside a lock ends its call like any instruction.
    SCRIPT_VM unlock("unlock");
    image = ASSEMBLER().Op(kUnlock).Push(3).Op(kEnd).Image();
    unlock.LoadImageStepwise(image);
    EXPECT_TRUE(unlock.Run());
    EXPECT_EQ(unlock.Ip(), 1u);
    EXPECT_TRUE(unlock.Run());
    EXPECT_FALSE(unlock.Run());
}

TEST(ScriptVm, ExportCallsPlaceTheirValuesBelowFp) {
    HOST_SCOPE host;
    ASSEMBLER a;
    // The top-level code ends at once, so LoadImage finishes and the functions behind it run
    // through their exports only.
    a.Op(kEnd);
    // handler(first, second): static 0 = first, static 4 = second, a local at
    // frame offset 8 written, returns first - second.
    const std::uint16_t handler = a.Here();
    a.Op(kFromFrame).Var(0, 4).Op(kToStatic).Var(0, 4).Op(kDrop).U16(4);
    a.Op(kFromFrame).Var(4, 4).Op(kToStatic).Var(4, 4).Op(kDrop).U16(4);
    a.Push(99).Op(kToFrame).Var(8, 4).Op(kDrop).U16(4);
    // Puts first - second back into the frame and pushes it again. The word on top at kReturn is
    // the call's result: 10 - 3 = 7.
    a.Op(kFromFrame).Var(0, 4).Op(kFromFrame).Var(4, 4).Op(kSub).Op(kToFrame).Var(0, 4);
    a.Op(kDrop).U16(4).Op(kFromFrame).Var(0, 4);
    a.Op(kReturn);
    const std::uint16_t exit = a.Here();
    a.Push(255).Op(kToStatic).Var(8, 4).Op(kReturn);
    // "other" and "handler" share one address but differ in name and kind. The last argument, 12,
    // is the frame size in bytes: two values and one local.
    a.Export("other", handler, 7, 12).Export("handler", handler, 100, 12).Export("~main", exit, 255);
    SCRIPT_IMAGE image = a.Image(12);
    SCRIPT_VM vm("exports");
    vm.LoadImage(image);
    EXPECT_TRUE(vm.Finished());
    EXPECT_EQ(vm.CallExport2("handler", 10, 3), 7);
    EXPECT_EQ(vm.Fault(), "");
    EXPECT_EQ(vm.StaticWord(0), 10);
    EXPECT_EQ(vm.StaticWord(4), 3);
    // The 12 frame bytes are still in place after the call. By fp - o - 4 the first value lies at
    // byte 8, the second at 4 and the local at 0.
    EXPECT_EQ(vm.Fp(), 12);
    EXPECT_EQ(vm.FrameWord(12 - 12), 99);  // the local lies inside the frame area

    const std::uint32_t ip = vm.Ip();
    // Asking for an unknown name or kind returns 0 and leaves the machine where it was, with ip
    // unchanged.
    EXPECT_EQ(vm.CallExport2("missing", 1, 2), 0);
    EXPECT_EQ(vm.CallExportByKind(42, 1), 0);
    EXPECT_EQ(vm.Ip(), ip);
    // Names have to match in full; a leading part of "handler" is not enough.
    EXPECT_FALSE(vm.HasExport("handle"));

    // Loading does not run the exit function: static 8 is still 0 here and changes once kind 255
    // is called.
    EXPECT_EQ(vm.StaticWord(8), 0);
    vm.CallExportByKind(255, 0);
    EXPECT_EQ(vm.StaticWord(8), 255);
}

TEST(ScriptVm, StringsAreCountedHandles) {
    HOST_SCOPE host;
    SCRIPT_VM vm("strings");
    SCRIPT_IMAGE image = ASSEMBLER().Op(kEnd).Image();
    vm.LoadImageStepwise(image);
    const std::uint32_t a = vm.MakeString("ab");
    const std::uint32_t b = vm.MakeString("cd");
    EXPECT_EQ(vm.LiveBlocks(), 2);
    vm.AddReference(0);  // the null string is left alone
    vm.Release(0);
    // A new string starts with a count of 1, so this single release frees it.
    vm.Release(a);
    EXPECT_FALSE(vm.IsLive(a));
    const std::uint32_t c = vm.MakeString("ef");  // takes a's slot with a new generation
    EXPECT_NE(c, a);
    EXPECT_FALSE(vm.IsLive(a));
    // The stale handle gives the empty text, not the "ef" that now uses its slot; that is what the
    // new generation is for.
    EXPECT_EQ(vm.Text(a), "");
    EXPECT_EQ(vm.Text(c), "ef");
    EXPECT_EQ(vm.ReferenceCount(b), 1);

    // Concatenation frees operands of count 1 and leaves one string of count 1;
    // a null operand reads as the empty text.
    SCRIPT_VM target("target");
    // The strings are made before the image is loaded, because their handles go into the code as
    // pushed constants. Loading leaves them alive.
    const std::uint32_t l = target.MakeString("ab");
    const std::uint32_t r = target.MakeString("cd");
    ASSEMBLER run;
    run.Push(static_cast<std::int32_t>(l)).Push(static_cast<std::int32_t>(r)).Op(kConcat);
    run.Push(0).Op(kConcat).Op(kEnd);
    SCRIPT_IMAGE runImage = run.Image();
    target.LoadImageStepwise(runImage);
    RunOut(target);
    EXPECT_EQ(target.Fault(), "");
    // Word 1 is the first word a program pushes: the stack pointer starts at byte 4.
    const std::uint32_t result = static_cast<std::uint32_t>(target.StackWord(1));
    EXPECT_EQ(target.Text(result), "abcd");
    EXPECT_EQ(target.ReferenceCount(result), 1);
    EXPECT_EQ(target.LiveBlocks(), 1);

    // A handle that was freed is a fault when the script uses it.
    SCRIPT_VM stale("stale");
    ASSEMBLER uses;
    // The handle was made by another machine. This one has made no string, so the handle is not
    // live here and kAddRef stops with a fault.
    uses.Push(static_cast<std::int32_t>(l)).Op(kAddRef).Op(kEnd);
    SCRIPT_IMAGE staleImage = uses.Image();
    stale.LoadImageStepwise(staleImage);
    RunOut(stale);
    EXPECT_EQ(stale.Fault().substr(0, 28), " Script:\"stale\" stale handle");
}

TEST(ScriptVm, VariableAddressesResolveInsideTheirArea) {
    HOST_SCOPE host;
    ASSEMBLER a;
    // Static offset 4 is the second of two static words. With fp raised to 8, frame offset 0 is
    // the word at byte 4, which is where the 12 written below turns up.
    a.Op(kStaticAddress).U16(4).Op(kRaiseFp).U8(8).Op(kFrameAddress).U16(0).Op(kEnd);
    SCRIPT_IMAGE image = a.Image(8);
    SCRIPT_VM vm("addresses");
    vm.LoadImageStepwise(image);
    RunOut(vm);
    const std::uint32_t staticAddress = static_cast<std::uint32_t>(vm.StackWord(1));
    const std::uint32_t frameAddress = static_cast<std::uint32_t>(vm.StackWord(2));
    EXPECT_TRUE(vm.WriteVariable(staticAddress, 11));
    EXPECT_EQ(vm.StaticWord(4), 11);
    EXPECT_TRUE(vm.WriteVariable(frameAddress, 12));
    EXPECT_EQ(vm.FrameWord(4), 12);
    // Refused: zero, the first address behind the 8 static bytes, and a frame offset whose
    // four-byte word would end at byte 1025. The write has to fail instead of touching memory
    // outside the areas.
    for (std::uint32_t bad : {0u, staticAddress + 4, SCRIPT_VM::kFrameAddress | 1021u, 12345u})
        EXPECT_FALSE(vm.WriteVariable(bad, 1)) << bad;
}

TEST(ScriptVm, RunawayRecursionStopsOnlyItsMachine) {
    HOST_SCOPE host;
    ASSEMBLER recursion;
    // The call goes to address 1, behind the lock, so the code calls itself without end. Each
    // level raises fp by 16, and the frame area runs out before the return stack does.
    recursion.Op(kLock).Op(kRaiseFp).U8(16).Op(kCall).U16(1).Op(kEnd);
    SCRIPT_IMAGE image = recursion.Image();
    SCRIPT_VM runaway("runaway");
    runaway.LoadImageStepwise(image);
    // Everything happens inside one lock block, so a single Run reaches the fault and returns
    // false.
    EXPECT_FALSE(runaway.Run());
    EXPECT_EQ(runaway.Fault().substr(0, 33), " Script:\"runaway\" frame overrun i");

    SCRIPT_VM calls("calls");
    ASSEMBLER deep;
    // The same recursion without raising fp: the frame stays empty, and now the return stack is
    // what overflows.
    deep.Op(kLock).Op(kCall).U16(1).Op(kEnd);
    image = deep.Image();
    calls.LoadImageStepwise(image);
    EXPECT_FALSE(calls.Run());
    EXPECT_EQ(calls.Fault().substr(0, 36), " Script:\"calls\" return stack overrun");
}

TEST(ScriptVm, ARunLimitEndsAScriptThatNeverEnds) {
    HOST_SCOPE host;
    SCRIPT_IMAGE image = ASSEMBLER().Op(kJump).U16(0).Image();
    SCRIPT_VM vm("forever");
    // Has to be set before LoadImage, which does not return until the code has ended or the limit
    // is reached.
    vm.SetRunLimit(50);
    vm.LoadImage(image);
    EXPECT_TRUE(vm.Faulted());
    EXPECT_TRUE(vm.Finished());
}

// Scripts come with missions, so neither a lock block that never unlocks nor
// top-level code that never ends may hold the game: both stop as faults.
TEST(ScriptVm, ScriptsThatNeverEndAreStoppedWithoutARunLimit) {
    HOST_SCOPE host;
    struct CASE {
        const char* name;
        SCRIPT_IMAGE image;
        bool stepwise;
        // Searched for anywhere in the message, since the script's name stands in front of it.
        const char* fault;
    };
    CASE cases[] = {
        {"jumps", ASSEMBLER().Op(kLock).Op(kJump).U16(1).Image(), true, "a lock block runs on past"},
        // A loop through a slow instruction leaves the fast path every round.
        {"slow", ASSEMBLER().Op(kLock).Op(1).Op(kJump).U16(1).Image(), true, "a lock block runs on past"},
        {"top", ASSEMBLER().Op(kJump).U16(0).Image(), false, "still runs after"},
    };
    for (CASE& entry : cases) {
        SCRIPT_VM vm(entry.name);
        // The lock cases need one Run to start their endless block; the last case is already
        // stopped inside LoadImage.
        if (entry.stepwise) {
            vm.LoadImageStepwise(entry.image);
            EXPECT_FALSE(vm.Run()) << entry.name;
        } else {
            vm.LoadImage(entry.image);
        }
        EXPECT_TRUE(vm.Faulted()) << entry.name;
        EXPECT_NE(vm.Fault().find(entry.fault), std::string::npos) << entry.name << ": " << vm.Fault();
    }
}

// A lock block runs on a fast path; each program here must end exactly as it
// does one instruction per run call (the lock swapped for a no-op opcode, so
// that every address and message stays the same).
TEST(ScriptVm, ALockBlockEndsLikeTheSameProgramRunStepByStep) {
    HOST_SCOPE host;
    SCRIPT::RegisterHostFunction(3, 7, &RecordHost);
    // One byte long like the lock, so it can take the lock's place without moving an address.
    constexpr std::uint8_t kNoOperation = 1;
    struct CASE {
        const char* what;
        ASSEMBLER body;  // after the first byte
    };
    std::vector<CASE> cases;
    auto add = [&](const char* what, ASSEMBLER body) { cases.push_back({what, std::move(body)}); };
    {
        ASSEMBLER a;
        // Stands in for the byte that the run loop puts in front, so that Here() gives final
        // addresses; it is erased again before the case is added.
        a.code.push_back(0);  // the lock or the no-op
        a.Op(kRaiseFp).U8(8).Push(0).Op(kToFrame).Var(4, 4).Op(kDrop).U16(4);
        const std::uint16_t loop = a.Here();
        a.Op(kFromFrame).Var(4, 4).Push(1000).Op(35).Op(kJumpIfZero);
        // Remembers where the operand of the exit jump lies. The zero written there is replaced by
        // Patch once the address behind the loop is known.
        const std::size_t exit = a.Here();
        a.U16(0).Op(kFromFrame).Var(4, 4).Push(1).Op(kAdd).Op(kToFrame).Var(4, 4).Op(kDrop).U16(4);
        a.Op(kJump).U16(loop);
        a.Patch(exit, a.Here());
        a.Op(kFromFrame).Var(4, 4).Op(kEnd);
        a.code.erase(a.code.begin());
        add("a counting loop", std::move(a));
    }
    add("comparisons and logic", ASSEMBLER()
                                     .Push(3)
                                     .Push(4)
                                     .Op(33)
                                     .Push(3)
                                     .Push(4)
                                     .Op(34)
                                     .Op(50)
                                     .Push(3)
                                     .Push(3)
                                     .Op(36)
                                     .Op(51)
                                     .Push(2)
                                     .Op(kNegate)
                                     .Op(kNot)
                                     .Op(24)
                                     .Push(9)
                                     .Op(kEqual)
                                     .Op(kEnd));
    add("a store below the frame", ASSEMBLER().Push(1).Op(kToFrame).Var(0, 4).Op(kEnd));
    // With fp at 4, offset -4 means the word at byte 4, which begins at fp and so lies outside the
    // frame in use.
    add("a load above the frame", ASSEMBLER().Op(kRaiseFp).U8(4).Op(kFromFrame).Var(-4, 4).Op(kEnd));
    add("two-word frame moves", ASSEMBLER()
                                    .Op(kRaiseFp)
                                    .U8(8)
                                    .Push(1)
                                    .Push(2)
                                    .Op(kToFrame)
                                    .Var(0, 8)
                                    .Op(kFromFrame)
                                    .Var(0, 8)
                                    .Op(kAdd)
                                    .Op(kEnd));
    // Four raises bring fp to 1020, the fifth to 1275.
    add("fp raised past its area", ASSEMBLER()
                                       .Op(kRaiseFp)
                                       .U8(255)
                                       .Op(kRaiseFp)
                                       .U8(255)
                                       .Op(kRaiseFp)
                                       .U8(255)
                                       .Op(kRaiseFp)
                                       .U8(255)
                                       .Op(kRaiseFp)
                                       .U8(255)
                                       .Op(kEnd));
    add("fp lowered below zero", ASSEMBLER().Op(kLowerFp).U8(1).Op(kEnd));
    // Address 1 is the push itself, so each round leaves one more word until the stack is full.
    add("pushes past the stack", ASSEMBLER().Push(7).Op(kJump).U16(1));
    add("an operator on one word", ASSEMBLER().Push(1).Op(kAdd).Op(kEnd));
    add("a test of an empty stack", ASSEMBLER().Op(kJumpIfZero).U16(0).Op(kEnd));
    add("a drop past the stack", ASSEMBLER().Push(1).Op(kDrop).U16(8).Op(kEnd));
    add("division by zero", ASSEMBLER().Push(1).Push(0).Op(kDiv).Op(kEnd));
    add("remainder overflow", ASSEMBLER().Push(INT32_MIN).Push(-1).Op(kRem).Op(kEnd));
    add("division", ASSEMBLER().Push(-7).Push(2).Op(kDiv).Push(-7).Push(2).Op(kRem).Op(kEnd));
    add("a return without a call", ASSEMBLER().Op(kReturn));
    add("a call and its return", ASSEMBLER().Op(kCall).U16(5).Op(kEnd).Op(kEnd).Push(5).Op(kReturn));
    add("runaway calls", ASSEMBLER().Op(kCall).U16(1));
    // Two of the four operand bytes are there. The fast path has to notice a cut operand itself,
    // for the jump, frame move and fp change below as well.
    add("a push cut short", ASSEMBLER().Op(kPush).U8(1).U8(2));
    add("a jump cut short", ASSEMBLER().Op(kJump).U8(1));
    add("a frame move cut short", ASSEMBLER().Op(kFromFrame).U16(0).U8(4));
    add("an fp change cut short", ASSEMBLER().Op(kRaiseFp));
    add("a jump to the end", ASSEMBLER().Push(1).Op(kJump).U16(7));
    add("a jump past the end", ASSEMBLER().Push(1).Op(kJump).U16(60000));
    // The host call returns 77, which is added to the frame address below it; the fast path has to
    // hand over sp and fp correctly in both directions for this to work.
    add("slow instructions between fast ones", ASSEMBLER()
                                                   .Op(kRaiseFp)
                                                   .U8(8)
                                                   .Op(kFrameAddress)
                                                   .U16(4)
                                                   .Push(2)
                                                   .Push(1)
                                                   .Op(kHost)
                                                   .U16(3)
                                                   .Op(kAdd)
                                                   .Op(kEnd));
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Index 0 runs step by step and index 1 under the lock. Both have the same name because it
        // is part of the fault text that is compared.
        SCRIPT_VM machines[2] = {SCRIPT_VM("s"), SCRIPT_VM("s")};
        for (int locked = 0; locked < 2; ++locked) {
            ASSEMBLER program;
            program.Op(locked ? std::uint8_t{kLock} : kNoOperation);
            program.code.insert(program.code.end(), c.body.code.begin(), c.body.code.end());
            SCRIPT_IMAGE image = program.Image();
            machines[locked].LoadImageStepwise(image);
            // The counting loop takes ten instructions a round, so counting to 1000 step by step
            // exceeds RunOut's default of 10000 calls.
            RunOut(machines[locked], 100000);
        }
        const SCRIPT_VM& step = machines[0];
        const SCRIPT_VM& lock = machines[1];
        EXPECT_TRUE(lock.Finished());
        EXPECT_EQ(lock.Fault(), step.Fault());
        EXPECT_EQ(lock.Ip(), step.Ip());
        EXPECT_EQ(lock.Sp(), step.Sp());
        EXPECT_EQ(lock.Fp(), step.Fp());
        EXPECT_EQ(lock.ReturnDepth(), step.ReturnDepth());
        // The first four stack words are compared whatever sp is, so leftovers above the top have
        // to agree too; the same goes for the first 16 frame bytes.
        for (int word = 0; word < 4; ++word) EXPECT_EQ(lock.StackWord(word), step.StackWord(word));
        for (int offset = 0; offset < 16; offset += 4)
            EXPECT_EQ(lock.FrameWord(offset), step.FrameWord(offset));
    }
}
