// Mission scripts from outside: the first byte picks the stage. 0: the rest
// is a source (NUL-ended lines, also reachable as the include "inc.h") read
// through the preprocessor and the lexer to its end. 1: the rest is an image
// read by the loader and, when it loads, run step by step on a host table of
// every signature, its exports called, within a bounded number of run calls.
// 2: the rest is a source compiled; when it compiles, its image is written,
// read back and run the same way.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_engine.h"
#include "script/host_table.h"
#include "script/script_compiler.h"
#include "script/script_image.h"
#include "script/script_lexer.h"
#include "script/script_vm.h"

namespace {

std::string g_source;

bool LoadSource(const char*, std::string& plain) {
    plain = g_source;
    return true;
}

// Takes its words as they come; hands back a string for the text results.
std::int32_t Host(SCRIPT::SCRIPT_VM& vm, const std::int32_t* arguments) {
    vm.Text(static_cast<std::uint32_t>(arguments[0]));
    vm.WriteVariable(static_cast<std::uint32_t>(arguments[1]), arguments[0]);
    if (arguments[0] == 7)
        vm.BeginAnswerWait(1, static_cast<std::uint32_t>(arguments[1]));
    if (arguments[0] == 8)
        vm.waitCounter = 3;
    return arguments[0] == 9 ? static_cast<std::int32_t>(vm.MakeString("made")) : arguments[0];
}

void RunImage(const std::uint8_t* data, std::size_t size) {
    SCRIPT::SCRIPT_IMAGE image;
    if (!image.Read(data, size))
        return;
    SCRIPT::SCRIPT_VM vm("fuzz");
    vm.SetRunLimit(2000);
    vm.LoadImageStepwise(image);
    for (int call = 0; call < 20000 && vm.Run(); ++call) {
    }
    vm.CallExportByKind(255, 1);
    vm.CallExport2("h", 1, 2);
    vm.CallExport3("h", 1, 2, static_cast<std::int32_t>(vm.MakeString("text")));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const bool registered = [] {
        for (int index = 0; index < SCRIPT::kHostSlots; ++index)
            SCRIPT::RegisterHostFunction(index, index % 16, &Host);
        return true;
    }();
    (void)registered;
    if (data[0] % 3 == 2) {
        g_source.assign(reinterpret_cast<const char*>(data + 1), size - 1);
        SCRIPT::SourceLoaderCell() = &LoadSource;
        SCRIPT::SCRIPT_IMAGE image;
        std::string error;
        if (SCRIPT::CompileScript("main.scr", image, error)) {
            const std::vector<std::uint8_t> bytes = image.Write();
            RunImage(bytes.data(), bytes.size());
        }
        return 0;
    }
    if (data[0] % 3 == 0) {
        g_source.assign(reinterpret_cast<const char*>(data + 1), size - 1);
        SCRIPT::SourceLoaderCell() = &LoadSource;
        try {
            SCRIPT::SCRIPT_LEXER lexer("main.scr");
            for (int tokens = 0; tokens < 100000 && lexer.NextToken() != SCRIPT::kEndOfInput; ++tokens) {
            }
        } catch (const SCRIPT::SCRIPT_ERROR& error) {
            error.Describe();
        }
        return 0;
    }
    RunImage(data + 1, size - 1);
    return 0;
}
