// Game definitions from outside: the packed forms of messages 35 and 212
// and of saved arena files, unpacked and packed again, and configuration
// texts through the reader, and forms patched over a valid one; every record
// made is packed and unpacked again (a read past the input, a refused own
// form or a hang is a finding).

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "defs/arena_file.h"
#include "defs/game_def.h"
#include "files/cfg_file.h"
#include "files/word_scrambler.h"
#include "fuzz_engine.h"
#include "game_definition_fuzz.h"

namespace {

using namespace GAME_DEFINITION_FUZZ;

void PackAgain(GAME_DEF& definition) {
    definition.Pack();
    const std::unique_ptr<GAME_DEF> again =
        GAME_DEF::SetFromPacked(definition.Packed().data(), definition.Packed().Count());
    if (again == nullptr)
        std::abort();  // a record's own form must always unpack
}

// The plain (unscrambled) form of the record kBaseConfig gives.
const std::vector<std::uint8_t>& BaseForm() {
    static const std::vector<std::uint8_t> form = [] {
        const std::string plain = PlainConfig(kBaseConfig);
        GAME::CFG_FILE file;
        file.ParsePlain(plain.data(), static_cast<int>(plain.size()));
        const std::unique_ptr<GAME_DEF> definition = GAME_DEF::ReadConfig(file, "GameDefs\\base.cfg");
        std::vector<std::uint8_t> bytes(definition->Packed().begin(), definition->Packed().end());
        GAME::UnscrambleWords(bytes.data(), bytes.size());
        return bytes;
    }();
    return form;
}

std::unique_ptr<GAME_DEF> PatchedForm(const std::uint8_t* patch, int length) {
    if (length < 2)
        return nullptr;
    const std::size_t offset = static_cast<std::size_t>(patch[0] | patch[1] << 8);
    std::vector<std::uint8_t> form = BaseForm();
    const std::size_t bytes = static_cast<std::size_t>(length - 2);
    if (offset + bytes > form.size())
        form.resize(offset + bytes);
    std::copy(patch + 2, patch + length, form.begin() + static_cast<long>(offset));
    GAME::ScrambleWords(form.data(), form.size());
    return GAME_DEF::SetFromPacked(form.data(), static_cast<int>(form.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    Prepare();
    if (size < 1 || size > 1 << 20)
        return 0;
    const std::uint8_t* body = data + 1;
    const int length = static_cast<int>(size - 1);
    std::unique_ptr<GAME_DEF> definition;
    switch (data[0]) {
        case kMessage35:
            if (length > 1)
                definition = GAME_DEF::SetFromPacked(body + 1, length - 1);
            break;
        case kMessage212:
            if (length > 5)
                definition = GAME_DEF::SetFromPacked(body + 5, length - 5);
            break;
        case kArenaFile:
            definition = ARENA_FILE::FromBytes(body, length, nullptr);
            break;
        case kPatchedForm:
            definition = PatchedForm(body, length);
            break;
        default: {
            GAME::CFG_FILE file;
            file.ParsePlain(body, length);
            definition = GAME_DEF::ReadConfig(file, "GameDefs\\fuzz.cfg");
            break;
        }
    }
    if (definition != nullptr) {
        definition->AllowsPlane(0, 0);
        PackAgain(*definition);
        if (std::unique_ptr<GAME_DEF> copy = GAME_DEF::Copy(*definition))
            PackAgain(*copy);
        else
            std::abort();
    }
    return 0;
}
