// Seeds of the mission scripts: sources with every directive and token kind,
// and images with exports, blocks, lock blocks and host calls.

#include "script/testing/script_assembler.h"
#include "seeds.h"

namespace SEEDS {

namespace {

std::string Lines(std::initializer_list<const char*> lines) {
    std::string text(1, '\0');  // stage 0: a source
    for (const char* line : lines) {
        text += line;
        text += '\0';
    }
    return text;
}

std::string Image(const SCRIPT::SCRIPT_IMAGE& image) {
    const std::vector<std::uint8_t> bytes = image.Write();
    return std::string(1, '\1') + std::string(bytes.begin(), bytes.end());
}

}  // namespace

void WriteScriptSeeds() {
    Save("script", "directives.src",
         Lines({"#define N 5", "#define F(a, b) (a) + b", "#ifdef N", "int x = F((1, 2), N);", "#else",
                "#endif", "#ifndef M", "string s = \"a\\n// b\";", "#endif", "#undef N", "/* block",
                "**/ x=-1;", "'c' 0x1F 1.5e3 && || != <= >= == =* @"}));
    Save("script", "include.src", Lines({"#include \"inc.h\"", "x"}));
    using namespace SCRIPT_TEST;
    ASSEMBLER a;
    a.Op(kLock).Op(kFromStatic).Var(0, 4).Push(1).Op(kLoad).Op(kHost).U16(5).Op(kUnlock);
    a.Op(kFromStatic).Var(4, 4).Op(kFromStatic).Var(4, 4).Op(kConcat).Op(kRelease).Op(kEnd);
    const std::uint16_t handler = a.Here();
    a.Op(kFromFrame).Var(0, 4).Op(kFromFrame).Var(4, 4).Op(kDiv).Op(kToFrame).Var(8, 4).Op(kReturn);
    a.Export("h", handler, 100, 12).Export("~main", handler, 255, 12);
    a.StaticArray(0, {1, 2, 3}).StaticString(4, "text");
    Save("script", "image.bin", Image(a.Image(8)));
}

}  // namespace SEEDS
