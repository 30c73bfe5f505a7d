// Seeds of the mission scripts: sources with every directive and token kind,
// images with exports, blocks, lock blocks and host calls, and programs for
// the compiler with every declaration, statement and operator.

#include "script/testing/script_assembler.h"
#include "seeds.h"

namespace SEEDS {

namespace {

// Stage 0 reads a source, stage 2 compiles and runs it.
std::string Lines(std::initializer_list<const char*> lines, char stage = '\0') {
    // The first byte names the stage and each line ends in a zero byte, so Lines({"x"}, '\2')
    // gives the three bytes 2, 'x', 0. The zeros survive because the text is passed on as a
    // std::string with its length, not as a C string.
    std::string text(1, stage);
    for (const char* line : lines) {
        text += line;
        text += '\0';
    }
    return text;
}

// Puts the stage byte 1 before the written image, where Lines puts 0 for a source or 2 for a
// program.
std::string Image(const SCRIPT::SCRIPT_IMAGE& image) {
    const std::vector<std::uint8_t> bytes = image.Write();
    return std::string(1, '\1') + std::string(bytes.begin(), bytes.end());
}

}  // namespace

void WriteScriptSeeds() {
    // Holds a comma nested in a macro argument, a // inside a string literal, and a block comment
    // that opens on one line and closes on the next with a doubled star.
    Save("script", "directives.src",
         Lines({"#define N 5", "#define F(a, b) (a) + b", "#ifdef N", "int x = F((1, 2), N);", "#else",
                "#endif", "#ifndef M", "string s = \"a\\n// b\";", "#endif", "#undef N", "/* block",
                "**/ x=-1;", "'c' 0x1F 1.5e3 && || != <= >= == =* @"}));
    Save("script", "include.src", Lines({"#include \"inc.h\"", "x"}));
    Save("script", "program.scr",
         Lines({"import void Say(string):10;", "import int Ask(string, int &):13;", "int counts[3][2];",
                "string last = \"none\";", "int later(int n);", "export int handler(int a, int b):300 {",
                "  string s = last + \"!\"; last = s; return a / b + a % b; }", "int main(int start) {",
                "  int i; for (i = 0; i < 3; i = i + 1) counts[i][1] = i * -i;",
                "  while (later(i) > 0 && !0 || 1 != 2) { i = i - 1; if (i <= 0) return i; else Say(last); }",
                "  lock { Ask(\"q\", i); } return later(start) >= 0; }",
                "int later(int n) { if (n == 0) return 0; return later(n - 1) + 1; }"},
               '\2'));
    Save("script", "error.scr", Lines({"int main(int x) {", "  return 1 < 2 < 3; }"}, '\2'));
    // S expands to itself, A and B to each other, and F and G call each other with the argument
    // doubled: F(1) gives G(1 1), then F(1 1 1 1). Plain repeated replacement would never end.
    Save("script", "self_macros.src",
         Lines({"#define S S", "#define A B", "#define B A", "#define F(a) G(a a)", "#define G(a) F(a a)",
                "S A B F(1)"}));
    // With n = 64 the first loop writes a[1] to a[64], so the array needs 65 elements; a larger
    // argument in main needs a larger array too.
    Save("script", "loops.scr",
         Lines({"int a[65];", "int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }",
                "export int run(int n, int u) { int i = 1; int s = 1; string t;",
                "  while (i <= n) { a[i] = (s * 31 + i) % 1000003 / -7; s = s + a[i]; t = t + \"x\"; i = i + "
                "1; }",
                "  lock { while (i > 0) { s = s - fib(i % 9); i = i - 1; } } return s; }",
                "int main(int start) { return run(64, 0); }"},
               '\2'));
    using namespace SCRIPT_TEST;
    ASSEMBLER a;
    a.Op(kLock).Op(kFromStatic).Var(0, 4).Push(1).Op(kLoad).Op(kHost).U16(5).Op(kUnlock);
    a.Op(kFromStatic).Var(4, 4).Op(kFromStatic).Var(4, 4).Op(kConcat).Op(kRelease).Op(kEnd);
    // Taken right after kEnd, so it marks the frame code that follows; both exports enter there.
    const std::uint16_t handler = a.Here();
    a.Op(kFromFrame).Var(0, 4).Op(kFromFrame).Var(4, 4).Op(kDiv).Op(kToFrame).Var(8, 4).Op(kReturn);
    a.Export("h", handler, 100, 12).Export("~main", handler, 255, 12);
    a.StaticArray(0, {1, 2, 3}).StaticString(4, "text");
    Save("script", "image.bin", Image(a.Image(8)));
}

}  // namespace SEEDS
