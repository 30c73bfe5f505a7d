#include "scene/records/record_factory.h"

#include "core/runtime/events.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "core/text/path.h"
#include "render/device/geometry_backlog.h"
#include "scene/objects/scene_object.h"
#include "vfs/exceptions.h"

CORE::STRING CanonicalRecordPath(const CORE::STRING& path) {
    return CORE::NormalizePathLower(path);
}

void RaiseRecursiveRecord(const CORE::STRING& path) {
    OXLIN_THROW(CORE::IOException(path + ": record refers to itself"));
}

void RaiseWrongRecordKind(const CORE::STRING& category, const CORE::STRING& className) {
    OXLIN_THROW(CORE::ClassNotFoundException(category + "/" + className +
                                             ": class not found for this kind of record"));
}

void RaiseNotAStream(const CORE::STRING& category, const CORE::STRING& className) {
    OXLIN_THROW(CORE::IOException(category + "/" + className + ": record factory needs a stream"));
}

void CheckRecordsFit(VFS::ISTREAM& stream, int count, int size, const char* what) {
    const long long left = static_cast<long long>(stream.GetSize()) - stream.Tell();
    if (static_cast<long long>(count) * size > left) {
        VFS::RaiseIOError("%s: %d %s of at least %d bytes do not fit in the %lld bytes left",
                          stream.GetFullName().c_str(), count, what, size, left);
    }
}

namespace {

// Deletes the prototypes of one cache when start-up level 0 calms down.
template <class T>
struct FREEHASH_HELPER {
    FREEHASH_HELPER() = default;
    FREEHASH_HELPER(const FREEHASH_HELPER&) = delete;
    FREEHASH_HELPER& operator=(const FREEHASH_HELPER&) = delete;
    ~FREEHASH_HELPER() { PATH_HASH<T*, T*, 10>::Shared().DeleteAll(); }
};

WAKEUP<FREEHASH_HELPER<OBJECT_CONTROLLER>, 0> freeControllerPrototypes;
WAKEUP<FREEHASH_HELPER<ROBJECT>, 0> freeRenderObjectPrototypes;
WAKEUP<FREEHASH_HELPER<OBJECT>, 0> freeObjectPrototypes;

// The freeing of the caches (a renderer about to be made again: the
// prototypes' meshes hold the old one's shaders) deletes the object
// prototypes, then the render objects they were made of; the next request
// loads them afresh.
struct OBJECT_PROTOTYPES_FREEHASH : subscriber2<REGISTRY::FREEHASH_EVENT> {
    void OnEvent(REGISTRY::FREEHASH_EVENT*) override {
        PATH_HASH<OBJECT*, OBJECT*, 10>::Shared().DeleteAll();
        PATH_HASH<ROBJECT*, ROBJECT*, 10>::Shared().DeleteAll();
    }
};
WAKEUP<OBJECT_PROTOTYPES_FREEHASH, 0> freeObjectPrototypesOnEvent;

}  // namespace
