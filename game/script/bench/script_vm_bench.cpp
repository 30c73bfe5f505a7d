// Compiled scripts on the virtual machine against the same loops written in
// plain C++ ("peer_ns", with the loop's value kept live each round so the
// optimiser cannot fold it): counting, integer arithmetic, script function
// calls and string concatenation. Each script runs whole inside a lock block
// through an export call; the sweep is the loop count. Built with Lua 5.4
// (Debian's liblua5.4-dev), the same programs also run against Lua
// ("BM_LuaPeer*": the peer is the Lua function run(n) of the same loop,
// called from C). Beside them four ordinary programs written the same way
// in both languages, without lock blocks (each instruction is then one run
// call of the export call's run to the end): an arithmetic loop, string
// building, filling and summing an array, and recursive Fibonacci
// ("BM_LuaPeerPlain*", the sweep is the loop count or Fibonacci's argument),
// aiming at no more than Lua's time.

#include <benchmark/benchmark.h>

#include <string>

#include "core/bench/bench_compare.h"
#include "script/host_table.h"
#include "script/script_compiler.h"
#include "script/script_lexer.h"
#include "script/script_vm.h"

#ifdef OXLIN_SCRIPT_BENCH_LUA
#include <lua5.4/lua.hpp>
#endif

namespace {

const char* g_source = nullptr;

bool LoadSource(const char*, std::string& plain) {
    plain = std::string(g_source) + '\0';
    return true;
}

const char* const kCount =
    "int main(int x) { return 0; }"
    "export int run(int n, int unused) { int i = 0; lock { while (i < n) i = i + 1; } return i; }";
const char* const kArithmetic =
    "int main(int x) { return 0; }"
    "export int run(int n, int unused) { int i = 0; int s = 1;"
    " lock { while (i < n) { s = (s * 31 + i) % 1000003; i = i + 1; } } return s; }";
const char* const kCalls =
    "int main(int x) { return 0; }"
    "int add(int a, int b) { return a + b; }"
    "export int run(int n, int unused) { int i = 0; int s = 0;"
    " lock { while (i < n) { s = add(s, i); i = i + 1; } } return s; }";
const char* const kStrings =
    "int main(int x) { return 0; }"
    "export int run(int n, int unused) { int i = 0; string t; int k = 0;"
    " lock { while (i < n) { t = t + \"x\"; if (i % 64 == 63) t = \"\"; if (i == k) k = k + 2; i = i + 1; } }"
    " return k; }";

// The ordinary programs: while loops, no lock block. Host 1 answers a
// string's length.
const char* const kPlainArithmetic =
    "int main(int x) { return 0; }"
    "export int run(int n, int unused) { int i = 0; int s = 1;"
    " while (i < n) { s = (s * 31 + i) % 1000003; i = i + 1; } return s; }";
const char* const kPlainStrings =
    "import int Length(string): 1;"
    "int main(int x) { return 0; }"
    "export int run(int n, int unused) { int i = 0; string t;"
    " while (i < n) { t = t + \"x\"; i = i + 1; } return Length(t); }";
const char* const kPlainArrays =
    "int a[262145];"
    "int main(int x) { return 0; }"
    "export int run(int n, int unused) { int i = 1; while (i <= n) { a[i] = i * 3; i = i + 1; }"
    " int s = 0; i = 1; while (i <= n) { s = s + a[i]; i = i + 1; } return s; }";
const char* const kPlainFibonacci =
    "int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }"
    "int main(int x) { return 0; }"
    "export int run(int n, int unused) { return fib(n); }";

std::int32_t Length(SCRIPT::SCRIPT_VM& vm, const std::int32_t* arguments) {
    const auto handle = static_cast<std::uint32_t>(arguments[0]);
    const auto length = static_cast<std::int32_t>(vm.Text(handle).size());
    vm.Release(handle);
    return length;
}

// The plain C++ loops.
std::int32_t PeerCount(std::int32_t n) {
    std::int32_t i = 0;
    while (i < n) {
        i = i + 1;
        benchmark::DoNotOptimize(i);
    }
    return i;
}
std::int32_t PeerArithmetic(std::int32_t n) {
    std::int32_t s = 1;
    for (std::int32_t i = 0; i < n; ++i) {
        s = (s * 31 + i) % 1000003;
        benchmark::DoNotOptimize(s);
    }
    return s;
}
[[gnu::noinline]] std::int32_t Add(std::int32_t a, std::int32_t b) {
    return a + b;
}
std::int32_t PeerCalls(std::int32_t n) {
    std::int32_t s = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        s = Add(s, i);
        benchmark::DoNotOptimize(s);
    }
    return s;
}
std::int32_t PeerStrings(std::int32_t n) {
    std::string t;
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        t = t + "x";
        if (i % 64 == 63)
            t = "";
        if (i == k)
            k = k + 2;
        benchmark::DoNotOptimize(t.data());
    }
    return k;
}

template <class PEER>
void Run(benchmark::State& state, const char* source, PEER peer) {
    g_source = source;
    SCRIPT::SourceLoaderCell() = &LoadSource;
    SCRIPT::RegisterHostFunction(1, 6, &Length);
    SCRIPT::SCRIPT_IMAGE image;
    std::string error;
    if (!SCRIPT::CompileScript("bench.scr", image, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SCRIPT::SCRIPT_VM vm("bench");
    // Without a lock block every instruction is a run call.
    vm.SetRunLimit(std::int64_t{1} << 40);
    vm.LoadImage(image);
    const auto n = static_cast<std::int32_t>(state.range(0));
    std::int32_t ours = 0;
    std::int32_t theirs = 0;
    BENCH::Compare(
        state, [&] { ours = vm.CallExport2("run", n, 0); }, [&] { theirs = peer(n); });
    if (ours != theirs || vm.Faulted())
        state.SkipWithError("the script and the peer disagree");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
}

void BM_ScriptCountingLoop(benchmark::State& state) {
    Run(state, kCount, &PeerCount);
}
void BM_ScriptArithmetic(benchmark::State& state) {
    Run(state, kArithmetic, &PeerArithmetic);
}
void BM_ScriptCalls(benchmark::State& state) {
    Run(state, kCalls, &PeerCalls);
}
void BM_ScriptStringConcatenation(benchmark::State& state) {
    Run(state, kStrings, &PeerStrings);
}

#ifdef OXLIN_SCRIPT_BENCH_LUA
// The same loops in Lua 5.4, integers throughout.
const char* const kLuaCount = "function run(n) local i = 0 while i < n do i = i + 1 end return i end";
const char* const kLuaArithmetic =
    "function run(n) local i, s = 0, 1 while i < n do s = (s * 31 + i) % 1000003 i = i + 1 end return s end";
const char* const kLuaCalls =
    "local function add(a, b) return a + b end "
    "function run(n) local i, s = 0, 0 while i < n do s = add(s, i) i = i + 1 end return s end";
const char* const kLuaStrings =
    "function run(n) local i, t, k = 0, '', 0 while i < n do t = t .. 'x' "
    "if i % 64 == 63 then t = '' end if i == k then k = k + 2 end i = i + 1 end return k end";

const char* const kLuaPlainArithmetic = kLuaArithmetic;
const char* const kLuaPlainStrings =
    "function run(n) local i, t = 0, '' while i < n do t = t .. 'x' i = i + 1 end return #t end";
const char* const kLuaPlainArrays =
    "function run(n) local a = {} local i = 1 while i <= n do a[i] = i * 3 i = i + 1 end "
    "local s = 0 i = 1 while i <= n do s = s + a[i] i = i + 1 end return s end";
const char* const kLuaPlainFibonacci =
    "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end "
    "function run(n) return fib(n) end";

// A Lua state holding the program's run(n).
class LUA_PEER {
public:
    explicit LUA_PEER(const char* chunk) : lua_(luaL_newstate()) {
        luaL_openlibs(lua_);
        loaded_ = luaL_dostring(lua_, chunk) == LUA_OK;
    }
    ~LUA_PEER() { lua_close(lua_); }
    LUA_PEER(const LUA_PEER&) = delete;
    LUA_PEER& operator=(const LUA_PEER&) = delete;
    bool Loaded() const { return loaded_; }
    std::int32_t operator()(std::int32_t n) {
        lua_getglobal(lua_, "run");
        lua_pushinteger(lua_, n);
        if (lua_pcall(lua_, 1, 1, 0) != LUA_OK) {
            lua_pop(lua_, 1);
            return -1;
        }
        // Lua's integers are 64-bit; the script's wrap at 32.
        const auto result = static_cast<std::int32_t>(lua_tointeger(lua_, -1));
        lua_pop(lua_, 1);
        return result;
    }

private:
    lua_State* lua_;
    bool loaded_ = false;
};

void RunAgainstLua(benchmark::State& state, const char* source, const char* chunk) {
    LUA_PEER lua(chunk);
    if (!lua.Loaded()) {
        state.SkipWithError("the Lua program does not load");
        return;
    }
    Run(state, source, [&lua](std::int32_t n) { return lua(n); });
}

void BM_LuaPeerCountingLoop(benchmark::State& state) {
    RunAgainstLua(state, kCount, kLuaCount);
}
void BM_LuaPeerArithmetic(benchmark::State& state) {
    RunAgainstLua(state, kArithmetic, kLuaArithmetic);
}
void BM_LuaPeerCalls(benchmark::State& state) {
    RunAgainstLua(state, kCalls, kLuaCalls);
}
void BM_LuaPeerStringConcatenation(benchmark::State& state) {
    RunAgainstLua(state, kStrings, kLuaStrings);
}
void BM_LuaPeerPlainArithmetic(benchmark::State& state) {
    RunAgainstLua(state, kPlainArithmetic, kLuaPlainArithmetic);
}
void BM_LuaPeerPlainStringBuilding(benchmark::State& state) {
    RunAgainstLua(state, kPlainStrings, kLuaPlainStrings);
}
void BM_LuaPeerPlainArrayFillAndSum(benchmark::State& state) {
    RunAgainstLua(state, kPlainArrays, kLuaPlainArrays);
}
void BM_LuaPeerPlainFibonacci(benchmark::State& state) {
    RunAgainstLua(state, kPlainFibonacci, kLuaPlainFibonacci);
}
#endif

}  // namespace

#ifdef OXLIN_SCRIPT_BENCH_LUA
BENCHMARK(BM_LuaPeerCountingLoop)->RangeMultiplier(8)->Range(1 << 9, 1 << 18)->UseManualTime();
BENCHMARK(BM_LuaPeerArithmetic)->RangeMultiplier(8)->Range(1 << 9, 1 << 18)->UseManualTime();
BENCHMARK(BM_LuaPeerCalls)->RangeMultiplier(8)->Range(1 << 9, 1 << 18)->UseManualTime();
BENCHMARK(BM_LuaPeerStringConcatenation)->RangeMultiplier(8)->Range(1 << 9, 1 << 18)->UseManualTime();
BENCHMARK(BM_LuaPeerPlainArithmetic)->RangeMultiplier(8)->Range(1 << 9, 1 << 18)->UseManualTime();
// Both languages copy the whole string at each step.
BENCHMARK(BM_LuaPeerPlainStringBuilding)->RangeMultiplier(8)->Range(1 << 9, 1 << 15)->UseManualTime();
BENCHMARK(BM_LuaPeerPlainArrayFillAndSum)->RangeMultiplier(8)->Range(1 << 9, 1 << 18)->UseManualTime();
BENCHMARK(BM_LuaPeerPlainFibonacci)->DenseRange(10, 25, 5)->UseManualTime();
#endif
BENCHMARK(BM_ScriptCountingLoop)->RangeMultiplier(8)->Range(1 << 9, 1 << 18)->UseManualTime();
BENCHMARK(BM_ScriptArithmetic)->RangeMultiplier(8)->Range(1 << 9, 1 << 18)->UseManualTime();
BENCHMARK(BM_ScriptCalls)->RangeMultiplier(8)->Range(1 << 9, 1 << 18)->UseManualTime();
BENCHMARK(BM_ScriptStringConcatenation)->RangeMultiplier(8)->Range(1 << 9, 1 << 18)->UseManualTime();
