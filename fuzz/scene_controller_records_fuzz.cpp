// The binary controller records of the scene: C_LIGHT6, C_PRS6, C_PRSH7,
// C_VISIBILITY6, C_MESH_MODIFIER_STACK6, C_DEMIURG6 and the modifier files
// MM_VERTEXANIMATION6. The first input byte picks the record; the rest is
// its body. What reads is also cloned and stepped once on an object.

#include <memory>

#include "core/runtime/factory.h"
#include "fuzz_engine.h"
#include "scene/meshes/mesh_modifier.h"
#include "scene/objects/scene_object.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace {

const char* const kControllers[] = {
    "C_LIGHT6", "C_PRS6", "C_PRSH7", "C_VISIBILITY6", "C_MESH_MODIFIER_STACK6", "C_DEMIURG6"};
constexpr int kControllerCount = sizeof(kControllers) / sizeof(kControllers[0]);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    FUZZ::StartEngine();
    FUZZ::FreshMemoryFolder();
    const int pick = data[0] % (kControllerCount + 1);
    FUZZ::PutMemFile("record", data + 1, size - 1);
    try {
        GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream("!MEM\\fuzz\\record");
        if (pick == kControllerCount) {
            std::unique_ptr<MESH_MODIFIER> modifier(
                CORE::CreateObjectAs<MESH_MODIFIER>("MESH_MODIFIER", "MM_VERTEXANIMATION6", stream));
            std::unique_ptr<MESH_MODIFIER> copy(modifier->Clone());
            copy->GetEndTime();
            return 0;
        }
        std::unique_ptr<OBJECT_CONTROLLER> controller(
            CORE::CreateObjectAs<OBJECT_CONTROLLER>("CONTROLLER", kControllers[pick], stream));
        OBJECT owner;
        owner.controllers.AddAttached(*controller, false, owner);
        owner.ProcessControllers();
        owner.DetachAllControllers();
    } catch (const CORE::Exception&) {
        // refused: the reader's own error
    }
    return 0;
}
