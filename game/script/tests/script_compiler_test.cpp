#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "script/host_table.h"
#include "script/script_compiler.h"
#include "script/script_lexer.h"
#include "script/script_vm.h"
#include "script/testing/memory_sources.h"

using SCRIPT::SCRIPT_ERROR;
using SCRIPT::SCRIPT_IMAGE;
using SCRIPT::SCRIPT_VM;

namespace {

std::vector<std::string> g_lines;

// Host 1: prints a number. Host 2: prints a text and gives up its
// reference. Host 3: writes 77 through a variable address. Host 4: answers
// its argument twice.
std::int32_t SayNumber(SCRIPT_VM&, const std::int32_t* arguments) {
    g_lines.push_back(std::to_string(arguments[0]));
    return 0;
}
std::int32_t SayText(SCRIPT_VM& vm, const std::int32_t* arguments) {
    const auto handle = static_cast<std::uint32_t>(arguments[0]);
    g_lines.push_back(vm.Text(handle));
    vm.Release(handle);
    return 0;
}
std::int32_t WriteBack(SCRIPT_VM& vm, const std::int32_t* arguments) {
    vm.WriteVariable(static_cast<std::uint32_t>(arguments[0]), 77);
    return 0;
}
std::int32_t Twice(SCRIPT_VM&, const std::int32_t* arguments) {
    return 2 * arguments[0];
}

const char* const kImports =
    "import void Say(int):1;\n"
    "import void Say(string):2;\n"
    "import void WriteBack(int &):3;\n"
    "import int Twice(int):4;\n";

class COMPILER : public ::testing::Test {
protected:
    void SetUp() override {
        g_lines.clear();
        SCRIPT::ClearHostFunctions();
        SCRIPT::RegisterHostFunction(1, 2, &SayNumber);
        SCRIPT::RegisterHostFunction(2, 2, &SayText);
        SCRIPT::RegisterHostFunction(3, 2, &WriteBack);
        SCRIPT::RegisterHostFunction(4, 6, &Twice);
    }
    void TearDown() override { SCRIPT::ClearHostFunctions(); }

    static SCRIPT_IMAGE Compile(const std::string& text) {
        SCRIPT_TEST::MEMORY_SOURCES::File("main.scr") = text;
        return SCRIPT::CompileScriptFile("main.scr");
    }
    // The error the source stops at ("none" when it compiles).
    static SCRIPT_ERROR ErrorOf(const std::string& text) {
        try {
            Compile(text);
        } catch (const SCRIPT_ERROR& error) {
            return error;
        }
        SCRIPT_ERROR none;
        none.text = "none";
        return none;
    }
    // Compiles with the test imports in front, runs the top-level code and
    // answers main's result; the printed lines land in g_lines.
    static std::int32_t Run(const std::string& text, SCRIPT_VM& vm) {
        SCRIPT_IMAGE image = Compile(std::string(kImports) + text);
        vm.SetRunLimit(100000);
        vm.LoadImage(image);
        EXPECT_FALSE(vm.Faulted()) << vm.Fault();
        return vm.StackWord(0);
    }

private:
    SCRIPT_TEST::MEMORY_SOURCES sources_;
};

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int value : values) bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

bool Contains(const std::vector<std::uint8_t>& code, const std::vector<std::uint8_t>& part) {
    return std::search(code.begin(), code.end(), part.begin(), part.end()) != code.end();
}

TEST_F(COMPILER, AMainAloneStartsWithTheStartUpCallAndTwoExports) {
    const SCRIPT_IMAGE image = Compile("int main(int x) { int a; int b; return x; }");
    ASSERT_EQ(image.exports.size(), 2u);
    EXPECT_EQ(image.exports[0].name, "main");
    EXPECT_EQ(image.exports[0].kind, 0);
    EXPECT_EQ(image.exports[0].entry, 16);
    EXPECT_EQ(image.exports[0].frameSize, 12);
    EXPECT_EQ(image.exports[1].name, "~main");
    EXPECT_EQ(image.exports[1].kind, 255);
    ASSERT_GE(image.code.size(), 16u);
    const std::vector<std::uint8_t> start(image.code.begin(), image.code.begin() + 16);
    EXPECT_EQ(start, Bytes({5, 12, 3, 0, 0, 4, 0, 17, 4, 0, 7, 16, 0, 6, 12, 0}));
    // The exit routine of a script without statics is the end alone.
    EXPECT_EQ(image.exports[1].entry + 1, static_cast<int>(image.code.size()));
    EXPECT_EQ(image.code.back(), 0);
}

// Small programs and what they print and return.
TEST_F(COMPILER, ProgramsRunToTheirResults) {
    struct CASE {
        const char* source;
        std::vector<std::string> printed;
        std::int32_t result;
    };
    const CASE cases[] = {
        {"int main(int x) { return x + 41; }", {}, 42},
        {"int main(int x) { Say(7 - 2 * 3); Say(7 / 2); Say(-7 % 3); Say(-x); Say(!x); Say(!0); return 0; }",
         {"1", "3", "-1", "-1", "0", "1"},
         0},
        // "||" and "&&" group from the left whatever the operators.
        {"int main(int x) { Say(1 || 0 && 0); Say(0 && 1 || 1); return 0; }", {"0", "1"}, 0},
        {"int main(int x) { Say(2 < 3); Say(3 <= 3); Say(2 > 3); Say(3 >= 4); Say(1 == 1); Say(1 != 1); "
         "return 0; }",
         {"1", "1", "0", "0", "1", "0"},
         0},
        {"int main(int x) { int i = 0; int sum = 0; while (i < 5) { i = i + 1; sum = sum + i; } return sum; "
         "}",
         {},
         15},
        {"int main(int x) { int sum = 0; for (int i = 0; i < 4; i = i + 1) sum = sum + i; return sum; }",
         {},
         6},
        // An empty condition loops until a return leaves.
        {"int main(int x) { int i = 0; for (;;) { i = i + 1; if (i == 3) return i; } }", {}, 3},
        {"int main(int x) { if (x) Say(1); else Say(2); if (x - 1) Say(3); else { Say(4); } return 0; }",
         {"1", "4"},
         0},
        {"int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\n"
         "int main(int x) { return fib(10); }",
         {},
         55},
        // A prototype allows the call before the body, patched at the end.
        {"int later(int a, int b);\nint main(int x) { return later(10, 3); }\n"
         "int later(int a, int b) { int c = a - b; int d = c * 2; return d; }",
         {},
         14},
        // Overloads are chosen by exact parameter types.
        {"int f(int a) { return 1; }\nint f(string s) { return 2; }\nint main(int x) { return f(5) * 10 + "
         "f(\"a\"); }",
         {},
         12},
        {"int main(int x) { string s = \"ab\"; string t = s + \"cd\"; Say(t + s); return 0; }",
         {"abcdab"},
         0},
        {"int main(int x) { int a; int b; a = b = 4; Say(a); Say(b); b = -1; Say(b); return a + (b = 2); }",
         {"4", "4", "-1"},
         6},
        {"int g; string s; string t = \"init\";\nint main(int x) { Say(g); g = 9; Say(g); s = t; Say(s + t); "
         "return g; }",
         {"0", "9", "initinit"},
         9},
        {"int a[2][3];\nint main(int x) { a[1][2] = 5; a[0][0] = a[1][2] + 1; Say(a[0][0]); Say(a[1][0]); "
         "return a[1][2]; }",
         {"6", "0"},
         5},
        // The last argument lands in the last parameter.
        {"int f(int a, int b, int c,) { return a * 100 + b * 10 + c; }\nint main(int x) { return f(1, 2, "
         "3,); }",
         {},
         123},
        {"int main(int x) { int v = 1; WriteBack(v); Say(v); return Twice(v); }", {"77"}, 154},
        {"int main(int x) { lock { Say(1); Say(2); } return 0; }", {"1", "2"}, 0},
        // A string local's release at the end of its block and a string
        // statement value given up.
        {"int main(int x) { if (1) { string s = \"in\"; Say(s); } \"dropped\" + \"x\"; return 0; }",
         {"in"},
         0},
        {"void hello(string who) { Say(\"hi \" + who); return; }\nint main(int x) { hello(\"you\"); return "
         "1; }",
         {"hi you"},
         1},
        // An expression statement of an unknown name alone is nothing.
        {"int main(int x) { nothing; return 2; }", {}, 2},
        // A local may hide a global; the global is seen again after the block.
        {"int v = 3;\nint main(int x) { while (1) { int v = 8; Say(v); return 0; } Say(v); return 0; }",
         {"8"},
         0},
        {"int v = 3;\nint main(int x) { if (x) { int v = 8; Say(v); } Say(v); return 0; }", {"8", "3"}, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.source);
        g_lines.clear();
        SCRIPT_VM vm("test");
        std::int32_t result = 0;
        try {
            result = Run(c.source, vm);
        } catch (const SCRIPT_ERROR& error) {
            ADD_FAILURE() << error.Describe();
            continue;
        }
        EXPECT_EQ(g_lines, c.printed);
        EXPECT_EQ(result, c.result);
        // The exit routine gives up every block the script still holds.
        vm.CallExportByKind(255, 0);
        EXPECT_EQ(vm.LiveBlocks(), 0);
    }
}

TEST_F(COMPILER, ComparisonsEvaluateTheirRightOperandFirst) {
    SCRIPT_VM vm("test");
    Run("int f() { Say(1); return 1; }\nint g() { Say(2); return 2; }\nint main(int x) { return f() < g(); }",
        vm);
    EXPECT_EQ(g_lines, (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(vm.StackWord(0), 1);
    // Both operands of "&&" and "||" always run.
    g_lines.clear();
    SCRIPT_VM both("both");
    Run("int f() { Say(1); return 0; }\nint g() { Say(2); return 1; }\nint main(int x) { return f() && g(); "
        "}",
        both);
    EXPECT_EQ(g_lines, (std::vector<std::string>{"1", "2"}));
}

TEST_F(COMPILER, AssignmentsEmitTheirStoresAndGiveUpWhatTheTargetHeld) {
    // A constant into an int frame variable, then the constant as the value.
    SCRIPT_IMAGE image = Compile("int main(int x) { int a; a = 7; return 0; }");
    EXPECT_TRUE(Contains(image.code, Bytes({15, 7, 0, 0, 0, 3, 4, 0, 4, 0, 17, 4, 0, 15, 7, 0, 0, 0})));
    // A concatenation into a static string: the old string is given up once
    // the new one is made, the store takes a reference, the value stays.
    image = Compile("string s;\nint main(int x) { s = s + \"x\"; return 0; }");
    EXPECT_TRUE(Contains(
        image.code, Bytes({27, 21, 0, 0, 4, 0, 25, 26, 26, 17, 4, 0, 22, 0, 0, 4, 0, 25, 26, 17, 4, 0})));

    // After a loop of assignments to one string only the last string lives
    // (besides the literal's).
    SCRIPT_VM vm("test");
    Run("string s;\nint main(int x) { int i; for (i = 0; i < 10; i = i + 1) s = s + \"x\"; "
        "string t = s; for (i = 0; i < 3; i = i + 1) t = t + s; Say(t); return 0; }",
        vm);
    EXPECT_EQ(g_lines, (std::vector<std::string>{std::string(40, 'x')}));
    EXPECT_EQ(vm.LiveBlocks(), 2);
    vm.CallExportByKind(255, 0);
    EXPECT_EQ(vm.LiveBlocks(), 0);

    // The same for the elements of a string array, also one assigned its
    // own value; an element whose index calls a function keeps the old
    // string rather than run the call twice.
    g_lines.clear();
    SCRIPT_VM elements("elements");
    Run("string names[2][2];\nint one() { return 1; }\n"
        "int main(int x) { int i; for (i = 0; i < 10; i = i + 1) { names[1][i % 2] = names[1][i % 2] + "
        "\"y\"; "
        "names[0][0] = names[0][0]; } names[one()][0] = \"z\"; Say(names[1][1]); return 0; }",
        elements);
    EXPECT_EQ(g_lines, (std::vector<std::string>{"yyyyy"}));
    // The string in [1][1], the one the call's element kept, two literals
    // and the three array blocks.
    EXPECT_EQ(elements.LiveBlocks(), 7);
}

TEST_F(COMPILER, AReturnGivesUpTheFunctionsStrings) {
    SCRIPT_VM vm("test");
    Run("string make(string a) { string b = a + \"!\"; if (1) { string c = b + b; return c; } return b; }\n"
        "int main(int x) { int i; for (i = 0; i < 5; i = i + 1) Say(make(\"go\")); return 0; }",
        vm);
    ASSERT_EQ(g_lines.size(), 5u);
    EXPECT_EQ(g_lines[0], "go!go!");
    // Only the two literals are left.
    EXPECT_EQ(vm.LiveBlocks(), 2);
}

TEST_F(COMPILER, ExportsTakeTheLowByteOfTheirNumbers) {
    const SCRIPT_IMAGE image = Compile(
        "export int plain(int a, int b) { return a; }\n"
        "export int wide(int a, int b):300 { return b; }\n"
        "int seven(int a):7 { return a; }\n"
        "int hidden(int a):40000 { return a; }\n"
        "int main(int x) { return 0; }");
    std::map<std::string, int> kinds;
    for (const SCRIPT::SCRIPT_EXPORT& entry : image.exports) kinds[entry.name] = entry.kind;
    EXPECT_EQ(kinds, (std::map<std::string, int>{
                         {"main", 0}, {"~main", 255}, {"plain", 100}, {"wide", 44}, {"seven", 7}}));
    EXPECT_EQ(image.exports.back().name, "~main");

    // A handler called by name gets its values as its first parameters.
    SCRIPT_IMAGE copy = image;
    SCRIPT_VM vm("test");
    vm.LoadImage(copy);
    EXPECT_EQ(vm.CallExport2("wide", 3, 4), 4);
    EXPECT_EQ(vm.CallExport2("plain", 3, 4), 3);
}

TEST_F(COMPILER, AHandlerBeyond32KOfCodeIsCalled) {
    std::string body;
    for (int i = 0; i < 2000; ++i) body += "x = x + 1;\n";
    const std::string source =
        "int x;\nint main(int a) { " + body + "return 0; }\nexport int late(int a, int b) { return a + b; }";
    ASSERT_EQ(ErrorOf(source).text, "none") << ErrorOf(source).Describe();
    SCRIPT_IMAGE image = Compile(source);
    ASSERT_GT(image.code.size(), 32768u);
    SCRIPT_VM vm("test");
    vm.LoadImage(image);
    EXPECT_EQ(vm.CallExport2("late", 3, 4), 7);
    EXPECT_FALSE(vm.Faulted()) << vm.Fault();
}

TEST_F(COMPILER, StaticsTakeTheirSlotsAndInitialValues) {
    SCRIPT_IMAGE image = Compile("int a[2][3]; int n = 5; string s;\nint main(int x) { return 0; }");
    // The array, its two rows, the int and the string.
    EXPECT_EQ(image.staticData.size(), 20u);
    EXPECT_EQ(image.staticData[12], 5);
    ASSERT_EQ(image.blocks.size(), 3u);
    EXPECT_EQ(image.blocks[0].elements.size(), 2u);
    EXPECT_EQ(image.blocks[1].elements, (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(image.blocks[1].places.back().area, SCRIPT::SCRIPT_BLOCK_PLACE::kElement);

    // The image keeps its blocks through its bytes.
    const std::vector<std::uint8_t> bytes = image.Write();
    SCRIPT_IMAGE read;
    std::string error;
    ASSERT_TRUE(read.Read(bytes.data(), bytes.size(), &error)) << error;
    EXPECT_EQ(read.Write(), bytes);
}

// Each rejected source with its message and line.
TEST_F(COMPILER, ErrorsReportTheirTextAndPlace) {
    struct CASE {
        const char* source;
        const char* message;
        int line;
    };
    const CASE cases[] = {
        {"int main(int x) { int a; a =-1; return 0; }", "=", 0},
        {"int main(int x) { int a = 1 < 2 < 3; return 0; }", "<", 0},
        {"int main(int x) { return 1 < 2 && 2 < 3; }", "none", -1},
        {"int main(int x) { int a; return !(a); }", "(", 0},
        {"int main(int x) { int a; return !!a; }", "!", 0},
        {"int main(int x) {\n  {}\n  return 0; }", "{", 1},
        {"int main(int x) { return 1 + \"a\"; }", ";", 0},
        {"int main(int x) { return \"a\" == \"b\"; }", ";", 0},
        {"int main(int x) { Say(\"a\" + 1); return 0; }", ")", 0},
        {"int v;\nint v;", "unknown identifyer v", 1},
        {"int main;", "unknown identifyer main", 0},
        {"int v = -1;", " cant init type v", 0},
        {"void v;", " cant init type v", 0},
        {"void v[3];", " cant init type v", 0},
        {"int v = \"text\";", " cant init type v", 0},
        {"int a[2];\nint main(int x) { return a[2]; }", "]", 1},
        {"int main(int x) { return 0; }\n)", "expect identifyer )", 1},
        {"int main(int x) { return 0; }\n@\nint v;", "?\?\?@", 1},
        {"@", "?\?\?@", 0},
        {"5", "expect identifyer 5", -1},
        {"nothing x;", "unknown identifyer nothing", 0},
        {"int a[1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][1];", " too many dims a", 0},
        {"int a[b];", " expect const int a", 0},
        {"int a[2;", " expect ] ;", 0},
        {"int a b;", "expect , or ; b", 0},
        {"import int H(int) 5;", " expect :5", 0},
        {"import int H(int): x;", " expect : const int x", 0},
        {"import int H(int):5 x", " expect ; x", -1},
        {"export int h(int a) x", "expect ; or )x", -1},
        {"export int h(int a): x;", "expect int constant x", 0},
        {"int h(int a) x", " expect ; or {x", -1},
        {"int h(int a): x;", "expect int constant after :x", 0},
        {"int main(int x) { return (1 + 2; }", " expect ) ;", 0},
        {"int f(int &a) { return a; }", "{", 0},
        {"int f(int a);\nstring f(int a);", ";", 1},
        {"int f(int a) { return 1; }\nint f(int a) { return 2; }", "{", 1},
        {"int main(int x) { string s = 1; return 0; }", ";", 0},
        {"void f() { }\nint main(int x) { return f(f()); }", ")", 1},
        {"int main(int x) { int if = 1; if; return 0; }", ";", 0},
        {"int main(int x) { Say(1,2,3,4,5,6,7,8,9,10,11); return 0; }", " too many arguments 11", 0},
        {"int main(int x) { WriteBack(4); return 0; }", ")", 0},
        {"int main(int x) { return 0; ", "", -1},
        {"int main(int x) { int a; a = \"s\"; return 0; }", ";", 0},
        {"int main(int x) { 5 = 4; return 0; }", ";", 0},
        // Mended limits: no body, no main, frames, names, nesting, arrays.
        {"int a[1048577];", " array too large a", 0},
        {"int a[1024][1025];", " array too large a", 0},
        {"int a[1000][1000][1000];", " array too large a", 0},
        {"int a[9000][1];", " static data too large a", 0},
        {"int f(int a);\nint main(int x) { return f(1); }", " no body for function f", -1},
        {"int helper(int a) { return a; }", " no body for function main", -1},
        {"int main(int x) { int a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, b0, b1, b2, b3, b4, b5, b6, b7, b8, "
         "b9, "
         "c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, d0, d1, d2, d3, d4, d5, d6, d7, d8, d9, e0, e1, e2, e3, "
         "e4, e5, "
         "e6, e7, e8, e9, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, g0, g1, g2, g3; return 0; }",
         " frame too large g2", 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.source);
        const SCRIPT_ERROR error = ErrorOf(std::string(kImports) + c.source);
        EXPECT_EQ(error.text, c.message);
        if (error.text != "none") {
            EXPECT_EQ(error.line, c.line < 0 ? -1 : c.line + 4);
        }
    }
}

// Macros that name themselves or each other, directly or many times over,
// end in a compile error at a line instead of expanding for ever.
TEST_F(COMPILER, MacrosThatNameThemselvesEndInACompileError) {
    const std::string manyTimesOver = [] {
        std::string text = "#define A0 1 +\n";
        for (int i = 1; i <= 40; ++i)
            text += "#define A" + std::to_string(i) + " A" + std::to_string(i - 1) + " A" +
                    std::to_string(i - 1) + "\n";
        return text + "int main(int x) { return A40 1; }";
    }();
    const std::string cases[] = {
        "#define S S\nS\nint main(int x) { return 0; }",
        "#define S S\nint main(int x) { return S; }",
        "#define A B\n#define B A\nA\nint main(int x) { return 0; }",
        "#define A B\n#define B A\nint main(int x) { return A; }",
        "#define F(a) F(a)\nint main(int x) { return F(1); }",
        "#define F(a) G(a a)\n#define G(a) F(a a)\nint main(int x) { return F(1); }",
        manyTimesOver,
    };
    for (const std::string& source : cases) {
        SCOPED_TRACE(source.substr(0, 60));
        const SCRIPT_ERROR error = ErrorOf(source);
        EXPECT_EQ(error.kind, SCRIPT_ERROR::kSyntax) << error.Describe();
        EXPECT_GE(error.line, 0) << error.Describe();
    }
}

TEST_F(COMPILER, ErrorsNameTheirFileLineAndColumn) {
    SCRIPT_TEST::MEMORY_SOURCES::File("part.h") = "int helper(int a) {\n  return a +;\n}";
    const SCRIPT_ERROR included = ErrorOf("#include \"part.h\"\nint main(int x) { return 0; }");
    EXPECT_EQ(included.file, "part.h");
    EXPECT_EQ(included.line, 1);
    EXPECT_EQ(included.Describe(), "7 : syntax error in file part.h line 1 col 13 : ;");

    const SCRIPT_ERROR ended = ErrorOf("int main(int x) { return 0;");
    EXPECT_EQ(ended.Describe(), "7 : syntax error in file unexpected end of file line -1 col 0 : ");

    // Deep nesting is refused before it exhausts the stack.
    EXPECT_EQ(
        ErrorOf("int main(int x) { return " + std::string(300, '(') + "1" + std::string(300, ')') + "; }")
            .text,
        " nested too deep (");
    std::string ifs;
    for (int i = 0; i < 300; ++i) ifs += "if (x) ";
    EXPECT_EQ(ErrorOf("int main(int x) { " + ifs + "return 1; return 0; }").text, " nested too deep (");

    // Names beyond the name buffer are refused.
    const SCRIPT_ERROR longName = ErrorOf("int " + std::string(240, 'n') + ";");
    EXPECT_EQ(longName.text, " name too long " + std::string(32, 'n'));

    std::string error;
    SCRIPT_IMAGE image;
    EXPECT_FALSE(SCRIPT::CompileScript("missing.scr", image, error));
    EXPECT_EQ(error, "1 : cannot open file missing.scr");
}

TEST_F(COMPILER, MoreThanThirtyTwoExportsAreRefused) {
    std::string source = "int main(int x) { return 0; }\n";
    for (int i = 0; i < 30; ++i) source += "export void h" + std::to_string(i) + "() { }\n";
    EXPECT_EQ(ErrorOf(source).text, "none");
    source += "export void last() { }\n";
    EXPECT_EQ(ErrorOf(source).text, " too many exports ");
}

}  // namespace
