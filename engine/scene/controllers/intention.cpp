/*
 * Loads a table that pairs name patterns with controllers, and puts those controllers on the
 * matching objects of a tree. The record factory hands its stream to INTENTION_READER, which turns
 * pool indexes into paths and takes the controllers from the shared hash. Apply later walks the
 * finished table. A controller that is switched off, or that fails to load where this is allowed,
 * is replaced by a dummy, so its position in the entry stays filled.
 */
#include "scene/controllers/intention.h"

#include <memory>

#include "core/base/byte_order.h"
#include "core/base/fatal_error.h"
#include "core/runtime/exception.h"
#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "render/records/record_names.h"
#include "scene/objects/scene_object.h"
#include "scene/records/record_factory.h"
#include "scene/view/lod.h"
#include "vfs/exceptions.h"
#include "vfs/streams/stream_records.h"

namespace {

WAKEUP<INTENTION::TYPE_REGISTRATOR, 0> intentionType;
WAKEUP<DUMMY_CONTROLLER::TYPE_REGISTRATOR, 0> dummyControllerType;

// The smallest entry: a four-byte pool index for the name and a two-byte controller count.
constexpr int kEntryHeaderSize = 6;
constexpr int kControllerIndexSize = 4;

int ReadCount(VFS::ISTREAM& stream) {
    unsigned char bytes[2];
    stream.ReadExactly(bytes, 2);
    return static_cast<int>(CORE::LoadLE16(bytes));
}

// Reads one INTENTION6 record.
class INTENTION_READER {
public:
    explicit INTENTION_READER(VFS::ISTREAM& stream)
        : stream_(stream),
          folder_(VFS::STREAM::GetName(stream)),
          skipLods_(CORE::GetBoolSetting("xlods", 0) != 0),
          skipVertexAnimation_(CORE::GetBoolSetting("xva", 1) != 0) {}

    INTENTION* Read() {
        // Held by a smart pointer until the end, so a read that throws frees the partly filled
        // intention.
        auto intention = std::make_unique<INTENTION>();
        const int entryCount = ReadCount(stream_);
        // The count comes from the file, so it is checked before the array is sized: 100 entries
        // need at least 600 bytes.
        CheckRecordsFit(stream_, entryCount, kEntryHeaderSize, "intention entries");
        intention->entries.Resize(entryCount);
        for (INTENTION::SUBOBCONTROLLERS& entry : intention->entries) ReadEntry(entry);
        return intention.release();
    }

private:
    void ReadEntry(INTENTION::SUBOBCONTROLLERS& entry) {
        entry.name = VFS::STREAM::ReadString(stream_);
        const int controllerCount = ReadCount(stream_);
        CheckRecordsFit(stream_, controllerCount, kControllerIndexSize, "controller entries");
        // The whole run of indexes is taken from the stream before LoadController uses the same
        // stream to look up pool strings.
        CORE::ARRAY<int> indexes(controllerCount);
        for (int& index : indexes) {
            unsigned char bytes[4];
            stream_.ReadExactly(bytes, 4);
            index = CORE::LoadLEInt32(bytes);
        }
        entry.controllers.Resize(controllerCount);
        for (int i = 0; i < controllerCount; ++i) LoadController(entry, indexes[i], entry.controllers[i]);
    }

    void LoadController(const INTENTION::SUBOBCONTROLLERS& entry, int index, CONTROLLER_PTR& position) {
        // Starts as the folder, so the error message has a location even when resolving the name
        // is what fails.
        CORE::STRING path = folder_;
        try {
            path = ResolveRecordName(folder_, stream_.ReadPoolString(index));
            position.Assign(
                *PATH_HASH<OBJECT_CONTROLLER*, OBJECT_CONTROLLER*, 10>::Shared().FindOrLoad(path));
            // The type is known only once the controller is loaded, so one that is switched off
            // must still load; if it cannot, the handler below decides.
            if (IsSwitchedOff(position->GetTypeId(), position->GetTypeName()))
                position.Reset(new DUMMY_CONTROLLER());
        } catch (const CORE::Exception& error) {
            if (!CORE::GetBoolSetting("allowuc", 0)) {
                CORE::FatalError("%s,%s: %s\n", path.c_str(), entry.name.c_str(), error.Describe().c_str());
            }
            position.Reset(new DUMMY_CONTROLLER());
        }
    }

    bool IsSwitchedOff(int typeId, const CORE::STRING& typeName) const {
        return (skipLods_ && typeId == LODC::TYPE_REGISTER()) ||
               (skipVertexAnimation_ && typeName == "MESH_MODIFIER_STACK6");
    }

    VFS::ISTREAM& stream_;
    const CORE::STRING folder_;
    const bool skipLods_;
    const bool skipVertexAnimation_;
};

}  // namespace

void INTENTION::Apply(OBJECT& root, int attach) const {
    for (const SUBOBCONTROLLERS& entry : entries) {
        // A fresh list for each entry: an object that matches two patterns gets the controllers of
        // both, in file order.
        OBJECT::OBJECTS found;
        root.CollectRenderObjects(entry.name.c_str(), found);
        for (int i = found.Count() - 1; i >= 0; --i) {
            OBJECT& object = *found[i];
            for (const CONTROLLER_PTR& controller : entry.controllers) {
                // The attach flag separates building a prototype, where controllers are only
                // stored, from Attach above, which passes 1 because its object is already in use.
                if (attach)
                    object.controllers.AddAttached(*controller, false, object);
                else
                    object.controllers.PushBack(*controller);
            }
        }
    }
}

namespace REGISTRY {

class INTENTION_FACTORY6 : public FACTORY<OBJECT_CONTROLLER> {
public:
    CORE::STRING GetClassName() const override { return "INTENTION6"; }
    CORE::STRING GetGroupName() const override { return "CONTROLLER"; }
    OBJECT_CONTROLLER* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        return INTENTION_READER(*stream).Read();
    }
};

}  // namespace REGISTRY

namespace {
WAKEUP<REGISTRY::INTENTION_FACTORY6, 0> intentionFactory6;
}  // namespace
