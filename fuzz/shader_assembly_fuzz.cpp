// Shader-assembly texts: the reader of the renderer's vs.1.1, ps.1.1 and
// ps.1.4 programs. A refused text must say why; a text read must keep every
// register within its file, and the interpreter must run it.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_engine.h"
#include "platform/d8/shader_assembly.h"
#include "platform/d8/shader_interpreter.h"

namespace {

// Gives the first index that is out of range, so callers compare with >=. Input and constant files
// differ in size between pixel and vertex programs; a file not listed counts as one register,
// where only index 0 passes.
int Bound(const D8::SHADER_CODE& code, D8::REGISTER_FILE file) {
    const bool pixel = code.kind == D8::SHADER_KIND::PIXEL;
    switch (file) {
        case D8::REGISTER_FILE::INPUT:
            return pixel ? D8::kShaderColors : D8::kShaderInputs;
        case D8::REGISTER_FILE::TEMP:
            return D8::kShaderTemps;
        case D8::REGISTER_FILE::CONST:
            return pixel ? D8::kPixelConstantSlots : D8::kShaderConsts;
        case D8::REGISTER_FILE::TEXTURE:
        case D8::REGISTER_FILE::OUT_TEX:
            return D8::kShaderTexCoords;
        case D8::REGISTER_FILE::OUT_COLOR:
            return D8::kShaderColors;
        default:
            return 1;
    }
}

void CheckIndices(const D8::SHADER_CODE& code) {
    if (code.instructions.size() > static_cast<std::size_t>(D8::kShaderMaxInstructions))
        std::abort();
    for (const D8::SHADER_INSTRUCTION& in : code.instructions) {
        // The source count is checked here, before the loop below uses it to index the sources.
        if (in.dest.index >= Bound(code, in.dest.file) || in.sourceCount > 3)
            std::abort();
        for (int i = 0; i < in.sourceCount; ++i) {
            const D8::SHADER_SOURCE& s = in.sources[i];
            // The second source of M4X4 is a matrix in four consecutive registers, and the last
            // must fit too. Under a bound of 96, index 92 passes (92 + 4 = 96) and 93 aborts.
            const int rows = in.op == D8::OPCODE::M4X4 && i == 1 ? 4 : 1;
            if (s.index + rows > Bound(code, s.file))
                std::abort();
            for (std::uint8_t component : s.swizzle)
                if (component > 3)
                    std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    D8::SHADER_CODE code;
    std::string error;
    if (!D8::AssembleShader(text, code, &error)) {
        // A refusal must also leave no instructions behind, so a caller cannot run half a program.
        if (error.empty() || !code.instructions.empty())
            std::abort();
        return 0;
    }
    // Runs before the interpreter, so a bad index is reported here and not as a stray access
    // there.
    CheckIndices(code);
    if (code.kind == D8::SHADER_KIND::VERTEX) {
        D8::SHADER_VECTOR constants[D8::kVertexConstantSlots];
        D8::SHADER_VECTOR inputs[D8::kShaderInputs];
        D8::VERTEX_SHADER_OUTPUT out;
        D8::RunVertexShader(code, constants, inputs, out);
    } else {
        D8::SHADER_VECTOR constants[D8::kPixelConstantSlots];
        D8::PIXEL_SHADER_INPUT input;
        // Stands in for texture sampling: it returns one fixed colour and aborts on a stage
        // outside the texture coordinates.
        D8::RunPixelShader(code, constants, input, [](int stage, const D8::SHADER_VECTOR&) {
            if (stage < 0 || stage >= D8::kShaderTexCoords)
                std::abort();
            return D8::SHADER_VECTOR{{0.5f, 0.5f, 1.0f, 1.0f}};
        });
    }
    return 0;
}
