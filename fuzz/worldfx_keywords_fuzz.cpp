// The keyword files of the destruction and weather controllers: the first
// byte picks the file kind (armour, explosion, ZW path, lightning), the rest
// is the text. An unknown key is a fatal error in the engine; here the fatal
// handler raises instead, so the run goes on.

#include <memory>
#include <string>

#include "core/runtime/controller.h"
#include "fuzz_engine.h"
#include "scene/records/record_factory.h"
#include "scene/testing/bytes_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    if (size == 0)
        return 0;
    static const char* const kinds[] = {"C_ARMOR", "C_EXPLOSION", "C_ZW_PATH", "C_LIGHTNING"};
    const char* kind = kinds[data[0] % 4];
    GCPTR<VFS::ISTREAM> stream(
        new SCENE_TESTING::BYTES_ISTREAM(std::string(reinterpret_cast<const char*>(data + 1), size - 1), {}));
    const FUZZ::FATAL_ERRORS_RAISE fatalErrorsRaise;
    try {
        std::unique_ptr<OBJECT_CONTROLLER> made(
            REGISTRY::CreateRecord<OBJECT_CONTROLLER>("CONTROLLER", kind, stream));
    } catch (const CORE::Exception&) {
        // refused: the reader's own error
    } catch (const FUZZ::FATAL_ERROR_RAISED&) {
        // the engine's fatal error of an unknown key
    }
    return 0;
}
