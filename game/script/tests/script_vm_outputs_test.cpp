// A fixed set of scripts run to their end, each compared with the result,
// printed lines and machine state it gave before the interpreter's execution
// form changed: the result of the export call, the fault text, the number of
// run calls a stepwise run took, and a digest of the registers, the whole
// operand stack and frame area and the live blocks. Whatever form the
// machine runs its instructions in, these stay the same.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "script/host_table.h"
#include "script/script_compiler.h"
#include "script/script_vm.h"
#include "script/testing/memory_sources.h"

using SCRIPT::SCRIPT_VM;

namespace {

// Collects the output of both Say functions, each value closed by a semicolon; cleared before each
// case.
std::string g_printed;

std::int32_t SayNumber(SCRIPT_VM&, const std::int32_t* arguments) {
    g_printed += std::to_string(arguments[0]) + ";";
    return 0;
}
std::int32_t SayText(SCRIPT_VM& vm, const std::int32_t* arguments) {
    const auto handle = static_cast<std::uint32_t>(arguments[0]);
    // The text is copied before the release, since a handle whose last reference is gone reads as
    // empty. The release also matters to the digest, which includes the number of live blocks.
    g_printed += vm.Text(handle) + ";";
    vm.Release(handle);
    return 0;
}
std::int32_t Length(SCRIPT_VM& vm, const std::int32_t* arguments) {
    const auto handle = static_cast<std::uint32_t>(arguments[0]);
    // The size is taken before the release for the same reason as in SayText.
    const auto length = static_cast<std::int32_t>(vm.Text(handle).size());
    vm.Release(handle);
    return length;
}
std::int32_t Wait(SCRIPT_VM& vm, const std::int32_t* arguments) {
    // The machine counts this down by one per run call and executes nothing meanwhile, so Wait(3)
    // costs three extra run calls.
    vm.waitCounter = arguments[0];
    return 0;
}

// Put in front of each source. The number after the colon is the host slot and has to match the
// registrations in SetUp; the two Say imports differ in their parameter type and go to different
// slots.
const char* const kImports =
    "import void Say(int):1;\n"
    "import void Say(string):2;\n"
    "import int Length(string):3;\n"
    "import void Wait(int):4;\n";

std::uint64_t Mix(std::uint64_t digest, std::uint32_t word) {
    // FNV-1a with 64 bits: XOR a byte in, then multiply by the prime. Taking the bytes by shifts,
    // lowest first, gives the same digest on hosts of either byte order.
    for (int i = 0; i < 4; ++i) digest = (digest ^ ((word >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
    return digest;
}

// The registers, every operand-stack and frame word and the live blocks.
std::uint64_t StateDigest(const SCRIPT_VM& vm) {
    // The FNV offset basis. The order of the words below is part of the expected digests, so
    // adding, dropping or moving one changes them all.
    std::uint64_t digest = 0xCBF29CE484222325ull;
    digest = Mix(digest, vm.Ip());
    digest = Mix(digest, static_cast<std::uint32_t>(vm.Sp()));
    digest = Mix(digest, static_cast<std::uint32_t>(vm.Fp()));
    digest = Mix(digest, static_cast<std::uint32_t>(vm.ReturnDepth()));
    digest = Mix(digest, static_cast<std::uint32_t>(vm.LiveBlocks()));
    // Covers the whole area and not just the part below sp, so values left behind by earlier pops
    // count too. StackWord takes a word index, while FrameWord below takes a byte offset and
    // therefore steps by 4.
    for (int i = 0; i < SCRIPT_VM::kStackBytes / 4; ++i)
        digest = Mix(digest, static_cast<std::uint32_t>(vm.StackWord(i)));
    for (int i = 0; i < SCRIPT_VM::kFrameBytes; i += 4)
        digest = Mix(digest, static_cast<std::uint32_t>(vm.FrameWord(i)));
    return digest;
}

struct CASE {
    const char* name;
    const char* source;
    // The export "run" is called with n when n is not 0.
    std::int32_t n;
    // Run calls allowed (0: the machine's own bound).
    std::int64_t runLimit;
    // What CallExport2 returns; it is compared for scripts that stop with a fault as well.
    std::int32_t result;
    const char* printed;
    const char* fault;
    std::uint64_t digest;
};

// The remainder keeps s below 1000003, so s * 31 + i stays near 31 million and does not overflow.
// The first rounds give 31, 962 and 29824.
const char* const kArithmetic =
    "int main(int x) { return 0; }\n"
    "export int run(int n, int u) { int i = 0; int s = 1;\n"
    "  while (i < n) { s = (s * 31 + i) % 1000003; i = i + 1; } return s; }";
// The same loop inside a lock block, so the expected result is the same 737307; the digest is a
// separate one.
const char* const kArithmeticLocked =
    "int main(int x) { return 0; }\n"
    "export int run(int n, int u) { int i = 0; int s = 1;\n"
    "  lock { while (i < n) { s = (s * 31 + i) % 1000003; i = i + 1; } } return s; }";
// With n = 120 the text is printed and emptied at i = 49 and i = 99, 100 characters each time. The
// last 20 rounds leave 40 characters, the expected result.
const char* const kStrings =
    "int main(int x) { return 0; }\n"
    "export int run(int n, int u) { int i = 0; string t;\n"
    "  while (i < n) { t = t + \"xy\"; if (i % 50 == 49) { Say(t); t = \"\"; } i = i + 1; }\n"
    "  return Length(t); }";
// Adds "-ab" 200 times, which makes 600 characters; the two additions per round create an
// intermediate string that has to be freed.
const char* const kStringsLocked =
    "int main(int x) { return 0; }\n"
    "export int run(int n, int u) { int i = 0; string t; string u2 = \"-\";\n"
    "  lock { while (i < n) { t = t + u2 + \"ab\"; i = i + 1; } } return Length(t); }";
// Indexes run from 1 to n, hence 1001 elements for n = 1000. The sum is 3 * 500500 = 1501500.
const char* const kArrays =
    "int a[1001];\n"
    "int main(int x) { return 0; }\n"
    "export int run(int n, int u) { int i = 1; while (i <= n) { a[i] = i * 3; i = i + 1; }\n"
    "  int s = 0; i = 1; while (i <= n) { s = s + a[i]; i = i + 1; } return s; }";
// The first elements are -6, -3 and 2, so the division by 3 also meets negative values and has to
// truncate: 2 / 3 counts as 0.
const char* const kArraysLocked =
    "int a[1001];\n"
    "int main(int x) { return 0; }\n"
    "export int run(int n, int u) { int i = 1; int s = 0;\n"
    "  lock { while (i <= n) { a[i] = i * i - 7; i = i + 1; } i = 1; while (i <= n) { s = s + a[i] / 3; i = "
    "i "
    "+ 1; } }\n"
    "  return s; }";
const char* const kFibonacci =
    "int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\n"
    "int main(int x) { return 0; }\n"
    "export int run(int n, int u) { return fib(n); }";
// Recursion within one lock block: calls and returns run there too. fib(16) is 987.
const char* const kFibonacciLocked =
    "int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\n"
    "int main(int x) { return 0; }\n"
    "export int run(int n, int u) { int r; lock { r = fib(n); } return r; }";
// Every operator, static variables, nested calls and loops.
const char* const kMixed =
    "int g = 5; int h[4][3]; string names[3];\n"
    "int twice(int v) { return v + v; }\n"
    "int mix(int a, int b) { int c = a / (b + 1) - a % (b + 2); if (a >= b && a != b || a >= 3) c = -c; if "
    "(!c) c = 11;\n"
    "  if (a <= b || a == 7) c = c * 2; return c + twice(b) - g; }\n"
    "int main(int x) { int i; for (i = 0; i < 3; i = i + 1) names[i] = names[i] + \"n\" + names[(i + 2) % "
    "3];\n"
    "  Say(names[0]); return 0; }\n"
    "export int run(int n, int u) { int i; int j; int s = 0;\n"
    "  for (i = -n; i < n; i = i + 1) { for (j = 0; j < 3; j = j + 1) { h[j][(i + n) % 3] = mix(i, j);\n"
    "    s = s + h[j][0] - (i > j) + (i >= j) * 3; } g = g + 1; }\n"
    "  lock { for (i = 0; i < n; i = i + 1) s = s + mix(s % 1000, i); }\n"
    "  Say(s); return s; }";
// The divisor n - i - 5 starts at 7 for n = 12 and reaches 0 at i = 7. Until then s is 14 + 16 +
// 20 + 25 + 33 + 50 + 100 = 258, the expected result of the faulted call.
const char* const kDivisionByZero =
    "int main(int x) { return 0; }\n"
    "export int run(int n, int u) { int i = 0; int s = 0; lock { while (i < n) { s = s + 100 / (n - i - 5); "
    "i "
    "= i + 1; } } return s; }";
// The condition i <= n lets i reach 10 with n = 10, one past the last element, so the store faults
// with index=10 size=10.
const char* const kIndexOutOfRange =
    "int a[10];\n"
    "int main(int x) { return 0; }\n"
    "export int run(int n, int u) { int i = 0; while (i <= n) { a[i] = i; i = i + 1; } return a[3]; }";
// n stays 1, so the block has no way out and the machine's bound on jumps and calls inside a lock
// ends it.
const char* const kEndlessLock =
    "int main(int x) { return 0; }\n"
    "export int run(int n, int u) { int i = 0; lock { while (n > 0) i = i + 1; } return i; }";
// Without a lock the run-call limit ends the loop; its case sets 777, and the fault text repeats
// that number.
const char* const kEndlessLoop =
    "int main(int x) { return 0; }\n"
    "export int run(int n, int u) { int i = 0; while (n > 0) { i = i + 3; } return i; }";
// 5000 levels do not fit the frame area: the fault comes at fp=1024, and the expected result 4747
// is 253 below the starting value.
const char* const kDeepRecursion =
    "int down(int n) { if (n == 0) return 0; return down(n - 1) + 1; }\n"
    "int main(int x) { return 0; }\n"
    "export int run(int n, int u) { int r; lock { r = down(n); } return r; }";
// A wait delays the script but must not lose work, inside a lock or outside: s gains 2 * i - 1 per
// round, and for i from 0 to 8 that is 72 - 9 = 63.
const char* const kWaits =
    "int main(int x) { return 0; }\n"
    "export int run(int n, int u) { int i = 0; int s = 0; while (i < n) { if (i % 4 == 0) Wait(3);\n"
    "  lock { s = s + i * 2; Wait(2); s = s - 1; } i = i + 1; } return s; }";

// The values the scripts gave before the machine's execution form changed.
const CASE kCases[] = {
    {"arithmetic", kArithmetic, 1000, 0, 737307, "", "", 0xA9F5D30B9419F8E5ull},
    {"arithmetic locked", kArithmeticLocked, 1000, 0, 737307, "", "", 0xAADC358B18B9974Bull},
    {"strings", kStrings, 120, 0, 40,
     "xyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxy;"
     "xyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxyxy;",
     "", 0x1420EDF6C0C7EB4Dull},
    {"strings locked", kStringsLocked, 200, 0, 600, "", "", 0xFBF7A270F319D49Dull},
    {"arrays", kArrays, 1000, 0, 1501500, "", "", 0xC57BA1205E833CD5ull},
    {"arrays locked", kArraysLocked, 1000, 0, 111275278, "", "", 0x38748C0F6B5D0BA1ull},
    {"fibonacci", kFibonacci, 15, 0, 610, "", "", 0xFD8AED3CBD4EA63Cull},
    {"fibonacci locked", kFibonacciLocked, 16, 0, 987, "", "", 0x23C360743F682AC1ull},
    {"mixed", kMixed, 20, 0, -6045, "n;-6045;", "", 0x5A17CD17EFCD73D6ull},
    {"division by zero", kDivisionByZero, 12, 0, 258, "",
     " Script:\"main.scr\" [bc_idiv] division by zero ip=92 sp=12 fp=16", 0x30573EA3AD9EAB27ull},
    {"index out of range", kIndexOutOfRange, 10, 0, 1048577, "",
     " Script:\"main.scr\" [bc_iastore] index out of range ip=67 sp=12 fp=12 index=10 size=10",
     0x85D2A627E83780D3ull},
    {"endless lock", kEndlessLock, 1, 0, 1, "",
     " Script:\"main.scr\" a lock block runs on past 4194304 jumps and calls ip=48", 0x8E10FA31ED77926Eull},
    {"run limit", kEndlessLoop, 1, 777, 1, "", " Script:\"main.scr\" still runs after 777 run calls",
     0xA1FD445F911B3DCFull},
    {"deep recursion", kDeepRecursion, 5000, 0, 4747, "", " Script:\"main.scr\" frame overrun ip=49 fp=1024",
     0x8FABF6F6059FFF9Aull},
    {"waits", kWaits, 9, 0, 63, "", "", 0xEF23A3537ECAA90Aull},
};

class SCRIPT_OUTPUTS : public ::testing::Test {
protected:
    void SetUp() override {
        g_printed.clear();
        // The host table is shared by the whole test program, so it is emptied before and after
        // each test.
        SCRIPT::ClearHostFunctions();
        // The functions imported as void are registered with 2 and the one returning an int with
        // 6, each taking one word.
        SCRIPT::RegisterHostFunction(1, 2, &SayNumber);
        SCRIPT::RegisterHostFunction(2, 2, &SayText);
        SCRIPT::RegisterHostFunction(3, 6, &Length);
        SCRIPT::RegisterHostFunction(4, 2, &Wait);
    }
    void TearDown() override { SCRIPT::ClearHostFunctions(); }

    SCRIPT_TEST::MEMORY_SOURCES sources_;
};

TEST_F(SCRIPT_OUTPUTS, ExportCallsGiveTheirFixedResultsAndState) {
    for (const CASE& c : kCases) {
        SCOPED_TRACE(c.name);
        g_printed.clear();
        SCRIPT_TEST::MEMORY_SOURCES::File("main.scr") = std::string(kImports) + c.source;
        SCRIPT::SCRIPT_IMAGE image = SCRIPT::CompileScriptFile("main.scr");
        SCRIPT_VM vm("main.scr");
        // Has to come before LoadImage, which already runs main under the limit.
        vm.SetRunLimit(c.runLimit);
        // Runs main to its end. That is why the "mixed" case prints "n;" here, ahead of the
        // "-6045;" that run prints.
        vm.LoadImage(image);
        const std::int32_t result = vm.CallExport2("run", c.n, 0);
        // Taken right after the call, before anything else can change the machine.
        const std::uint64_t digest = StateDigest(vm);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(g_printed, c.printed);
        EXPECT_EQ(vm.Fault(), c.fault);
        EXPECT_EQ(digest, c.digest);
    }
}

// Outside lock blocks a run call executes one instruction: a stepwise run of
// the same loop takes the same number of run calls and leaves the same state.
TEST_F(SCRIPT_OUTPUTS, StepwiseRunsTakeTheirFixedNumberOfRunCalls) {
    struct STEPWISE {
        const char* name;
        const char* source;
        std::int64_t calls;
        const char* printed;
        std::uint64_t digest;
    };
    // The printed values can be worked out by hand. The squares modulo 7 add up to 14 per seven
    // rounds, so 40 rounds give 5 * 14 + 9 = 79; f(9) doubles 1 nine times, which is 512.
    const STEPWISE cases[] = {
        {"loop",
         "int main(int x) { int i = 0; int s = 0; while (i < 40) { s = s + i * i % 7; i = i + 1; } Say(s); "
         "return s; }",
         779, "79;", 0x1279EF65202F9809ull},
        {"locks and waits",
         "int main(int x) { int i = 0; while (i < 6) { lock { i = i + 1; Wait(2); } Say(i); } return i; }",
         74, "1;2;3;4;5;6;", 0x39EA872FC89B033Aull},
        {"calls",
         "int f(int v) { if (v < 1) return 1; return f(v - 1) * 2; }\nint main(int x) { Say(f(9)); return 0; "
         "}",
         155, "512;", 0xCC2A61936968C845ull},
    };
    for (const STEPWISE& c : cases) {
        SCOPED_TRACE(c.name);
        g_printed.clear();
        SCRIPT_TEST::MEMORY_SOURCES::File("main.scr") = std::string(kImports) + c.source;
        SCRIPT::SCRIPT_IMAGE image = SCRIPT::CompileScriptFile("main.scr");
        SCRIPT_VM vm("main.scr");
        // Leaves main to the Run calls below, where LoadImage would have run it at once.
        vm.LoadImageStepwise(image);
        // Counts the Run calls that returned true, skipped ones during a wait included; the last
        // call, which returns false, is not counted. The bound of 100000 turns an endless run into
        // a failed comparison.
        std::int64_t calls = 0;
        while (vm.Run() && calls < 100000) ++calls;
        const std::uint64_t digest = StateDigest(vm);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(g_printed, c.printed);
        EXPECT_EQ(digest, c.digest);
        EXPECT_FALSE(vm.Faulted());
    }
}

}  // namespace
