/*
 * Builds object trees with their intention applied, keeps them in the shared path cache and hands
 * out copies. LoadCorpus asks GetCorpusPrototype for the shared tree, which is loaded only when
 * the cache has none under the combined key, then copies it and attaches the controllers of the
 * copy.
 */
#include "scene/records/corpus_loader.h"

#include <memory>

#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "scene/controllers/intention.h"
#include "scene/objects/scene_object.h"
#include "scene/records/record_factory.h"
#include "scene/view/lod.h"
#include "vfs/exceptions.h"
#include "vfs/path_syntax.h"

namespace {

WAKEUP<INTENTION::TYPE_REGISTRATOR, 0> intentionType;

// The file's intention placed on the prototype, unattached; the
// level-of-detail controller of the root attached. A file without
// intention entry keeps its tree as it is.
void ApplyIntention(OBJECT& prototype, const CORE::STRING& intentionPath) {
    try {
        OBJECT_CONTROLLER* loaded =
            PATH_HASH<OBJECT_CONTROLLER*, OBJECT_CONTROLLER*, 10>::Shared().FindOrLoad(intentionPath);
        const auto* intention = dynamic_cast<const INTENTION*>(loaded);
        if (!intention)
            VFS::RaiseIOError("%s: not an intention record", intentionPath.c_str());
        intention->Apply(prototype, 0);
        // Only the first level-of-detail controller found on the root is attached here; the others
        // wait for AttachControllers on a copy.
        for (OBJECT_CONTROLLER* controller : prototype.controllers) {
            if (controller->GetTypeId() == LODC::TYPE_REGISTER()) {
                controller->attached = 1;
                controller->Attach(prototype);
                break;
            }
        }
    } catch (const VFS::OpeningException&) {
        // No intention entry.
    }
}

}  // namespace

OBJECT* GetCorpusPrototype(const CORE::STRING& fileName, const CORE::STRING& objectEntry,
                           const CORE::STRING& intentionEntry) {
    const CORE::STRING& separator = VFS::GetSeparator();
    // The intention entry is part of the key, so one object entry requested with two intentions
    // gives two separate prototypes.
    const CORE::STRING key = fileName + separator + objectEntry + "__$$$__" + intentionEntry;
    auto& cache = PATH_HASH<OBJECT*, OBJECT*, 10>::Shared();
    if (OBJECT* found = cache.Find(key))
        return found;

    OBJECT_HOLDER prototype(cache.Load(fileName + separator + objectEntry));
    VECTOR3 corners[8], centre;
    float radius = 0.0f;
    prototype->UpdateBounds(corners, radius, centre);
    ApplyIntention(*prototype, fileName + separator + intentionEntry);
    // Inserted last, so a failure in any step above leaves no half-built prototype in the cache;
    // the holder lets go only once the cache has the pointer.
    cache.Insert(key, prototype.get());
    return prototype.release();
}

OBJECT* LoadCorpus(const CORE::STRING& fileName, const CORE::STRING& objectEntry,
                   const CORE::STRING& intentionEntry) {
    OBJECT_HOLDER copy(NewSceneObject(*GetCorpusPrototype(fileName, objectEntry, intentionEntry)));
    copy->AttachControllers();
    return copy.release();
}
