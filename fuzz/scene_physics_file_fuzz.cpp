// "C_STD_PHYSICS" keyword files. Unknown keywords and malformed Lift lines
// are fatal errors in the engine; here the fatal handler raises instead, so
// the run goes on. What reads is attached to an object and stepped once.

#include <memory>

#include "core/runtime/factory.h"
#include "fuzz_engine.h"
#include "scene/objects/scene_object.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    FUZZ::FreshMemoryFolder();
    FUZZ::PutMemFile("physics.txt", data, size);
    const FUZZ::FATAL_ERRORS_RAISE fatalErrorsRaise;
    try {
        GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream("!MEM\\fuzz\\physics.txt");
        std::unique_ptr<OBJECT_CONTROLLER> controller(
            CORE::CreateObjectAs<OBJECT_CONTROLLER>("CONTROLLER", "C_STD_PHYSICS", stream));
        OBJECT owner;
        owner.controllers.AddAttached(*controller, false, owner);
        owner.ProcessControllers();
        owner.DetachAllControllers();
    } catch (const CORE::Exception&) {
        // refused: the reader's own error
    } catch (const FUZZ::FATAL_ERROR_RAISED&) {
        // the engine's fatal error of a malformed line
    }
    return 0;
}
