// Shader records: the first byte picks the reader (SHADER_RECORDS::Read and
// Decode of STANDARD, STANDARD10, STANDARD11; SHADER_STANDARD's ReadStandard,
// ReadStandard10, ReadStandard11 and ReadRecord by class), the rest is the
// record, read with the record targets' pool through the fake renderer.

#include <string>

#include "fuzz_engine.h"
#include "render/shaders/shader_records.h"
#include "render/shaders/standard_material.h"
#include "render/testing/fake_renderer_resources.h"
#include "scene/testing/bytes_stream.h"
#include "scene_fuzz.h"

namespace {

// The order decides which class a first byte reaches, and the modulus 6 in ReadShader must match
// the number of names.
constexpr const char* kClasses[] = {
    "STANDARD", "STANDARD10", "STANDARD11", "SKIN_STANDARD11", "TERRAIN_FILTERBLEND_STANDARD11", "PODLO"};

// The remainder of choice by 4 picks the route and the quotient picks the variant within it. For
// choice 9, 9 % 4 = 1 takes the Decode route and 9 / 4 = 2 gives generation 11.
void ReadShader(int choice, const std::string& bytes) {
    GCPTR<SCENE_TESTING::BYTES_ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, FUZZ::RecordPool()));
    const int generations[] = {6, 10, 11};
    switch (choice % 4) {
        case 0: {
            const int generation = generations[(choice / 4) % 3];
            // Generation 6 has its own record type; 10 and 11 share MATERIAL_RECORD, so the reader
            // must be told which one it is.
            if (generation == 6) {
                SHADER_RECORDS::STANDARD_RECORD record;
                SHADER_RECORDS::Read(*stream, record);
            } else {
                SHADER_RECORDS::MATERIAL_RECORD record;
                SHADER_RECORDS::Read(*stream, record, generation);
            }
            return;
        }
        case 1: {
            const int generation = generations[(choice / 4) % 3];
            // Decode gets a bare pointer and no length, so the size has to be checked before the
            // call. An input of exactly BodySize bytes passes.
            const std::size_t need = static_cast<std::size_t>(SHADER_RECORDS::BodySize(generation));
            if (bytes.size() < need)
                return;
            const auto* body = reinterpret_cast<const unsigned char*>(bytes.data());
            if (generation == 6) {
                SHADER_RECORDS::STANDARD_RECORD record;
                SHADER_RECORDS::Decode(body, record);
            } else {
                SHADER_RECORDS::MATERIAL_RECORD record;
                SHADER_RECORDS::Decode(body, record, generation);
            }
            return;
        }
        default: {
            // Remainders 2 and 3 both land here: 2 calls a generation's reader directly, 3 goes by
            // class name.
            GCPTR<RENDER_TESTING::FAKE_STANDARD_SHADER> shader(new RENDER_TESTING::FAKE_STANDARD_SHADER);
            if (choice % 4 == 2) {
                const int read = (choice / 4) % 3;
                if (read == 0)
                    shader->ReadStandard(*stream);
                else if (read == 1)
                    shader->ReadStandard10(*stream);
                else
                    shader->ReadStandard11(*stream);
            } else {
                shader->ReadRecord(kClasses[(choice / 4) % 6], *stream);
            }
            // Reached only when the reader did not throw; a CORE::Exception skips these calls and
            // ends in ReadChosen.
            RENDER::SURFACE_INFO info;
            shader->GetSurfaceInfo(info);
            shader->IsTransparent();
            GCPTR<RENDER::SHADER> copy(shader->Clone());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::ReadChosen(data, size, ReadShader);
    return 0;
}
